/*
 * Builds the test block once, as words first and then as bytes, and shares that one copy with
 * later callers.
 */
#include "data_test_pattern.h"

namespace sim {

namespace {
std::vector<BYTE> Build()
{
    std::vector<DWORD> words(kDataTestBytes / 4, 0);
    words[0] = 0x00000000;
    words[1] = 0xFFFFFFFF;
    words[2] = 0x55555555;
    words[3] = 0xAAAAAAAA;
    for (DWORD k = 0; k < 32; ++k)
        words[4 + k] = 1u << k;
    // The four runs follow the 4 fixed and 32 walking words without a gap: they start at 36, 292,
    // 548 and 804 and end at word 1059.
    for (DWORD k = 0; k < 256; ++k) {
        words[36 + k] = k;
        words[292 + k] = k << 8;
        words[548 + k] = k << 16;
        words[804 + k] = k << 24;
    }
    std::vector<BYTE> bytes(kDataTestBytes);
    // Shifting puts the low byte first whatever the host's byte order.
    for (std::size_t i = 0; i < words.size(); ++i)
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<BYTE>(words[i] >> (8 * b));
    return bytes;
}
} // namespace

const std::vector<BYTE>& DataTestPattern()
{
    static const std::vector<BYTE> pattern = Build();
    return pattern;
}

} // namespace sim
