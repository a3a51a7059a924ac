#pragma once
// The head waveform text file: the 224 bytes of a head's waveform table, one unsigned decimal
// number a line (CR LF). The reader takes decimal numbers separated by any white space; it
// accepts a file only when its first 224 numbers all are bytes, so a short, malformed or
// out-of-range file leaves the table alone and nothing is sent from it.

#include "link/parameter_blocks.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstdio>

using WaveformTable = BYTE[kWaveformTableBytes];

enum class WaveformFileResult {
    Read,
    TooShort,   // the file ended before the 224th number
    NotANumber, // a token that is no decimal number
    OutOfRange, // a number outside 0 to 255
};

// Reads from a text stream; the table changes only when the result is Read.
WaveformFileResult ReadWaveformFile(FILE* fp, WaveformTable& table);

// Whether a file can be written at the path: its folder exists and takes new files, and the
// path is no folder itself.
bool CanWriteWaveformFile(const CString& path);
// Replaces the file at the path with the table (temporary file and rename).
bool WriteWaveformFile(const CString& path, const WaveformTable& table);
