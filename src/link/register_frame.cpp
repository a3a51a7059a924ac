/*
 * Serialises register requests into a caller's buffer: BuildRequestFrame lays down header and
 * data, then has FrameChecksum close them, so the sum must come last.
 */
#include "link/register_frame.h"

#include <cstring>

BYTE FrameChecksum(const BYTE* pBytes, BYTE nCount)
{
    BYTE bySum = 0;
    for (int i = 0; i < nCount; ++i)
        bySum = static_cast<BYTE>(bySum + pBytes[i]);
    return static_cast<BYTE>(0x100 - bySum);
}

int BuildRequestFrame(BYTE* pFrame, BYTE byCmd, WORD wAddr, BYTE byLength, const BYTE* pData, int nData)
{
    pFrame[0] = FRAME_START;
    pFrame[1] = FRAME_MARK;
    pFrame[2] = byCmd;
    pFrame[3] = LOBYTE(wAddr);
    pFrame[4] = HIBYTE(wAddr);
    pFrame[5] = byLength;
    if (nData > 0)
        std::memcpy(pFrame + kFrameHeaderLen, pData, static_cast<std::size_t>(nData));
    // A write of 4 data bytes sums 5 + 4 = 9 bytes and returns length 11.
    const int nSummed = kFrameHeaderLen - 1 + nData;
    pFrame[kFrameHeaderLen + nData] = FrameChecksum(pFrame + 1, static_cast<BYTE>(nSummed));
    return kFrameHeaderLen + nData + 1;
}
