#include "screens/settings/setting_file.h"

#include <climits>
#include <string>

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

// A word longer than this cannot be any key, so the rest of it need not be kept.
constexpr std::size_t kMaxKeptWord = 255;

bool IsSpace(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The next non-blank character, or EOF.
int SkipSpace(FILE* fp)
{
    int ch = std::fgetc(fp);
    while (ch != EOF && IsSpace(ch))
        ch = std::fgetc(fp);
    return ch;
}

bool ReadWord(FILE* fp, std::string& word)
{
    word.clear();
    int ch = SkipSpace(fp);
    if (ch == EOF)
        return false;
    while (ch != EOF && !IsSpace(ch)) {
        if (word.size() <= kMaxKeptWord)
            word += static_cast<char>(ch);
        ch = std::fgetc(fp);
    }
    return true;
}

// A decimal integer as "%d" reads it: optional sign, then digits up to the first other
// character, which is left for the next read.
bool ReadInteger(FILE* fp, int& nValue)
{
    int ch = SkipSpace(fp);
    bool bNegative = false;
    if (ch == '+' || ch == '-') {
        bNegative = ch == '-';
        ch = std::fgetc(fp);
    }
    if (ch < '0' || ch > '9') {
        if (ch != EOF)
            std::ungetc(ch, fp);
        return false;
    }
    long long llValue = 0;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    while (ch >= '0' && ch <= '9') {
        if (llValue < kLimit)
            llValue = llValue * 10 + (ch - '0');
        ch = std::fgetc(fp);
    }
    if (ch != EOF)
        std::ungetc(ch, fp);
    if (bNegative)
        llValue = -llValue;
    nValue = llValue > INT_MAX ? INT_MAX : llValue < INT_MIN ? INT_MIN : static_cast<int>(llValue);
    return true;
}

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
    SettingFileValues read = values;
    for (int k = 0; k < kSettingFileKeyCount && r == SettingFileResult::Ok; ++k)
        r = ReadKeyValue(fp, kSettingFileKeys[k].pszKey, &read.anValue[k]);
    if (r == SettingFileResult::Ok)
        values = read;
    return r;
}

bool WriteHeaderLine(FILE* fp, const char* pszHeader)
{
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
