// The settings file's words: what the reader takes, what it refuses and what a refusal leaves.

#include "screens/settings/setting_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The sixteen entries of a valid file, in key order.
std::string Entries(const std::string& sep = " = ", const std::string& eol = "\r\n")
{
    std::string s = "SettingFile" + eol;
    // Entry k holds k + 1, so BeltSpeed is 1, Wing is 14 and MaxDrop is 16. The cases below search
    // for these numbers.
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        s.append(kSettingFileKeys[k].pszKey).append(sep).append(std::to_string(k + 1)).append(eol);
    return s;
}

SettingFileResult Read(const std::string& text, SettingFileValues& values)
{
    FILE* fp = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), fp);
    // Takes the stream back to the start; C also requires a repositioning between writing and
    // reading on one stream.
    std::rewind(fp);
    const SettingFileResult r = ReadSettingEntries(fp, values);
    std::fclose(fp);
    return r;
}

SettingFileValues Filled(int nBase)
{
    SettingFileValues v;
    // Each slot gets its own number. With the bases used here, 100 and 500, none equals a value
    // from Entries, which run from 1 to 16.
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        v.anValue[k] = nBase + k;
    return v;
}

TEST(SettingFile, LineBreaksAndBlanksPlayNoPart)
{
    std::string oneLine = Entries(" = ", " ");
    // Puts each equals sign on the line below its key, with two tabs before the number and a blank
    // line between entries.
    std::string spread = Entries("\n=\t\t", "\n\n");
    for (const std::string& text : {Entries(), Entries(" = ", "\n"), oneLine, spread}) {
        SettingFileValues v = Filled(100);
        ASSERT_EQ(Read(text, v), SettingFileResult::Ok) << text;
        for (int k = 0; k < kSettingFileKeyCount; ++k)
            EXPECT_EQ(v.anValue[k], k + 1);
    }
}

struct BadFile {
    const char* name;
    std::string text;
    SettingFileResult result;
};

void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.name;
}

class SettingFileRefused : public ::testing::TestWithParam<BadFile> {};

// In WordForNumber the fault is in the last entry, after fifteen good ones, and still no value
// changes. The reader must therefore store nothing until the whole file has been accepted.
TEST_P(SettingFileRefused, LeavesEveryValueAsItWas)
{
    SettingFileValues v = Filled(500);
    EXPECT_EQ(Read(GetParam().text, v), GetParam().result);
    for (int k = 0; k < kSettingFileKeyCount; ++k)
        EXPECT_EQ(v.anValue[k], 500 + k) << "entry " << k;
}

std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    // Throws when from is not found, so every case really is an edited file.
    s.replace(s.find(from), from.size(), to);
    return s;
}

// The 18 in CutAfterEquals is the length of the last key with its equals sign and both blanks, so
// the text ends right where 16 would begin. In NumberRunsIntoNextKey the 5 is accepted and the x
// left behind is taken for the next key. EntriesSwapped moves Direction out of the way as @ first,
// so the very first key is wrong. A word of 300 letters counts as a wrong key, not as a read
// failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingFileRefused,
    ::testing::Values(
        BadFile{"Empty", "", SettingFileResult::FileError},
        BadFile{"WrongHeader", Replace(Entries(), "SettingFile", "settingfile"), SettingFileResult::FormatError},
        BadFile{"NoBlanksAroundEquals", Replace(Entries(), "BeltTest:BeltSpeed = 1", "BeltTest:BeltSpeed=1"),
                SettingFileResult::FormatError},
        BadFile{"ThirdKeyMisspelt", Replace(Entries(), "WinderDirection:WinderMode", "WinderDirection:WindMode"),
                SettingFileResult::FormatError},
        BadFile{"KeyInLowerCase", Replace(Entries(), "SensorOnOff:Wrinkle", "sensoronoff:wrinkle"),
                SettingFileResult::FormatError},
        BadFile{"EntriesSwapped",
                Replace(Replace(Entries(), "BeltTest:Direction", "@"), "BeltTest:BeltSpeed", "BeltTest:Direction"),
                SettingFileResult::FormatError},
        BadFile{"ColonForEquals", Replace(Entries(), "HeadCleaning:Interval =", "HeadCleaning:Interval :"),
                SettingFileResult::FormatError},
        BadFile{"WordForNumber", Replace(Entries(), "MaxDrop:MaxDrop = 16", "MaxDrop:MaxDrop = x16"),
                SettingFileResult::FileError},
        BadFile{"SignWithoutDigits", Replace(Entries(), "SensorOnOff:Wing = 14", "SensorOnOff:Wing = -"),
                SettingFileResult::FileError},
        BadFile{"CutAfterEquals", Entries().substr(0, Entries().find("MaxDrop:MaxDrop = ") + 18),
                SettingFileResult::FileError},
        BadFile{"CutBeforeLastKey", Entries().substr(0, Entries().find("MaxDrop:MaxDrop")),
                SettingFileResult::FileError},
        BadFile{"NumberRunsIntoNextKey", Replace(Entries(), "= 5\r\n", "= 5x\r\n"), SettingFileResult::FormatError},
        BadFile{"KeyLongerThanTheWordBuffer", Replace(Entries(), "BeltTest:Direction", std::string(300, 'k')),
                SettingFileResult::FormatError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingFile, NumbersAsFormattedInputReadsThem)
{
    // A sign and leading zeros are accepted. Numbers too large for an int stop at the nearest
    // limit and do not wrap, so twenty nines give INT_MAX and the file still loads.
    struct Case {
        const char* text;
        int value;
        // clang-format off
    } cases[] = {{"+7", 7}, {"-12", -12}, {"007", 7}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
                 {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}};
    // clang-format on
    for (const Case& c : cases) {
        SettingFileValues v;
        // The number replaces that of the first entry, so the following keys also have to be found
        // after it, whatever its length.
        ASSERT_EQ(Read(Replace(Entries(), "BeltTest:BeltSpeed = 1", std::string("BeltTest:BeltSpeed = ") + c.text), v),
                  SettingFileResult::Ok)
            << c.text;
        EXPECT_EQ(v.anValue[0], c.value) << c.text;
    }
}

TEST(SettingFile, NothingAfterTheLastValueIsRead)
{
    SettingFileValues v;
    // The reader stops after the sixteenth value, so whatever follows is neither checked nor able
    // to fail the load.
    EXPECT_EQ(Read(Entries() + "trailing words = and more\n", v), SettingFileResult::Ok);
    EXPECT_EQ(v.anValue[kSeiMaxDrop], 16);
}

} // namespace
