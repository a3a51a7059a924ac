#pragma once
// The print-data command stream: the job header, the head blocks of every band pass and the
// job end, appended to a print output engine's staging buffer. Band engine A writes all
// three in print mode 0; band engine B writes the head blocks of the two-layer modes.

#include "print/engine/print_output.h"

#include <cstdarg>

// One command: the text formatted into a record of at most 1,019 characters, up to its first
// NUL, and appended.
void AppendCommand(CPrintOutput& output, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
void AppendCommandV(CPrintOutput& output, const char* pszFormat, va_list args);

// The Q register: by the raw resolution code (0 to 11) and the pass mode; 0 where none exists.
DWORD QModeCode(int nResolutionCode, int nPassMode);

// What the job header carries, as the job start knows it.
struct JobHeaderValues {
    int nDpiX = 0;
    int nDpiY = 0;
    int nWidth = 0;          // the reader's raster width
    int nHeight = 0;         // the reader's raster height
    int nResolutionCode = 0; // raw code of the header command ESC * q n L
    int nPassMode = 0;
    int nPrintDir = 0;  // 1 unidirectional, 0 bidirectional
    int nPrintMode = 0; // 0, 100 or 200
    int bRepeatFile = 0;
    int nCopies = 1;
};

// Job start, job mode, the registers R Y W H Q D C A B P T E F and the header end: 168 bytes.
void AppendJobHeader(CPrintOutput& output, const JobHeaderValues& job);
constexpr int kJobRegisterCount = 13;
// The same header with the register values given in that order.
void AppendJobRegisters(CPrintOutput& output, const DWORD (&dwRegisters)[kJobRegisterCount]);

// Two 16-byte block headers, the record's bytes and the 8-byte trailer.
void AppendHeadBlock(CPrintOutput& output, char chHeadLetter, const CommandRecord* pHeadData);
void AppendHeadBlock(CPrintOutput& output, char chHeadLetter, const BYTE* pData, DWORD nLength);
// The same block with its nLength bytes left for the caller to write at the pointer returned,
// so that a band can be arranged straight into the staging buffer; nullptr when they do not
// fit (the append was refused).
BYTE* ReserveHeadBlock(CPrintOutput& output, char chHeadLetter, DWORD nLength);

// Job close and job end.
void AppendJobEnd(CPrintOutput& output);
