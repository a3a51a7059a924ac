#include "print/engine/command_stream.h"

#include "print/engine/resolution.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char ESC = 0x1B;
constexpr int kRecordBytes = 1024;

// By raw resolution code: 10 x (dpi across / 300) + dpi along / 300, plus 100 in pass mode 1
// and 300 in pass mode 2, which has no code for 900 x 1800 and 900 x 2400.
constexpr DWORD kQModeCode[3][kResolutionCount] = {
    {22, 24, 26, 28, 21, 23, 31, 32, 33, 34, 36, 38},
    {122, 124, 126, 128, 121, 123, 131, 132, 133, 134, 136, 138},
    {322, 324, 326, 328, 321, 323, 331, 332, 333, 334, 0, 0},
};

constexpr BYTE kHeadBlockTrailer[4 + 8] = {8, 0, 0, 0, 0x34, 0x12, 0xDD, 0xFF, 0xCD, 0xAB, 0x78, 0x56};

struct RegisterLine {
    const char* pszFormat;
    DWORD (*value)(const JobHeaderValues&);
};

// The register lines in the order of the header.
constexpr RegisterLine kRegisterLines[] = {
    {"R%c#R%08X", [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nDpiX); }},
    {"Y%c#R%08X", [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nDpiY); }},
    {"W%c#R%08X", [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nWidth); }},
    {"H%c#R%08X", [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nHeight); }},
    {"Q%c#R%08X", [](const JobHeaderValues& j) { return QModeCode(j.nResolutionCode, j.nPassMode); }},
    {"D%c#R%08X", [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nPrintDir); }},
    {"C%c#R%08X", [](const JobHeaderValues& j) { return j.nPrintMode == 0 ? 0u : 100u; }},
    {"A%c#R%08X", [](const JobHeaderValues&) { return 0u; }},
    {"B%c#R%08X", [](const JobHeaderValues&) { return 1u << 20; }},
    {"P%c#R%08X", [](const JobHeaderValues& j) { return j.bRepeatFile ? 1u << 8 : 0u; }},
    {"T%c#R%08X", [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nCopies); }},
    {"E%c#R%08X", [](const JobHeaderValues&) { return 0u; }},
    {"F%c#R%08X", [](const JobHeaderValues&) { return 0u; }},
};

} // namespace

void AppendCommandV(CPrintOutput& output, const char* pszFormat, va_list args)
{
    BYTE record[kRecordBytes];
    char* pszText = reinterpret_cast<char*>(record + 4);
    const int n = std::vsnprintf(pszText, kRecordBytes - 4, pszFormat, args);
    const DWORD nLength = n < 0 ? 0 : n < kRecordBytes - 5 ? static_cast<DWORD>(n) : kRecordBytes - 5;
    SetCommandRecordLength(record, nLength);
    output.AppendRecord(record);
}

void AppendCommand(CPrintOutput& output, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendCommandV(output, pszFormat, args);
    va_end(args);
}

DWORD QModeCode(int nResolutionCode, int nPassMode)
{
    if (nPassMode < 0 || nPassMode > 2 || nResolutionCode < 0 || nResolutionCode >= kResolutionCount)
        return 0;
    return kQModeCode[nPassMode][nResolutionCode];
}

void AppendJobHeader(CPrintOutput& output, const JobHeaderValues& job)
{
    AppendCommand(output, " %c&S", ESC);
    AppendCommand(output, " %c&M", ESC);
    for (const RegisterLine& line : kRegisterLines)
        AppendCommand(output, line.pszFormat, ESC, line.value(job));
    AppendCommand(output, " %c&X", ESC);
}

void AppendHeadBlock(CPrintOutput& output, char chHeadLetter, const CommandRecord* pHeadData)
{
    const DWORD n = CommandRecordLength(pHeadData);
    AppendCommand(output, "%c#D%c%08X    ", ESC, chHeadLetter, n);
    AppendCommand(output, "%c#D%c%08X    ", ESC, chHeadLetter, n);
    output.AppendRecord(pHeadData);
    output.AppendRecord(kHeadBlockTrailer);
}

void AppendJobEnd(CPrintOutput& output)
{
    AppendCommand(output, " %c&C", ESC);
    AppendCommand(output, " %c&E", ESC);
}
