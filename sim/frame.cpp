/*
 * Lays out link frames as header, data and a closing checksum.
 */
#include "frame.h"

namespace sim {

BYTE FrameChecksum(const BYTE* p, std::size_t n)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += p[i];
    // A sum ending in 00 gives 0x100, which the cast turns into 0.
    return static_cast<BYTE>(0x100 - (sum & 0xFF));
}

std::vector<BYTE> BuildFrame(BYTE command, WORD address, const BYTE* data, std::size_t n)
{
    // The length is a single byte, so n must not exceed 255.
    std::vector<BYTE> f{kFrameStart, kFrameMark, command, LOBYTE(address), HIBYTE(address), static_cast<BYTE>(n)};
    f.insert(f.end(), data, data + n);
    // The sum leaves out the A5. For the step-done event the bytes 60 34 FF FF 00 add up to 0x292,
    // so the checksum is 6E.
    f.push_back(FrameChecksum(f.data() + 1, f.size() - 1));
    return f;
}

std::vector<BYTE> BuildStepDoneEvent()
{
    return BuildFrame(kCmdWrite, 0xFFFF, nullptr, 0);
}

} // namespace sim
