/*
 * Builds the command stream out of text commands and binary head blocks, appended to the output in
 * the order of the calls. Text goes through AppendCommandV, which formats it on the stack into a
 * record with a leading length word. Both ways to write a job header end in AppendJobRegisters,
 * which sets the frame and the register order. Both AppendHeadBlock forms rest on
 * ReserveHeadBlock, which places headers and trailer around a gap for the data.
 */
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

// The first four bytes are the record's length word, 8 with the low byte first; the other eight
// are the payload. A change in the payload's size needs the same change in that word.
constexpr BYTE kHeadBlockTrailer[4 + 8] = {8, 0, 0, 0, 0x34, 0x12, 0xDD, 0xFF, 0xCD, 0xAB, 0x78, 0x56};

using RegisterValue = DWORD (*)(const JobHeaderValues&);

// The register values of a print job, in the order of the header.
constexpr RegisterValue kRegisterValues[kJobRegisterCount] = {
    [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nDpiX); },
    [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nDpiY); },
    [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nWidth); },
    [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nHeight); },
    [](const JobHeaderValues& j) { return QModeCode(j.nResolutionCode, j.nPassMode); },
    [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nPrintDir); },
    [](const JobHeaderValues& j) { return j.nPrintMode == 0 ? 0u : 100u; },
    [](const JobHeaderValues&) { return 0u; },
    [](const JobHeaderValues&) { return 1u << 20; },
    [](const JobHeaderValues& j) { return j.bRepeatFile ? 1u << 8 : 0u; },
    [](const JobHeaderValues& j) { return static_cast<DWORD>(j.nCopies); },
    [](const JobHeaderValues&) { return 0u; },
    [](const JobHeaderValues&) { return 0u; },
};

// Paired by index with kRegisterValues, so the two arrays must be reordered together. A height of
// 256 comes out as H, ESC and "#R00000100".
constexpr const char* kRegisterFormats[kJobRegisterCount] = {
    "R%c#R%08X", "Y%c#R%08X", "W%c#R%08X", "H%c#R%08X", "Q%c#R%08X", "D%c#R%08X", "C%c#R%08X",
    "A%c#R%08X", "B%c#R%08X", "P%c#R%08X", "T%c#R%08X", "E%c#R%08X", "F%c#R%08X",
};

} // namespace

void AppendCommandV(CPrintOutput& output, const char* pszFormat, va_list args)
{
    BYTE record[kRecordBytes];
    char* pszText = reinterpret_cast<char*>(record + 4);
    // The result serves just as an error check. For text that was cut off it is the full length
    // wanted, which can exceed the buffer, so the length is measured in the buffer instead.
    const int n = std::vsnprintf(pszText, kRecordBytes - 4, pszFormat, args);
    // The text's length: a "%c" of 0 ends the command there.
    const DWORD nLength = n < 0 ? 0 : static_cast<DWORD>(strnlen(pszText, kRecordBytes - 5));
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
    // Checked before the table is indexed. The 0 returned here equals the table's empty entries,
    // so a caller cannot tell a bad code from a missing mode. Resolution code 4 in pass mode 1
    // gives 121.
    if (nPassMode < 0 || nPassMode > 2 || nResolutionCode < 0 || nResolutionCode >= kResolutionCount)
        return 0;
    return kQModeCode[nPassMode][nResolutionCode];
}

void AppendJobHeader(CPrintOutput& output, const JobHeaderValues& job)
{
    DWORD dwRegisters[kJobRegisterCount];
    for (int i = 0; i < kJobRegisterCount; ++i)
        dwRegisters[i] = kRegisterValues[i](job);
    AppendJobRegisters(output, dwRegisters);
}

void AppendJobRegisters(CPrintOutput& output, const DWORD (&dwRegisters)[kJobRegisterCount])
{
    AppendCommand(output, " %c&S", ESC);
    AppendCommand(output, " %c&M", ESC);
    // Each register command is 12 bytes (letter, ESC, "#R", eight digits) and each frame command
    // is 4, so the header is 13 x 12 + 3 x 4 = 168 bytes.
    for (int i = 0; i < kJobRegisterCount; ++i)
        AppendCommand(output, kRegisterFormats[i], ESC, dwRegisters[i]);
    AppendCommand(output, " %c&X", ESC);
}

void AppendHeadBlock(CPrintOutput& output, char chHeadLetter, const CommandRecord* pHeadData)
{
    AppendHeadBlock(output, chHeadLetter, pHeadData + 4, CommandRecordLength(pHeadData));
}

void AppendHeadBlock(CPrintOutput& output, char chHeadLetter, const BYTE* pData, DWORD nLength)
{
    BYTE* pTo = ReserveHeadBlock(output, chHeadLetter, nLength);
    // The headers and trailer are already in place here; a refused reservation or an empty block
    // just skips the copy.
    if (pTo && nLength)
        std::memcpy(pTo, pData, nLength);
}

BYTE* ReserveHeadBlock(CPrintOutput& output, char chHeadLetter, DWORD nLength)
{
    // Four lead characters, eight hex digits and four spaces make the 16 bytes, so 32 data bytes
    // read "00000020". A head letter of 0 would end the text after three bytes.
    AppendCommand(output, "%c#D%c%08X    ", ESC, chHeadLetter, nLength);
    AppendCommand(output, "%c#D%c%08X    ", ESC, chHeadLetter, nLength);
    BYTE* pTo = output.ReserveBytes(nLength);
    // The trailer goes in before the caller has written the data, so the gap must be filled before
    // the buffer is sent.
    output.AppendRecord(kHeadBlockTrailer);
    return pTo;
}

void AppendJobEnd(CPrintOutput& output)
{
    AppendCommand(output, " %c&C", ESC);
    AppendCommand(output, " %c&E", ESC);
}
