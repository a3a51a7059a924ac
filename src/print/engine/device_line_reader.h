#pragma once
// One device line of a job file: eight plane rows, each an optional prefix ESC * b n L, the
// row command ESC * b n V (W for plane 8) and n data bytes, read into eight RasterRow buffers.
// The job-file reader's line readers and the ink-usage scanner all read through this.

#include "platform/win_types.h"
#include "print/pack/head_line.h"

#include <cstdio>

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
    DWORD nSkip = 0;   // blank margin before the data, never written
    DWORD nRoom = 0;   // bytes a buffer holds after its length word
    // A plane row with fewer data bytes than it announces shows its message and reading goes
    // on; with none (the whole-file check) it fails the line like a malformed command, so a
    // file that ends inside a row is one file error.
    const char* const* ppShortPlaneMessage = nullptr;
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

} // namespace rtl
