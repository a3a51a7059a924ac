/*
 * Parses the numeric escape commands that frame a job file's raster data, straight from a FILE*.
 * ReadHeader compares the fixed start bytes, then takes nine commands in a fixed order through
 * ReadEscNumber and stops at the first one refused. The number and row readers only wrap the
 * stream for the shared grammar. The stream position is the state carried between calls, so
 * header, rows and end marker must be read in file order.
 */
#include "print/engine/rtl_commands.h"
#include "print/engine/rtl_command_grammar.h"

#include <climits>
#include <cstring>

namespace rtl {
namespace {

constexpr int kEsc = 0x1B;

// Device lines that fit the bytes after the stream's position; no limit where the stream has
// no size (a pipe).
long long LinesTheRestCanHold(FILE* fp)
{
    const long long llPos = ftello(fp);
    const long long llSize = StreamSize(fp);
    if (llPos < 0 || llSize < 0)
        return LLONG_MAX;
    // With 3200 bytes left this gives 3200 / 32 = 100 lines; a position at or past the end gives
    // 0.
    return llSize > llPos ? (llSize - llPos) / kMinDeviceLineBytes : 0;
}

} // namespace

// Reading stops at the first non-digit: " -12a" gives -12, and text without digits gives 0. The -1
// for a number outside int is also what "-1" converts to.
int ConvertNumber(const char* pText, int nLength)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    int i = 0;
    while (i < nLength && blank(pText[i]))
        ++i;
    bool bNegative = false;
    if (i < nLength && (pText[i] == '+' || pText[i] == '-')) {
        bNegative = pText[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < nLength && pText[i] >= '0' && pText[i] <= '9'; ++i)
        value = value * 10 + (pText[i] - '0');
    if (bNegative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return -1;
    return static_cast<int>(value);
}

int ReadEscNumber(FILE* fp, char chGroup, char chFinal, int* pBytes)
{
    grammar::StreamBytes in{fp};
    return grammar::ReadEscNumber(in, chGroup, chFinal, pBytes);
}

int ReadRowCommand(FILE* fp, char chGroup, char chPrefix, char chFinal, int* pBytes)
{
    grammar::StreamBytes in{fp};
    return grammar::ReadRowCommand(in, chGroup, chPrefix, chFinal, pBytes);
}

int CheckEndMarker(FILE* fp)
{
    // Kept as int to compare with fgetc's result directly: an early EOF matches no entry and
    // fails.
    static const int kMarker[6] = {kEsc, '*', 'r', 'C', kEsc, 'E'};
    for (int e : kMarker)
        if (std::fgetc(fp) != e)
            return -1;
    return std::fgetc(fp) == EOF ? 0 : -1;
}

int ReadHeader(FILE* fp, Header& h, bool bStoreDirection)
{
    static const unsigned char kStart[6] = {0x1B, 'E', 0x1B, '*', 'r', 'C'};
    h.nRead = 0;
    h.bCodeAccepted = false;
    unsigned char start[6];
    if (std::fread(start, 1, 6, fp) != 6 || std::memcmp(start, kStart, 6) != 0)
        return -1;

    // Set before the read, so after a refusal nRead counts the refused command too.
    h.nRead = 1;
    h.nPosX = ReadEscNumber(fp, 'p', 'X');
    if (h.nPosX == -1)
        return -1;
    h.nRead = 2;
    h.nPosY = ReadEscNumber(fp, 'p', 'Y');
    if (h.nPosY == -1)
        return -1;

    h.nRead = 3;
    h.nRasterWidth = ReadEscNumber(fp, 'r', 'S');
    if (h.nRasterWidth < 0 || h.nRasterWidth > kMaxRasterWidth)
        return -1;
    h.nRead = 4;
    h.nRasterHeight = ReadEscNumber(fp, 'r', 'T');
    // The stream stands just after this command, so the later header commands still count towards
    // the bytes available.
    if (h.nRasterHeight < 0 || h.nRasterHeight > LinesTheRestCanHold(fp))
        return -1;
    h.nRead = 5;
    h.nParamM = ReadEscNumber(fp, 'r', 'M');
    if (h.nParamM == -1)
        return -1;

    h.nRead = 6;
    h.nResolutionCode = ReadEscNumber(fp, 'q', 'L');
    if (h.nResolutionCode < 0 || h.nResolutionCode > 11)
        return -1;
    // Stays true when a later command is refused.
    h.bCodeAccepted = true;

    h.nRead = 7;
    const int nDir = ReadEscNumber(fp, 'r', 'U');
    if (bStoreDirection)
        h.nPrintDir = nDir;
    if (nDir == -1 || nDir > 1)
        return -1;

    h.nRead = 8;
    h.nParamB = ReadEscNumber(fp, 'r', 'B');
    if (h.nParamB == -1)
        return -1;
    h.nRead = 9;
    return ReadEscNumber(fp, 'r', 'A') == 0 ? 0 : -1;
}

long long StreamSize(FILE* fp)
{
    const long long pos = ftello(fp);
    if (pos < 0 || fseeko(fp, 0, SEEK_END) != 0)
        return -1;
    const long long size = ftello(fp);
    // Without the seek back, the caller's next read would start at the end of the file.
    if (fseeko(fp, pos, SEEK_SET) != 0)
        return -1;
    return size;
}

} // namespace rtl
