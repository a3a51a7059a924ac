#include "print/engine/device_line_reader.h"

#include "platform/message_box.h"
#include "print/engine/rtl_commands.h"

#include <cstring>

namespace rtl {

const int kPlaneToHead[kPlanes] = {7, 3, 0, 4, 1, 2, 5, 6};
const int kPlaneToBuffer[kPlanes] = {0, 1, 2, 3, 4, 5, 6, 7};

#define HELMO_SHORT_PLANE(n) "File Read Error " #n " ! - Device Line()"
const char* const kShortPlaneMessagesMode0[kPlanes] = {
    HELMO_SHORT_PLANE(1), HELMO_SHORT_PLANE(2), HELMO_SHORT_PLANE(3), HELMO_SHORT_PLANE(4),
    HELMO_SHORT_PLANE(5), HELMO_SHORT_PLANE(6), HELMO_SHORT_PLANE(6), HELMO_SHORT_PLANE(7),
};
const char* const kShortPlaneMessagesMode1[kPlanes] = {
    HELMO_SHORT_PLANE(1), HELMO_SHORT_PLANE(2), HELMO_SHORT_PLANE(3), HELMO_SHORT_PLANE(4),
    HELMO_SHORT_PLANE(4), HELMO_SHORT_PLANE(5), HELMO_SHORT_PLANE(6), HELMO_SHORT_PLANE(7),
};
#undef HELMO_SHORT_PLANE

namespace {
constexpr DWORD kBadLength = 0xFFFFFFFFu;
}

int ReadDeviceLine(FILE* fp, const DeviceLineLayout& layout, RasterRow* const* ppRows)
{
    if (!fp || !ppRows)
        return -1;
    int nLast = 0;
    for (int k = 0; k < kPlanes; ++k) {
        const int nBuffer = layout.pBufferOfPlane[k];
        RasterRow* pRow = ppRows[nBuffer];
        if (!pRow)
            return -1;
        const int n = ReadRowCommand(fp, 'b', 'L', k == kPlanes - 1 ? 'W' : 'V');
        BYTE* pKept = layout.ppKeptLine ? layout.ppKeptLine[nBuffer] : nullptr;
        // A count the buffers cannot hold is refused like a malformed command.
        if (n < 0 || static_cast<unsigned long long>(layout.nSkip) + static_cast<unsigned>(n) > layout.nRoom ||
            (layout.ppKeptLine && !pKept)) {
            SetRasterRowLength(pRow, kBadLength);
            return -1;
        }
        SetRasterRowLength(pRow, static_cast<DWORD>(n));
        BYTE* pData = pRow + 4 + layout.nSkip;
        const std::size_t nGot = n ? std::fread(pData, 1, static_cast<std::size_t>(n), fp) : 0;
        if (pKept) {
            std::memcpy(pKept, pData, static_cast<std::size_t>(n));
            // Interleave 1 prints every line shifted one pixel right, then once more unshifted.
            for (std::size_t i = 0; i < nGot; ++i)
                pData[i] = static_cast<BYTE>(pData[i] >> 2);
        }
        if (nGot < static_cast<std::size_t>(n)) {
            if (!layout.ppShortPlaneMessage)
                return -1;
            AfxMessageBox(layout.ppShortPlaneMessage[k], MB_OK);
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

} // namespace rtl
