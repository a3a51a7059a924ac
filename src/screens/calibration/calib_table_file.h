#pragma once
// The calibration table file (*.tbl): the 32 cells of the calibration table dialog as text.
// "Horizontal", one line "<key> = <value>" per cell, an empty line, "Bidirectional", the same
// 16 keys, an empty line. The reader takes words separated by any white space, so where the
// lines break does not matter; every word must be the one due, letter case included, and
// what follows the 32nd value is not read.

#include <cstdio>

constexpr int kCalibTableCells = 16;
// The keys of cells 0 to 15: colour (Y, O, K, LK) fastest, then mode (N, IL), then 600 or 900.
extern const char* const kCalibTableKeys[kCalibTableCells];
// The word of the calibration table block that cell k of a section fills, counted from the
// section's first word: DPI mode k / 4 and colour 2 x (k mod 4), so Y, O, K and LK.
constexpr int CalibTableCellWord(int k)
{
    return 8 * (k / 4) + 2 * (k % 4);
}
// Where each section starts in the block.
constexpr int kCalibTableHoriFirst = 0;
constexpr int kCalibTableBidirFirst = 32;

enum class CalibTableFileResult {
    Ok,
    FileError,   // the file ends, a word does not fit 255 characters, or no number stands where one must
    FormatError, // a section name, key or "=" other than the one due
};

// The 16 horizontal and 16 bidirectional values; on a failure both arrays keep what they held.
// A cell's value reaches the controller as one byte, a bidirectional one with its group's
// offset added: a file value beyond what that byte carries is taken at the nearer limit.
CalibTableFileResult ReadCalibTableEntries(FILE* fp, int (&anHori)[kCalibTableCells], int (&anBidir)[kCalibTableCells]);
// The 36 lines; false when the stream refuses one.
bool WriteCalibTableEntries(FILE* fp, const int (&anHori)[kCalibTableCells], const int (&anBidir)[kCalibTableCells]);
