/*
 * Writes a synthetic RTL job file: a header, nLines device lines that cycle through four
 * pseudo-random ones of eight planes each, and the end marker, under a name that carries the
 * process id.
 */
#include "bench_job_file.h"

#include "rtlgen/rtl_writer.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <unistd.h>

BenchJobFile::BenchJobFile(const char* pszName, int nWidth, int nLines, int nResolutionCode)
    : m_path(std::filesystem::temp_directory_path()
             / (std::string("helmo-bench-") + pszName + "-" + std::to_string(::getpid()) + ".rtl"))
{
    rtlgen::RtlHeaderValues h;
    h.nWidth = nWidth;
    h.nHeight = nLines;
    h.nResolutionCode = nResolutionCode;
    h.nPrintDir = 1;
    std::array<std::string, 4> lines;
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (std::string& line : lines) {
        std::array<std::string, 8> planes;
        for (std::string& plane : planes) {
            // Rounds up to whole bytes at four pixels a byte: a width of 43,200 gives 10,800
            // bytes, and 43,201 would give 10,801.
            plane.resize((nWidth + 3) / 4);
            for (char& c : plane) {
                x ^= x << 13;
                x ^= x >> 7;
                x ^= x << 17;
                c = static_cast<char>(x);
            }
        }
        line = rtlgen::RtlDeviceLine(planes);
    }
    std::ofstream out(m_path, std::ios::binary);
    out << rtlgen::RtlHeader(h);
    for (int l = 0; l < nLines; ++l)
        out << lines[static_cast<std::size_t>(l) % lines.size()];
    out << rtlgen::RtlEndMarker();
}

BenchJobFile::~BenchJobFile()
{
    std::filesystem::remove(m_path);
}
