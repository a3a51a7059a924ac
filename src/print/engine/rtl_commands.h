#pragma once
// The commands of the job files' RTL dialect, read from a stream: the numeric commands of the
// header, the row commands of the device lines and the end marker. The job-file reader and
// the ink-usage scanner both parse through these.

#include <cstdio>

namespace rtl {

// Widest raster accepted from a header: four times the machine's print width at 900 dpi, and
// small enough that every buffer size of the print road stays in 32-bit arithmetic.
constexpr int kMaxRasterWidth = 1 << 18;

// The fewest bytes a device line takes in a file: eight row commands ESC * b V without data.
constexpr int kMinDeviceLineBytes = 8 * 4;

// ESC * group n final. The value, or -1 for a malformed command (wrong bytes, no final letter
// within the field, a number that does not fit in 32 bits). *pBytes gets the bytes consumed.
int ReadEscNumber(FILE* fp, char chGroup, char chFinal, int* pBytes = nullptr);

// The head of a plane row: ESC * group n final, or a prefix ESC * group n prefixLetter (its
// number ignored) followed at once by ESC * group n final. The byte count n or -1.
int ReadRowCommand(FILE* fp, char chGroup, char chPrefix, char chFinal, int* pBytes = nullptr);

// ESC * r C ESC E and then the end of the file: 0, else -1.
int CheckEndMarker(FILE* fp);

struct Header {
    int nPosX = 0;
    int nPosY = 0;
    int nRasterWidth = 0;
    int nRasterHeight = 0;
    int nParamM = 0;
    int nResolutionCode = 0;
    int nPrintDir = 0;
    int nParamB = 0;
    int nRead = 0;              // numeric commands read so far; the last one's value is stored
    bool bCodeAccepted = false; // the resolution code was read and lies in 0 to 11
};

// ESC E ESC * r C and the nine numeric commands X, Y, S, T, M, L, U, B, A, from the stream's
// position. Every value is stored in h as soon as it is read, also the one that fails; U only
// when bStoreDirection. 0, or -1 at the first refused command. Leaves the stream after A.
// A width beyond kMaxRasterWidth is refused, and so is a height of more lines than the rest
// of the file can hold (where the stream's size is known).
int ReadHeader(FILE* fp, Header& h, bool bStoreDirection);

// Size of the stream in bytes, or -1; keeps the position.
long long StreamSize(FILE* fp);

} // namespace rtl
