#pragma once
// One device line of a job file: eight plane rows, each an optional prefix ESC * b n L, the
// row command ESC * b n V (W for plane 8) and n data bytes, read into eight RasterRow buffers.
// The job-file reader's line readers and the ink-usage scanner all read through this.

#include "platform/win_types.h"
#include "print/pack/head_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

namespace rtl {

constexpr int kPlanes = 8;

// Buffer of each plane, in file order: the band engines' head order, or the file order.
extern const int kPlaneToHead[kPlanes];
extern const int kPlaneToBuffer[kPlanes];

// What is shown when a plane row has fewer data bytes than it announces, by plane. The
// numbering is the readers' own and not always the plane's.
extern const char* const kShortPlaneMessagesMode0[kPlanes];
extern const char* const kShortPlaneMessagesMode1[kPlanes];

struct DeviceLineLayout {
    const int* pBufferOfPlane = kPlaneToBuffer;
    DWORD nSkip = 0; // blank margin before the data, never written
    DWORD nRoom = 0; // bytes a buffer holds after its length word
    // A plane row with fewer data bytes than it announces shows its message and reading goes
    // on; with none (the whole-file check) it fails the line like a malformed command, so a
    // file that ends inside a row is one file error.
    const char* const* ppShortPlaneMessage = nullptr;
    // Where that message goes; none: the job's box (ShowShortPlane).
    const std::function<void(const char*)>* pfnShortPlane = nullptr;
    // Interleave 1: the unshifted bytes go here, the rows get them shifted one pixel right,
    // and *pnKeptBytes takes the eighth plane's count.
    BYTE* const* ppKeptLine = nullptr;
    int* pnKeptBytes = nullptr;
};

// 0: the line is consumed and every length word is n + nSkip. -1: a row command is malformed
// or its count is negative or does not fit nRoom - nSkip; that row's length word is then all
// ones and the later rows are left alone. A short plane shows its message and reading goes on,
// or without messages fails the line.
int ReadDeviceLine(FILE* fp, const DeviceLineLayout& layout, RasterRow* const* ppRows);

// The same over any input of the job file's bytes:
//   int Get()                                         the next byte, or EOF
//   std::size_t Data(int nBuffer, BYTE* pData, std::size_t n, BYTE* pKept)
//                                                     up to n data bytes for buffer nBuffer at
//                                                     pData, with the kept copy and the shift
//                                                     of interleave 1 when pKept; the bytes got
//   void BeforeMessage()                              the rows as they stand, before a message
template <class Input>
int ReadDeviceLineFrom(Input& in, const DeviceLineLayout& layout, RasterRow* const* ppRows);

void ShowShortPlane(const char* pszMessage);

} // namespace rtl

#include "print/engine/rtl_command_grammar.h"

namespace rtl {

template <class Input>
int ReadDeviceLineFrom(Input& in, const DeviceLineLayout& layout, RasterRow* const* ppRows)
{
    if (!ppRows)
        return -1;
    constexpr DWORD kBadLength = 0xFFFFFFFFu;
    int nLast = 0;
    for (int k = 0; k < kPlanes; ++k) {
        const int nBuffer = layout.pBufferOfPlane[k];
        RasterRow* pRow = ppRows[nBuffer];
        if (!pRow)
            return -1;
        const int n = grammar::ReadRowCommand(in, 'b', 'L', k == kPlanes - 1 ? 'W' : 'V', nullptr);
        BYTE* pKept = layout.ppKeptLine ? layout.ppKeptLine[nBuffer] : nullptr;
        // A count the buffers cannot hold is refused like a malformed command.
        if (n < 0 || static_cast<unsigned long long>(layout.nSkip) + static_cast<unsigned>(n) > layout.nRoom
            || (layout.ppKeptLine && !pKept)) {
            SetRasterRowLength(pRow, kBadLength);
            return -1;
        }
        SetRasterRowLength(pRow, static_cast<DWORD>(n));
        const std::size_t nGot = in.Data(nBuffer, pRow + 4 + layout.nSkip, static_cast<std::size_t>(n), pKept);
        if (nGot < static_cast<std::size_t>(n)) {
            if (!layout.ppShortPlaneMessage)
                return -1;
            in.BeforeMessage();
            if (layout.pfnShortPlane)
                (*layout.pfnShortPlane)(layout.ppShortPlaneMessage[k]);
            else
                ShowShortPlane(layout.ppShortPlaneMessage[k]);
        }
        nLast = n;
    }
    if (layout.pnKeptBytes)
        *layout.pnKeptBytes = nLast;
    if (layout.nSkip)
        for (int b = 0; b < kPlanes; ++b)
            SetRasterRowLength(ppRows[b], RasterRowLength(ppRows[b]) + layout.nSkip);
    return 0;
}

// Every byte one pixel right, zeros coming in: eight bytes at a time. pTo may be pFrom.
inline void CopyShifted(BYTE* pTo, const BYTE* pFrom, std::size_t n)
{
    constexpr std::uint64_t kLowSix = 0x3F3F3F3F3F3F3F3FULL;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, pFrom + i, 8);
        w = (w >> 2) & kLowSix;
        std::memcpy(pTo + i, &w, 8);
    }
    for (; i < n; ++i)
        pTo[i] = static_cast<BYTE>(pFrom[i] >> 2);
}

// Interleave 1 prints every line shifted one pixel right, then once more unshifted: the
// kept copy takes the row's n bytes as they stand, then the bytes got move right.
inline void KeepAndShift(BYTE* pData, std::size_t n, std::size_t nGot, BYTE* pKept)
{
    std::memcpy(pKept, pData, n);
    CopyShifted(pData, pData, nGot);
}

} // namespace rtl
