#pragma once
// The Align file (*.aln): the word "AlignFile", then 73 entries "key = value", one a line, in
// the order of AlignFileKeys(): the main-scan corrections of the four DPI modes by colour,
// the bidirectional ones, the eight feed values and the right margin. The reader takes words
// separated by any white space, as formatted input does, so line breaks play no part.

#include "screens/host/adjustment_tab_values.h"
#include "screens/settings/setting_file.h"

#include <array>
#include <cstdio>
#include <string>

constexpr const char* kAlignFileHeader = "AlignFile";
constexpr int kAlignFileEntries = 2 * kAlignDpiModes * kAlignColours + kFeedModes + 1;

// Where each part of the set starts among the entries.
constexpr int kAlignHoriFirst = 0;
constexpr int kAlignBidirFirst = kAlignDpiModes * kAlignColours;
constexpr int kAlignFeedFirst = 2 * kAlignDpiModes * kAlignColours;
constexpr int kAlignRightMargin = kAlignFeedFirst + kFeedModes;

// The keys in file order.
const std::array<std::string, kAlignFileEntries>& AlignFileKeys();

// One complete set of applied values, in file order.
struct AlignFileValues {
    int anValue[kAlignFileEntries] = {};
};

// The header and the 73 entries into values, which change only when every entry was read.
// A word over 255 bytes counts as no word (a file error). Anything after the last entry is
// not read.
SettingFileResult ReadAlignEntries(FILE* fp, AlignFileValues& values);

// The header and the entries; stops at the first line that cannot be written.
bool WriteAlignEntries(FILE* fp, const AlignFileValues& values);
