/*
 * Connects the templated line reader to a stdio file and supplies the tables it looks up by plane.
 * ReadDeviceLine wraps the open file in a StreamLine, whose Data the template calls after each
 * accepted row command.
 */
#include "print/engine/device_line_reader.h"

#include "print/engine/job_failure_box.h"

namespace rtl {

// Indexed by file plane: the third plane goes to buffer 0. The values must stay a permutation of 0
// to 7, or one row would overwrite another.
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

// The stream reader: each plane's data read where it belongs.
struct StreamLine : grammar::StreamBytes {
    std::size_t Data(int, BYTE* pData, std::size_t n, BYTE* pKept)
    {
        const std::size_t nGot = n ? std::fread(pData, 1, n, fp) : 0;
        if (pKept)
            KeepAndShift(pData, n, nGot, pKept);
        return nGot;
    }
    // Nothing to do: Data has already put the rows in their buffers.
    void BeforeMessage() {}
};

} // namespace

void ShowShortPlane(const char* pszMessage)
{
    ReportJobFailure(pszMessage);
}

int ReadDeviceLine(FILE* fp, const DeviceLineLayout& layout, RasterRow* const* ppRows)
{
    if (!fp)
        return -1;
    StreamLine in{{fp}};
    return ReadDeviceLineFrom(in, layout, ppRows);
}

} // namespace rtl
