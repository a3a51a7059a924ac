#pragma once
// Writes job files in the console's RTL dialect: ESC E, ESC * r C, the nine header commands,
// device lines of eight plane rows, ESC * r C ESC E.

#include <array>
#include <functional>
#include <string>

namespace rtlgen {

struct RtlHeaderValues {
    int nPosX = 0;
    int nPosY = 0;
    int nWidth = 0;  // S, pixels across
    int nHeight = 0; // T, raster lines
    int nParamM = 0;
    int nResolutionCode = 0; // L, 0 to 11
    int nPrintDir = 0;       // U, 1 unidirectional
    int nParamB = 0;
    int nParamA = 0; // A, 0 in every valid file
};

// ESC * group number final, the number as given (it may be empty or malformed).
std::string RtlCommand(char chGroup, const std::string& number, char chFinal);

// The opening bytes and the nine header commands.
std::string RtlHeader(const RtlHeaderValues& h);

// One plane row: the row command (with the prefix ESC * b 0 L when asked) and its data bytes.
std::string RtlPlaneRow(const std::string& data, bool bEighthPlane, bool bPrefix = false);

// Eight plane rows in file order.
std::string RtlDeviceLine(const std::array<std::string, 8>& planes, bool bPrefix = false);

std::string RtlEndMarker();

// Two-bit pixel values of a synthetic image: plane 0 to 7, line, pixel column.
using PixelSource = std::function<int(int nPlane, int nLine, int nColumn)>;

// The data bytes of one plane row, four pixels a byte, the first in bits 7-6.
std::string PackPlaneRow(int nWidth, const std::function<int(int nColumn)>& pixel);

// A whole job file with h.nHeight lines of h.nWidth pixels.
std::string WriteRtlJob(const RtlHeaderValues& h, const PixelSource& pixels, bool bPrefix = false);

bool SaveBytes(const std::string& path, const std::string& bytes);

} // namespace rtlgen
