// Little-endian fields: each width stores the low bytes of its value least significant first
// (negative values in two's complement) and loads them back unsigned.

#include "platform/byte_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FieldCase {
    int nBytes;
    ULONGLONG value;
    std::vector<BYTE> stored;
    ULONGLONG loaded;
};

const FieldCase kFields[] = {
    {1, 0x1FF, {0xFF}, 0xFF},
    {2, 0x1234, {0x34, 0x12}, 0x1234},
    {2, static_cast<ULONGLONG>(-2), {0xFE, 0xFF}, 0xFFFE},
    {4, 0x89ABCDEF, {0xEF, 0xCD, 0xAB, 0x89}, 0x89ABCDEF},
    {4, static_cast<ULONGLONG>(-1000), {0x18, 0xFC, 0xFF, 0xFF}, 0xFFFFFC18},
    {8, 0x0102030405060708ULL, {8, 7, 6, 5, 4, 3, 2, 1}, 0x0102030405060708ULL},
};

TEST(ByteOrder, EachWidthStoresItsLowBytesLeastSignificantFirst)
{
    for (const FieldCase& c : kFields) {
        BYTE abyField[10] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        StoreLittleEndian(abyField + 1, c.value, c.nBytes);
        EXPECT_EQ(std::vector<BYTE>(abyField + 1, abyField + 1 + c.nBytes), c.stored) << c.nBytes;
        EXPECT_EQ(abyField[0], 0xAA);
        EXPECT_EQ(abyField[1 + c.nBytes], 0xAA) << "nothing past the field";
        EXPECT_EQ(LoadLittleEndian(abyField + 1, c.nBytes), c.loaded) << c.nBytes;
    }
}

} // namespace
