/*
 * Builds a job file as one byte string in memory and writes it out in a single call. WriteRtlJob
 * joins the header, the device lines and the end marker, packing pixels into plane rows on the
 * way. Header values are written as given, with no range check.
 */
#include "rtlgen/rtl_writer.h"

#include <cstdio>

namespace rtlgen {

namespace {
constexpr char kEsc = '\x1b';
}

std::string RtlCommand(char chGroup, const std::string& number, char chFinal)
{
    return std::string{kEsc, '*', chGroup} + number + chFinal;
}

std::string RtlHeader(const RtlHeaderValues& h)
{
    std::string s{kEsc, 'E'};
    s += RtlCommand('r', "", 'C');
    s += RtlCommand('p', std::to_string(h.nPosX), 'X');
    s += RtlCommand('p', std::to_string(h.nPosY), 'Y');
    s += RtlCommand('r', std::to_string(h.nWidth), 'S');
    s += RtlCommand('r', std::to_string(h.nHeight), 'T');
    s += RtlCommand('r', std::to_string(h.nParamM), 'M');
    s += RtlCommand('q', std::to_string(h.nResolutionCode), 'L');
    s += RtlCommand('r', std::to_string(h.nPrintDir), 'U');
    s += RtlCommand('r', std::to_string(h.nParamB), 'B');
    s += RtlCommand('r', std::to_string(h.nParamA), 'A');
    return s;
}

std::string RtlPlaneRow(const std::string& data, bool bEighthPlane, bool bPrefix)
{
    std::string s = bPrefix ? RtlCommand('b', "0", 'L') : std::string();
    // The count is in bytes, not pixels: 2400 pixels pack into 600 bytes, so the command carries
    // 600. The eighth plane ends in W instead of V.
    s += RtlCommand('b', std::to_string(data.size()), bEighthPlane ? 'W' : 'V');
    return s + data;
}

std::string RtlDeviceLine(const std::array<std::string, 8>& planes, bool bPrefix)
{
    std::string s;
    for (int k = 0; k < 8; ++k)
        s += RtlPlaneRow(planes[k], k == 7, bPrefix);
    return s;
}

std::string RtlEndMarker()
{
    return RtlCommand('r', "", 'C') + std::string{kEsc, 'E'};
}

std::string PackPlaneRow(int nWidth, const std::function<int(int nColumn)>& pixel)
{
    std::string row(static_cast<std::size_t>((nWidth + 3) / 4), '\0');
    // Pixels 1, 2, 3, 0, 1 give two bytes, 0x6C and 0x40; the unused low bits of the last byte
    // stay 0. The mask keeps a larger value from spilling into its neighbours.
    for (int c = 0; c < nWidth; ++c)
        row[c / 4] = static_cast<char>(row[c / 4] | ((pixel(c) & 3) << (6 - 2 * (c % 4))));
    return row;
}

std::string WriteRtlJob(const RtlHeaderValues& h, const PixelSource& pixels, bool bPrefix)
{
    std::string s = RtlHeader(h);
    for (int line = 0; line < h.nHeight; ++line) {
        std::array<std::string, 8> planes;
        for (int k = 0; k < 8; ++k)
            planes[k] = PackPlaneRow(h.nWidth, [&](int c) { return pixels(k, line, c); });
        s += RtlDeviceLine(planes, bPrefix);
    }
    return s + RtlEndMarker();
}

bool SaveBytes(const std::string& path, const std::string& bytes)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp)
        return false;
    const bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    // fclose comes first so that it runs even after a short write. It also flushes the buffer, so
    // its failure means lost data.
    return std::fclose(fp) == 0 && bOk;
}

} // namespace rtlgen
