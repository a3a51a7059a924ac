/*
 * Allocates and clears the buffers of a band engine through the references in EngineBuffers, so
 * the engine's own pointers are what change. Take draws each block from the memory budget and
 * reports a failure, and the allocation functions stop at the first one. Blocks taken before a
 * failure stay assigned until FreeEngineBuffers clears the pointers and resets the pages.
 */
#include "print/engine/engine_buffers.h"

#include "platform/cstring.h"
#include "platform/message_box.h"
#include "platform/page_arena.h"

namespace {

constexpr const char* kLineBufFail = "메모리 부족 (Memory Allocation Fail) (m_pLineDataBuf[i][j][k], size = %lld)";
constexpr const char* kLineBufMidFail = "메모리 부족 (Memory Allocation Fail) (m_pLineDataBuf[i][j+l][k], size = %lld)";
constexpr const char* kLineStrFail = "메모리 부족 (Memory Allocation Fail) (m_pLineDataStr[i][j], size = %lld)";
constexpr const char* kLineTmpFail = "메모리 부족 (Memory Allocation Fail) (m_pLineTmp, size = %lld)";
constexpr const char* kNotArrFail = "메모리 부족 (Memory Allocation Fail) (m_pNotArrBuf[i], size = %lld)";
constexpr const char* kArrOutFail = "메모리 부족 (Memory Allocation Fail) (m_pArrOutBuf[i], size = %lld)";

// One buffer, or its message and false.
bool Take(BYTE*& p, CBandMemoryBudget& budget, unsigned long long nBytes, const char* pszFail)
{
    p = budget.AllocZeroed(nBytes);
    if (p)
        return true;
    ShowAllocFailure(pszFail, nBytes);
    return false;
}

} // namespace

void ShowAllocFailure(const char* pszFormat, unsigned long long nBytes)
{
    CString strMessage;
    // The cast matches the "%lld" of the formats, which must each take exactly this one argument.
    strMessage.Format(pszFormat, static_cast<long long>(nBytes));
    AfxMessageBox(strMessage, MB_OK);
}

void ShowMemoryEmpty()
{
    AfxMessageBox(kMemoryEmpty, MB_OK);
}

int AllocRowBuffers(const EngineBuffers& b, CBandMemoryBudget& budget, int nFirstRow, int nPasses, int nInc,
                    unsigned long long nRowBytes, const char* pszFileDataFail)
{
    for (int h = 0; h < kHeadCount; ++h) {
        auto& rows = b.lineData[h];
        for (int k = 0; k < nPasses; ++k) {
            // The first and last slots get a buffer for every row from nFirstRow. With four
            // passes, nInc 4 and nFirstRow 0, slot 1 gets just rows 0, 1, 4, 5, 8, 9 and so on,
            // and slot 2 adds rows 2, 6 and so on. The middle-slot pointers left out are not
            // written here.
            if (k == 0 || k == nPasses - 1) {
                for (int r = nFirstRow; r < kNozzleRows; ++r)
                    if (!Take(rows[r][k], budget, nRowBytes, kLineBufFail))
                        return 0;
                continue;
            }
            // A middle slot holds rows only where a group's pointer of that age can stand.
            for (int j = nFirstRow; j < kNozzleRows; j += nInc)
                for (int l = 0; l <= k && j + l < kNozzleRows; ++l)
                    if (!Take(rows[j + l][k], budget, nRowBytes, kLineBufMidFail))
                        return 0;
        }
        if (!Take(b.fileData[h], budget, nRowBytes, pszFileDataFail))
            return 0;
        for (int r = nFirstRow; r < kNozzleRows; ++r)
            if (!Take(b.stored[h][r], budget, nRowBytes, kLineStrFail))
                return 0;
    }
    return Take(b.pLineTmp, budget, nRowBytes, kLineTmpFail) ? 1 : 0;
}

int AllocBandBuffers(const EngineBuffers& b, CBandMemoryBudget& budget, unsigned long long nBytes, bool bFits)
{
    for (BYTE*& p : b.notArranged) {
        // Tested inside the loop, so a band that does not fit is refused at the first head, with
        // the usual message and before any band memory is taken.
        if (!bFits) {
            ShowAllocFailure(kNotArrFail, nBytes);
            return 0;
        }
        if (!Take(p, budget, nBytes, kNotArrFail))
            return 0;
    }
    // Taken after the packed buffers of all heads, so a failure here leaves those assigned for the
    // caller to free. The packOut pointers are not set by this function.
    for (BYTE*& p : b.arranged)
        if (!Take(p, budget, nBytes, kArrOutFail))
            return 0;
    return 1;
}

void FreeEngineBuffers(const EngineBuffers& b)
{
    for (int h = 0; h < kHeadCount; ++h) {
        for (auto& row : b.lineData[h])
            for (RasterRow*& p : row)
                p = nullptr;
        for (RasterRow*& p : b.stored[h])
            p = nullptr;
        b.fileData[h] = nullptr;
    }
    b.pLineTmp = nullptr;
    for (int h = 0; h < kHeadCount; ++h) {
        b.notArranged[h] = nullptr;
        b.arranged[h] = nullptr;
        b.packOut[h] = nullptr;
    }
    // Comes last, once the pointers are null, so that none of them still refers to a block the
    // pages may hand out again.
    b.pages.Reset();
}
