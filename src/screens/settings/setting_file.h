#pragma once
// The user settings file (*.sei): the word "SettingFile", then sixteen entries "key = value",
// each on a line of its own, always in the order of kSettingFileKeys. The reader takes words
// separated by any white space, as formatted input does, so line breaks play no part.

#include <cstdio>

constexpr int kSettingFileKeyCount = 16;
constexpr const char* kSettingFileHeader = "SettingFile";

struct SettingFileKey {
    const char* pszKey;
    // The registry value the entry fills; its limits bound what a file may set.
    const char* pszSetting;
    // The wing sensor entry is written but never taken from a file.
    bool bLoaded;
};

// In file order; the index is the entry's place in SettingFileValues.
extern const SettingFileKey kSettingFileKeys[kSettingFileKeyCount];

// Indexes of the entries whose value comes from somewhere other than the user settings.
constexpr int kSeiWingSensor = 13;
constexpr int kSeiMaxDrop = 15;

struct SettingFileValues {
    int anValue[kSettingFileKeyCount] = {};
};

enum class SettingFileResult {
    Ok,
    FileError,   // end of file, or no word or number where one must be
    FormatError, // a word other than the one expected
};

// One word as "%s" reads it, compared exactly with the expected word.
SettingFileResult ReadHeaderLine(FILE* fp, const char* pszExpected);
// One entry: the key, the word "=", a decimal integer. The number is stored in *pnTarget only
// when the whole entry was read; a number beyond the int range saturates.
SettingFileResult ReadKeyValue(FILE* fp, const char* pszKey, int* pnTarget);
// The header and the sixteen entries into values; on a failure values holds what it held.
// Anything after the sixteenth value is not read.
SettingFileResult ReadSettingEntries(FILE* fp, SettingFileValues& values);

// "%s\n" and "%s = %d\n"; false when the stream refuses the line.
bool WriteHeaderLine(FILE* fp, const char* pszHeader);
bool WriteKeyValue(FILE* fp, const char* pszKey, int nValue);
// The header and the sixteen entries; stops at the first line that cannot be written.
bool WriteSettingEntries(FILE* fp, const SettingFileValues& values);
