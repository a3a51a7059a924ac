/*
 * Writes the pattern through one running word index over a block zeroed first.
 */
#include "screens/machine/data_test_pattern.h"

#include "platform/byte_order.h"

#include <cstring>

namespace {
constexpr DWORD kFixedWords[] = {0x00000000, 0xFFFFFFFF, 0x55555555, 0xAAAAAAAA};
constexpr int kWalkingOneWords = 32;
constexpr int kLaneValues = 256;
constexpr int kLanes = 4;
} // namespace

void FillDataTestPattern(BYTE* p)
{
    std::memset(p, 0, kDataTestBytes);
    DWORD w = 0;
    auto put = [&](DWORD dwValue) { StoreLE32(p + 4 * w++, dwValue); };
    for (const DWORD dwFixed : kFixedWords)
        put(dwFixed);
    for (int k = 0; k < kWalkingOneWords; ++k)
        put(1u << k);
    // Lane 2 with k = 5 gives 0x00050000. The 4 + 32 + 1024 words end at byte 4240.
    for (int nLane = 0; nLane < kLanes; ++nLane)
        for (DWORD k = 0; k < kLaneValues; ++k)
            put(k << (8 * nLane));
}
