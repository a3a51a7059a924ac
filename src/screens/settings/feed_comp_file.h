#pragma once
// The feed-step compensation table file (*.txt): 177 lines "n,<TAB>value", n the step number 1
// to 177 and value entry n - 1 of the table (a signed 16-bit number, micrometres). The reader
// takes words separated by any white space: after each step number the next word must be the
// comma alone, so "1," and "1 , 5" read and "1,5" does not. Text after the 177th value is not
// read.

#include "link/parameter_blocks.h"
#include "platform/win_types.h"

#include <cstdio>

constexpr int kFeedCompFileSteps = 177;
// What the value editor allows; a file value beyond it is taken at the nearer limit.
constexpr int kFeedCompValueMin = -10000;
constexpr int kFeedCompValueMax = 10000;

enum class FeedCompFileResult {
    Ok,
    FileError,   // the file ends, or no number stands where one must
    IndexError,  // a step number other than its line's
    FormatError, // the word after a step number is not ","
};

// The 177 entries into table, entries 177 to 255 set to 0; on a failure table keeps what it
// held.
FeedCompFileResult ReadFeedCompEntries(FILE* fp, BYTE (&table)[kFeedCompTableBytes]);
// The 177 lines of entries 0 to 176; false when the stream refuses a line.
bool WriteFeedCompEntries(FILE* fp, const BYTE (&table)[kFeedCompTableBytes]);
