// The print-speed texts of a job-list job for a table of intervals, fed lengths and widths
// in both unit systems, with the remaining time (cut at the longest the text shows), an
// interval under one second and nothing fed.

#include "app/print_speed_texts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of the table: elapsed seconds, print width, length fed so far, length of the whole job,
// and the texts expected from them. A null pszLinear marks a row that must give no texts, and its
// other two pointers are then not looked at.
struct SpeedCase {
    const char* name;
    LONGLONG nSeconds;
    double dWidthMm;
    double dFedMm;
    double dJobFeedMm;
    int nUnitSystem;
    const char* pszLinear; // nullptr: no speed yet
    const char* pszArea;
    const char* pszRemain;
};

// The remaining time is the estimated total less the elapsed time. HoursMinutesSeconds has fed 100
// of 3825 mm in 100 s, so the total is 3825 s and 3725 s remain, shown as 1:02:05. A total below
// the elapsed time shows as zero.
const SpeedCase kCases[] = {
    {"OneHourMetric", 3600, 1000, 120000, 240000, 0, "120.0[m/h]", "120.0[㎡/h]", " (1:00:00)"},
    {"OneHourImperial", 3600, 1000, 120000, 240000, 1, "393.70[ft/h]", "1291.67[ft²/h]", " (1:00:00)"},
    {"OneBandOverTenSeconds", 10, 500, 5, 18630, 0, "1.8[m/h]", "0.9[㎡/h]", " (10:20:50)"},
    {"HoursMinutesSeconds", 100, 1000, 100, 3825, 0, "3.6[m/h]", "3.6[㎡/h]", " (1:02:05)"},
    {"EstimateBelowTheElapsedTime", 100, 1000, 100, 50, 0, "3.6[m/h]", "3.6[㎡/h]", " (0:00:00)"},
    {"NoJobFeed", 100, 1000, 100, 0, 1, "11.81[ft/h]", "38.75[ft²/h]", " (0:00:00)"},
    {"NoWidth", 60, 0, 1000, 1000, 0, "60.0[m/h]", "0.0[㎡/h]", " (0:00:00)"},
    {"FeedFarBelowTheJobIsCutAtTheLongestTimeShown", 1, 1000, 1e-9, 1e9, 0, "0.0[m/h]", "0.0[㎡/h]", " (65535:59:59)"},
    {"NotANumberOfJobFeed", 10, 1000, 100, std::nan(""), 0, "36.0[m/h]", "36.0[㎡/h]", " (0:00:00)"},
    {"UnderOneSecond", 0, 1000, 100, 1000, 0, nullptr, nullptr, nullptr},
    {"BackwardsClock", -5, 1000, 100, 1000, 0, nullptr, nullptr, nullptr},
    {"NothingFed", 30, 1000, 0, 1000, 1, nullptr, nullptr, nullptr},
};

class PrintSpeedTextsTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PrintSpeedTextsTest, GivesTheSpeedsAndTheRemainingTime)
{
    const SpeedCase& c = GetParam();
    PrintSpeedTexts texts;
    // A marker that shows whether a call returning false leaves the text as it was.
    texts.strLinearSpeed = "kept";
    const bool bShown = MakePrintSpeedTexts(c.nSeconds, c.dWidthMm, c.dFedMm, c.dJobFeedMm, c.nUnitSystem, texts);
    if (!c.pszLinear) {
        EXPECT_FALSE(bShown);
        EXPECT_EQ(texts.strLinearSpeed, "kept");
        return;
    }
    ASSERT_TRUE(bShown);
    EXPECT_EQ(texts.strLinearSpeed, c.pszLinear);
    EXPECT_EQ(texts.strAreaSpeed, c.pszArea);
    EXPECT_EQ(texts.strRemainingTime, c.pszRemain);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PrintSpeedTextsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
