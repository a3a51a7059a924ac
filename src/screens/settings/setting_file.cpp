/*
 * Reads and writes the user settings as words and integers in the fixed order of one key table.
 * The reading functions build on ExpectWord, which separates a missing word from a wrong one, and
 * pass the first failure up unchanged. ReadSettingEntries works on a copy and hands it over at the
 * end, so its caller sees either the complete file or its old values.
 */
#include "screens/settings/setting_file.h"

#include "screens/settings/file_words.h"

#include <string>

// The position of a row is its index in anValue and in the target list of
// setting_file_commands.cpp, so rows may only move together with those and with kSeiWingSensor
// (13) and kSeiMaxDrop (15). The second column is passed on as a setting name and must keep its
// spelling as it stands.
const SettingFileKey kSettingFileKeys[kSettingFileKeyCount] = {
    {"BeltTest:BeltSpeed", "Belt Test Speed", true},
    {"BeltTest:Direction", "Belt Test Direction", true},
    {"WinderDirection:WinderMode", "Winder Mode", true},
    {"WinderDirection:WinderDir", "Winder Direction", true},
    {"WinderDirection:UnwinderDir", "Unwinder Direction", true},
    {"BeltCleaning:ReleaseTime", "Belt Cleanning Release Time", true},
    {"BeltCleaning:AtPowerDown", "Belt Cleanning At Power Down", true},
    {"HeadCleaning:Interval", "Head Cleaning Interval", true},
    {"HeadCleaning:AtPowerOn", "Head Cleaning At Power On", true},
    {"HeadCleaning:AtPowerDown", "Head Cleaning At Power Down", true},
    {"SensorOnOff:Wrinkle", "Wrinkle Sensor OnOff", true},
    {"SensorOnOff:MediaEnd", "Media End OnOff", true},
    {"SensorOnOff:Abnormal", "Abnormal Sensor OnOff", true},
    {"SensorOnOff:Wing", "Wing Sensor OnOff", false},
    {"AutoFeeding:AutoFeeding", "End Feeding ON", true},
    {"MaxDrop:MaxDrop", "Max Drop", true},
};

namespace {

SettingFileResult ExpectWord(FILE* fp, const char* pszExpected)
{
    std::string word;
    if (!ReadWord(fp, word))
        return SettingFileResult::FileError;
    return word == pszExpected ? SettingFileResult::Ok : SettingFileResult::FormatError;
}

} // namespace

SettingFileResult ReadHeaderLine(FILE* fp, const char* pszExpected)
{
    return ExpectWord(fp, pszExpected);
}

SettingFileResult ReadKeyValue(FILE* fp, const char* pszKey, int* pnTarget)
{
    // The key, the sign and the number must be separate words: "MaxDrop:MaxDrop = 1" is accepted,
    // "MaxDrop:MaxDrop=1" is a format error.
    SettingFileResult r = ExpectWord(fp, pszKey);
    if (r == SettingFileResult::Ok)
        r = ExpectWord(fp, "=");
    if (r != SettingFileResult::Ok)
        return r;
    int nValue = 0;
    if (!ReadInteger(fp, nValue))
        return SettingFileResult::FileError;
    *pnTarget = nValue;
    return SettingFileResult::Ok;
}

SettingFileResult ReadSettingEntries(FILE* fp, SettingFileValues& values)
{
    SettingFileResult r = ReadHeaderLine(fp, kSettingFileHeader);
    // A wrong key at entry 7 leaves values untouched, although entries 0 to 6 were already read
    // into the copy.
    SettingFileValues read = values;
    for (int k = 0; k < kSettingFileKeyCount && r == SettingFileResult::Ok; ++k)
        r = ReadKeyValue(fp, kSettingFileKeys[k].pszKey, &read.anValue[k]);
    if (r == SettingFileResult::Ok)
        values = read;
    return r;
}

bool WriteHeaderLine(FILE* fp, const char* pszHeader)
{
    // fprintf returns a negative number on failure, but output still in the stream's buffer can
    // fail later, when it is flushed or closed.
    return std::fprintf(fp, "%s\n", pszHeader) >= 0;
}

bool WriteKeyValue(FILE* fp, const char* pszKey, int nValue)
{
    return std::fprintf(fp, "%s = %d\n", pszKey, nValue) >= 0;
}

bool WriteSettingEntries(FILE* fp, const SettingFileValues& values)
{
    if (!WriteHeaderLine(fp, kSettingFileHeader))
        return false;
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        if (!WriteKeyValue(fp, kSettingFileKeys[k].pszKey, values.anValue[k]))
            return false;
    return true;
}
