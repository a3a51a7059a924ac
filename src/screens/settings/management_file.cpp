/*
 * Reads and writes the management settings as an ordered list of entries. BuildKeys fixes the
 * order once, and both directions walk the same list by index, so index k means the same key and
 * the same anValue slot on either side. Reading stops at the first entry that does not fit and
 * keeps those before it, while writing stops at the first line that fails.
 */
#include "screens/settings/management_file.h"

#include "screens/settings/file_words.h"

#include <utility>

namespace {

constexpr const char* kHeadColours[] = {"Y", "R", "O", "M", "K", "B", "LK", "C"};
constexpr const char* kModeNames[] = {"600N", "600IL", "1200N", "1200IL", "1800N", "1800IL"};

std::array<std::string, kManagementEntries> BuildKeys()
{
    // The order of the add calls is the file format: 0 to 9 system reference, 10 and 11 switches,
    // 12 to 35 the three colour groups, 36 to 43 voltage adjustment, 44 to 75 unit voltages, 76 to
    // 105 feed compensation, 106 the last switch. Moving one shifts the meaning of every later
    // index.
    std::array<std::string, kManagementEntries> keys;
    std::size_t n = 0;
    // The at() call throws if the lists above grow past kManagementEntries, instead of writing
    // outside the array.
    const auto add = [&](std::string key) { keys.at(n++) = std::move(key); };
    for (const char* pszName : {"PrinterSerialNo", "PrintOrigin", "PurgingTime", "HeaterOffTime", "KindOfInk",
                                "HeadGapReference", "HeadBeltReference", "BeltLength", "HeadVibrationFreq", "MaxDrop"})
        add(std::string("SystemReference:") + pszName);
    add("etc:CoverOpenSensorEnable");
    add("etc:BuzzerBeepEnable");
    for (const char* pszGroup : {"HeadHeater:Control", "HeadHeater:Temperature", "HEAD:Control"})
        for (const char* pszColour : kHeadColours)
            add(std::string(pszGroup) + pszColour);
    for (const char* pszColour : kHeadColours)
        add(std::string("HEAD:HeadVoltageAdjustment_") + pszColour);
    // The unit runs fastest: colour "B" (5) with unit 3 lands at 44 + 4 * 5 + 2 = 66.
    for (const char* pszColour : kHeadColours)
        for (int nUnit = 1; nUnit <= 4; ++nUnit)
            add(std::string("HEAD:HeadUnitVoltage_") + pszColour + "_U" + std::to_string(nUnit));
    // The mode runs fastest here: "CompTryNum" (1) with "1200N" (2) lands at 76 + 6 * 1 + 2 = 84.
    for (const char* pszValue :
         {"CompDiffArea", "CompTryNum", "CompMinusVal", "CompMoreMoveMinus", "CompLessMoveMinus"})
        for (const char* pszMode : kModeNames)
            add(std::string("LinearFeedCompen:") + pszMode + "_" + pszValue);
    // The wing sensor switch goes under the buzzer's key a second time.
    add("etc:BuzzerBeepEnable");
    return keys;
}

// An overlong word counts as a file error before it is compared, so a format error means a word of
// acceptable length that differs.
ManagementFileResult ExpectWord(FILE* fp, const std::string& expected)
{
    std::string word;
    if (!ReadWord(fp, word) || word.size() > kMaxKeptWord)
        return ManagementFileResult::FileError;
    return word == expected ? ManagementFileResult::Ok : ManagementFileResult::FormatError;
}

// For k = 2 the words must be "SystemReference:PurgingTime" and "=", then an integer goes to
// anValue[2].
ManagementFileResult ReadEntry(FILE* fp, int k, ManagementFileValues& values)
{
    ManagementFileResult r = ExpectWord(fp, ManagementFileKeys()[k]);
    if (r == ManagementFileResult::Ok)
        r = ExpectWord(fp, "=");
    if (r != ManagementFileResult::Ok)
        return r;
    if (k == kManagementSerialEntry) {
        std::string word;
        if (!ReadWord(fp, word) || word.size() > kMaxKeptWord)
            return ManagementFileResult::FileError;
        values.strPrinterSerialNo = word.c_str();
        return ManagementFileResult::Ok;
    }
    return ReadInteger(fp, values.anValue[k]) ? ManagementFileResult::Ok : ManagementFileResult::FileError;
}

} // namespace

const std::array<std::string, kManagementEntries>& ManagementFileKeys()
{
    // Built on the first call and kept, so the returned reference stays valid for callers.
    static const std::array<std::string, kManagementEntries> keys = BuildKeys();
    return keys;
}

ManagementFileResult ReadManagementEntries(FILE* fp, ManagementFileValues& values, int& nEntriesRead)
{
    nEntriesRead = 0;
    ManagementFileResult r = ExpectWord(fp, kManagementFileHeader);
    while (r == ManagementFileResult::Ok && nEntriesRead < kManagementEntries) {
        // A value is only taken when its whole entry was read.
        ManagementFileValues entry = values;
        // nEntriesRead doubles as the index of the next entry: a wrong key at entry 5 returns with
        // 5, entries 0 to 4 being stored.
        r = ReadEntry(fp, nEntriesRead, entry);
        if (r == ManagementFileResult::Ok) {
            values = entry;
            ++nEntriesRead;
        }
    }
    return r;
}

bool WriteManagementEntries(FILE* fp, const ManagementFileValues& values)
{
    if (std::fprintf(fp, "%s\n", kManagementFileHeader) < 0)
        return false;
    const auto& keys = ManagementFileKeys();
    if (values.strPrinterSerialNo.IsEmpty()
        || std::fprintf(fp, "%s = %s\n", keys[kManagementSerialEntry].c_str(), values.strPrinterSerialNo.GetString())
               < 0)
        return false;
    // Starts at 1 because the serial number, entry 0, was written above as text.
    for (int k = 1; k < kManagementEntries; ++k)
        if (std::fprintf(fp, "%s = %d\n", keys[k].c_str(), values.anValue[k]) < 0)
            return false;
    return true;
}
