/*
 * Flattens the status fields into the 60-byte block, low byte first. Values are shifted out byte
 * by byte, so struct padding and host byte order do not matter.
 */
#include "status_block.h"

namespace {
void PutU32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}
} // namespace

std::array<BYTE, SimStatusBlock::kSize> SimStatusBlock::Serialize() const
{
    // Zero-filled, so the unassigned bytes 53 to 55 go out as 0.
    std::array<BYTE, kSize> b{};
    // Bits 48 to 63 of errorWord have no place here and are dropped.
    for (int i = 0; i < 6; ++i)
        b[i] = static_cast<BYTE>(errorWord >> (8 * i));
    b[6] = subTankLow;
    b[7] = eventFlags;
    b[8] = machineFlags;
    b[9] = printFlags;
    PutU32(&b[10], totalPrintTime);
    for (std::size_t i = 0; i < inkBlock.size(); ++i)
        b[14 + i] = inkBlock[i];
    PutU32(&b[23], ioStatus);
    PutU32(&b[27], printProgress);
    b[31] = controlFlags;
    PutU32(&b[32], printedLength);
    for (std::size_t i = 0; i < feedComp.size(); ++i)
        PutU32(&b[36 + 4 * i], feedComp[i]);
    b[52] = feedCompCount;
    PutU32(&b[56], feedCompLinear2);
    return b;
}
