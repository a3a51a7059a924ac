/*
 * Reads and writes alignment values as a text file of keyed integers in a fixed order. One key
 * list, built on first use, drives both directions, so value k always belongs to key k. Reading
 * compares each word with the expected one and stops at the first mismatch or failure; writing
 * puts out the same sequence.
 */
#include "screens/calibration/align_file.h"

#include "screens/settings/file_words.h"

#include <utility>

namespace {

// Colour order Y, R, O, M, K, B, LK, C; the keys spell LK "Lk".
constexpr const char* kColourKeys[kAlignColours] = {"Y", "R", "O", "M", "K", "B", "Lk", "C"};
constexpr const char* kDpiModeKeys[kAlignDpiModes] = {"Normal600", "Interleave600", "Normal900", "Interleave900"};
// The feed values stand under the bidirectional prefix.
constexpr const char* kFeedModeKeys[kFeedModes] = {
    "FeedValue600_Normal",  "FeedValue600_Interleave",  "FeedValue1200_Normal", "FeedValue1200_Interleave",
    "FeedValue1800_Normal", "FeedValue1800_Interleave", "FeedValue2400_Normal", "FeedValue2400_Interleave",
};
constexpr const char* kMainScanSection = "MainScanAdjustment:";
constexpr const char* kBidirSection = "BidirectionalAdjustment:";

// Section is the outer loop, then mode, then colour, so a correction sits at section * 32 + mode *
// 8 + colour. Bidirectional "Interleave600_O" is 32 + 8 + 2 = entry 42. This order must match the
// kAlign...First offsets.
std::array<std::string, kAlignFileEntries> BuildKeys()
{
    std::array<std::string, kAlignFileEntries> keys;
    std::size_t n = 0;
    const auto add = [&](std::string key) { keys.at(n++) = std::move(key); };
    for (const char* pszSection : {kMainScanSection, kBidirSection})
        for (const char* pszMode : kDpiModeKeys)
            for (const char* pszColour : kColourKeys)
                add(std::string(pszSection) + pszMode + "_" + pszColour);
    for (const char* pszFeed : kFeedModeKeys)
        add(std::string(kBidirSection) + pszFeed);
    add("RightMargin");
    return keys;
}

// A word that is missing or too long gives FileError; a readable word that differs gives
// FormatError.
SettingFileResult ExpectWord(FILE* fp, const std::string& expected)
{
    std::string word;
    if (!ReadWord(fp, word) || word.size() > kMaxKeptWord)
        return SettingFileResult::FileError;
    return word == expected ? SettingFileResult::Ok : SettingFileResult::FormatError;
}

// The "=" must stand as a word of its own: "RightMargin=5" is one word and fails at the key.
SettingFileResult ReadEntry(FILE* fp, const std::string& key, int& nValue)
{
    SettingFileResult r = ExpectWord(fp, key);
    if (r == SettingFileResult::Ok)
        r = ExpectWord(fp, "=");
    if (r == SettingFileResult::Ok && !ReadInteger(fp, nValue))
        r = SettingFileResult::FileError;
    return r;
}

} // namespace

const std::array<std::string, kAlignFileEntries>& AlignFileKeys()
{
    static const std::array<std::string, kAlignFileEntries> keys = BuildKeys();
    return keys;
}

SettingFileResult ReadAlignEntries(FILE* fp, AlignFileValues& values)
{
    // Entries go into a copy, so a failure halfway leaves the caller's set whole.
    AlignFileValues read = values;
    SettingFileResult r = ExpectWord(fp, kAlignFileHeader);
    for (int k = 0; k < kAlignFileEntries && r == SettingFileResult::Ok; ++k)
        r = ReadEntry(fp, AlignFileKeys()[k], read.anValue[k]);
    if (r == SettingFileResult::Ok)
        values = read;
    return r;
}

bool WriteAlignEntries(FILE* fp, const AlignFileValues& values)
{
    if (!WriteHeaderLine(fp, kAlignFileHeader))
        return false;
    for (int k = 0; k < kAlignFileEntries; ++k)
        if (!WriteKeyValue(fp, AlignFileKeys()[k].c_str(), values.anValue[k]))
            return false;
    return true;
}
