/*
 * Validates a job file by reading it through once with the reader's own parser, keeping none of
 * the line data. CheckRtlStream runs header, lines and end marker in that order, because each step
 * starts where the previous one left the stream.
 */
#include "print/engine/rtl_file_check.h"

#include "print/engine/band_memory.h"
#include "print/engine/engine_buffers.h"

#include <algorithm>

namespace {

constexpr int kLineBuffers = 8;
constexpr int kPumpEveryLines = 100;
constexpr const char* kPlaneBufFail = "메모리 부족 (Memory Allocation Fail) (pLineBuf[i], size = %lld)";

} // namespace

int CheckRtlLines(CRipFile& rip, const std::function<void()>& pump, const int& bCancel)
{
    // A width of 1000 gives 250 + 36 = 286 bytes; a negative width counts as 0.
    const unsigned long long nBytes = static_cast<unsigned long long>(std::max(rip.m_nRasterWidth, 0) / 4) + 36;
    CBandMemoryBudget budget;
    BYTE* pLineBuf[kLineBuffers] = {};
    int nResult = 0;
    for (BYTE*& p : pLineBuf) {
        p = budget.AllocZeroed(nBytes);
        if (!p) {
            ShowAllocFailure(kPlaneBufFail, nBytes);
            nResult = -1;
            break;
        }
    }
    for (int nLine = 1; nResult == 0 && nLine <= rip.m_nRasterHeight; ++nLine) {
        if (rip.DeviceLinePlanes(pLineBuf) == -1) {
            nResult = -1;
            break;
        }
        if (nLine % kPumpEveryLines == 0) {
            if (pump)
                pump();
            // Read through the reference after pump, which may have changed it; -2 then fails the
            // loop condition.
            if (bCancel == 1)
                nResult = -2;
        }
    }
    // Reached on every outcome; after a failed allocation the remaining entries are still null.
    for (BYTE*& p : pLineBuf)
        FreeBandBlock(p);
    return nResult;
}

int CheckRtlStream(CRipFile& rip, const std::function<void()>& pump, const int& bCancel)
{
    if (rip.ReadHeaderInfo() != 0 || rip.GetResolutionIndex() == -1)
        return -1;
    const int nLines = CheckRtlLines(rip, pump, bCancel);
    if (nLines != 0)
        return nLines;
    return rip.CheckEndMarker() == 0 ? 0 : -1;
}
