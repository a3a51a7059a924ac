#pragma once
// The whole-file check of a job file before it is used: the header from the file's first byte,
// a resolution code of the table, every device line read once, the end marker. The RTL page
// runs it on the print tab's first reader; band engine A's line check is its line scan.

#include "print/engine/rip_file.h"

#include <functional>

// Every device line of the reader's file, its header read, into eight line buffers of
// width / 4 + 36 bytes taken once. After every 100th line pump runs (the window messages) and
// then a bCancel of 1 ends the scan. 0 when every line was read; -1 at a line that does not
// read or when a buffer cannot be had (after its message); -2 cancelled.
int CheckRtlLines(CRipFile& rip, const std::function<void()>& pump, const int& bCancel);

// The whole check on the reader's open file, from its first byte: 0 sound, -1 not valid,
// -2 cancelled. The reader is left open; its owner closes it.
int CheckRtlStream(CRipFile& rip, const std::function<void()>& pump, const int& bCancel);
