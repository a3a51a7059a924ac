// The settings buttons' edits of the working copy: key pad limits in both unit systems,
// what follows each pad, the repeat mode, the colour band and its clamp.

#include "screens/jobs/job_setting_edits.h"
#include "text/language.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An image of 600 x 300 mm at 600 x 300 dpi, Counter mode, colour band on at 20 mm.
JobItem Job()
{
    // The tests also lean on JobItem's own defaults for what is not set here, among them one copy
    // each way and a margin of 0.
    JobItem j;
    j.nResolutionCode = 4;
    j.dOriginalWidth = 600.0;
    j.dOriginalHeight = 300.0;
    j.dSpecifiedWidth = 600.0;
    j.dSpecifiedLength = 300.0;
    j.nMainLength = 1000;
    j.nSubLength = 1000;
    return j;
}

// setUp alters a fresh Job() before the pad is prepared; the fields after it are what the prepared
// call must hold. With two decimals the numbers are hundredths of an inch, so 3937 stands for
// 39.37.
struct PadCase {
    const char* pszCase;
    JobPad pad;
    int nUnitSystem;
    std::function<void(JobItem&)> setUp;
    const char* const* pszTitle;
    const char* pszUnit;
    int nValue, nMin, nMax, nDecimals;
};

TEST(JobPadLimits, EveryPadInBothUnitSystems)
{
    auto length = [](JobItem& j) { j.nRepeatMode = 1; };
    // Across, the room is 1850 mm less the margin; along, it is 500000 mm, so an image 300 mm high
    // allows 1666 copies. An image of no width still allows one copy.
    const PadCase cases[] = {
        {"main copies", JobPad::kMain, 0,
         [](JobItem& j) {
             // (1850 - 50) / 600 = 3 copies. They are a plain number, so the inch case below has
             // the same limits and no unit.
             j.nRightMargin = 50;
             j.nMainCopyNo = 2;
         },
         g_strRepeatMain, "", 2, 1, 3, 0},
        {"main copies, inch", JobPad::kMain, 1, [](JobItem& j) { j.nRightMargin = 50; }, g_strRepeatMain, "", 1, 1, 3,
         0},
        {"main copies of an image of no width", JobPad::kMain, 0, [](JobItem& j) { j.dOriginalWidth = 0.0; },
         g_strRepeatMain, "", 1, 1, 1, 0},
        {"main length", JobPad::kMain, 0,
         [&](JobItem& j) {
             // In length mode the same pad takes millimetres, from 1 to 1850 - 50 = 1800.
             length(j);
             j.nRightMargin = 50;
         },
         g_strRepeatMain, "[mm]", 1000, 1, 1800, 0},
        {"main length, inch", JobPad::kMain, 1,
         [&](JobItem& j) {
             // The same limits in hundredths of an inch, rounded: 1 mm is 3.94 and gives 4, 1000
             // mm gives 3937, and 1800 mm is 7086.6 and gives 7087.
             length(j);
             j.nRightMargin = 50;
         },
         g_strRepeatMain, "[Inch]", 3937, 4, 7087, 2},
        {"sub copies", JobPad::kSub, 1, [](JobItem& j) { j.nSubCopyNo = 7; }, g_strRepeatSub, "", 7, 1, 1666, 0},
        {"sub length", JobPad::kSub, 0, length, g_strRepeatSub, "[mm]", 1000, 1, 500000, 0},
        {"sub length, inch", JobPad::kSub, 1, length, g_strRepeatSub, "[Inch]", 3937, 4, 1968504, 2},
        {"margin", JobPad::kMargin, 0,
         [](JobItem& j) {
             // The margin may take what the image leaves: 1850 - 1800 = 50.
             j.dSpecifiedWidth = 1800.0;
             j.nRightMargin = 10;
         },
         g_strRightMargin, "[mm]", 10, 0, 50, 0},
        {"margin, inch", JobPad::kMargin, 1,
         [](JobItem& j) {
             // 10 mm is 39.37 hundredths and gives 39, 50 mm is 196.85 and gives 197. In the case
             // after this one, 1850 - 1900.5 = -50.5 is cut to -50.
             j.dSpecifiedWidth = 1800.0;
             j.nRightMargin = 10;
         },
         g_strRightMargin, "[Inch]", 39, 0, 197, 2},
        {"margin of an image wider than the room", JobPad::kMargin, 0, [](JobItem& j) { j.dSpecifiedWidth = 1900.5; },
         g_strRightMargin, "[mm]", 0, 0, -50, 0},
        {"location, room for 32", JobPad::kLocation, 0,
         [](JobItem& j) {
             // Beside the band's position 8 mm are needed: 1850 - 1800 - 10 - 8 = 32, but the
             // limit does not go above 20.
             j.dSpecifiedWidth = 1800.0;
             j.nRightMargin = 10;
         },
         g_strColorBandLocation, "[mm]", 20, 0, 20, 0},
        {"location, room for 15", JobPad::kLocation, 0,
         [](JobItem& j) {
             // 1850 - 1800 - 27 - 8 = 15. The present value of 20 is handed on as it is, though it
             // lies above the limit.
             j.dSpecifiedWidth = 1800.0;
             j.nRightMargin = 27;
         },
         g_strColorBandLocation, "[mm]", 20, 0, 15, 0},
        {"location, band off", JobPad::kLocation, 0,
         [](JobItem& j) {
             // With the band off the room does not count and the limit is the full 20.
             j.dSpecifiedWidth = 1800.0;
             j.nRightMargin = 27;
             j.bColorBand = 0;
         },
         g_strColorBandLocation, "[mm]", 20, 0, 20, 0},
        {"location, inch", JobPad::kLocation, 1,
         [](JobItem& j) {
             // 20 mm is 78.7 hundredths and gives 79; the limit of 15 mm is 59.06 and gives 59.
             j.dSpecifiedWidth = 1800.0;
             j.nRightMargin = 27;
         },
         g_strColorBandLocation, "[Inch]", 79, 0, 59, 2},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.pszCase);
        JobItem j = Job();
        c.setUp(j);
        const JobPadCall call = PrepareJobPad(c.pad, j, c.nUnitSystem);
        // Both sides are pointers to a table of texts by language, so this asks for the same table
        // and not for equal wording.
        EXPECT_EQ(call.pszTitle, c.pszTitle);
        EXPECT_EQ(call.strUnit, c.pszUnit);
        EXPECT_EQ(call.nValue, c.nValue);
        EXPECT_EQ(call.nMin, c.nMin);
        EXPECT_EQ(call.nMax, c.nMax);
        EXPECT_EQ(call.nDecimals, c.nDecimals);
    }
}

TEST(JobPadLimits, InchEntriesComeBackAsRoundedMillimetres)
{
    JobItem j = Job();
    j.nRightMargin = 10;
    // The call remembers its pad and unit system, so StoreJobPadValue needs only the number typed.
    // 39 hundredths are 9.906 mm and round back to 10.
    const JobPadCall call = PrepareJobPad(JobPad::kMargin, j, 1);
    StoreJobPadValue(call, 39, j); // shown as 0.39 and confirmed: the 10 mm stay
    EXPECT_EQ(j.nRightMargin, 10);
    StoreJobPadValue(call, 50, j); // 12.7 mm
    EXPECT_EQ(j.nRightMargin, 13);
    StoreJobPadValue(PrepareJobPad(JobPad::kMargin, j, 1), 4, j); // the smallest inch entry is 1 mm
    EXPECT_EQ(j.nRightMargin, 1);

    StoreJobPadValue(PrepareJobPad(JobPad::kMargin, j, 0), 42, j);
    EXPECT_EQ(j.nRightMargin, 42);
    // Taken as hundredths of an inch, 5 would have become 1 mm. The store applies no limit of its
    // own either: for this 600 mm image the pad would have stopped at 3.
    StoreJobPadValue(PrepareJobPad(JobPad::kMain, j, 1), 5, j); // copies have no unit
    EXPECT_EQ(j.nMainCopyNo, 5);
}

TEST(JobPadAftermath, LengthModeRepeatsAndDots)
{
    JobItem j = Job();
    j.nRepeatMode = 1;
    j.dOriginalWidth = 300.0;
    // With the band off, the band check after a pad cannot play a part in the results.
    j.bColorBand = 0;
    AfterJobPad(JobPad::kMain, j);
    // 1000 / 300 = 3.33: the whole number is rounded up to cover the length, the exact one is kept
    // beside it.
    EXPECT_EQ(j.nMainRepeat, 4);
    EXPECT_DOUBLE_EQ(j.dMainRepeat, 1000.0 / 300.0);
    EXPECT_DOUBLE_EQ(j.dSpecifiedWidth, 1000.0);
    // 1000 / 25.4 * 600 = 23622.05, cut to whole dots.
    EXPECT_EQ(j.nSpecifiedWidthDots, 23622);
    j.nResolutionCode = 7; // 900 dpi across
    AfterJobPad(JobPad::kMain, j);
    EXPECT_EQ(j.nSpecifiedWidthDots, 35433);

    j.nResolutionCode = 4; // 300 dpi along
    AfterJobPad(JobPad::kSub, j);
    EXPECT_EQ(j.nSubRepeat, 4);
    EXPECT_DOUBLE_EQ(j.dSpecifiedLength, 1000.0);
    EXPECT_EQ(j.nSpecifiedLengthDots, 11811);
    j.nResolutionCode = 99; // an unknown code counts as 300 dpi along
    AfterJobPad(JobPad::kSub, j);
    EXPECT_EQ(j.nSpecifiedLengthDots, 11811);

    // An image without a size counts as one repeat, which avoids a division by zero.
    j.dOriginalWidth = 0.0;
    j.dOriginalHeight = 0.0;
    AfterJobPad(JobPad::kMain, j);
    AfterJobPad(JobPad::kSub, j);
    EXPECT_EQ(j.nMainRepeat, 1);
    EXPECT_EQ(j.nSubRepeat, 1);
}

TEST(JobPadAftermath, CounterModeSizesAndTheBandCheck)
{
    JobItem j = Job();
    j.nMainCopyNo = 3;
    j.nSubCopyNo = 2;
    // One millimetre too much: 1800 + 43 + 8 = 1851. With 42 the band would stay on at position 0,
    // as the clamp cases show.
    j.nRightMargin = 43;
    AfterJobPad(JobPad::kMain, j); // 1800 + 43 + 8 > 1850: the band goes off
    EXPECT_DOUBLE_EQ(j.dSpecifiedWidth, 1800.0);
    EXPECT_EQ(j.bColorBand, 0);
    EXPECT_EQ(j.nColorBandPos, 0);
    AfterJobPad(JobPad::kSub, j);
    EXPECT_DOUBLE_EQ(j.dSpecifiedLength, 600.0);
}

// The room for the position is 1850 - width - margin - 8. Below zero the band goes off and the
// position is 0; otherwise the position is cut to that room. Margin 27 leaves 15, so 20 becomes 15
// while 0 stays 0. A width of 1800.5 leaves 14.5, cut to 14.
struct ClampCase {
    double dWidth;
    int nMargin, bBand, nPos;
    int bBandAfter, nPosAfter;
};

TEST(ColorBandClamp, OffWhenTheBandCannotFitInWhenThePositionCannot)
{
    // clang-format off
    const ClampCase cases[] = {
        {1800.0, 10, 1, 20, 1, 20},
        {1800.0, 27, 1, 20, 1, 15},
        {1800.0, 27, 1, 0, 1, 0},
        {1800.0, 43, 1, 20, 0, 0},
        {1800.0, 42, 1, 20, 1, 0},
        {1800.0, 49, 0, 20, 0, 1},
        {1800.5, 27, 1, 20, 1, 14},
    };
    // clang-format on
    for (const ClampCase& c : cases) {
        // In the row with the band off its 8 mm are not taken away, but the position is still
        // limited: 1850 - 1800 - 49 = 1.
        JobItem j = Job();
        j.dSpecifiedWidth = c.dWidth;
        j.nRightMargin = c.nMargin;
        j.bColorBand = c.bBand;
        j.nColorBandPos = c.nPos;
        ClampColorBand(j);
        EXPECT_EQ(j.bColorBand, c.bBandAfter) << c.nMargin;
        EXPECT_EQ(j.nColorBandPos, c.nPosAfter) << c.nMargin;
    }
}

TEST(ColorBandChoice, TheBandThatDoesNotFitIsRefused)
{
    JobItem j = Job();
    j.dSpecifiedWidth = 1800.0;
    j.nRightMargin = 30;
    j.bColorBand = 0;
    j.nColorBandPos = 0;
    // The second argument is the present state, the third the choice: 1 on, 0 off, -1 cancelled.
    // Switching on asks for the full 20 mm, although the clamp would have been content with the 12
    // that are left.
    EXPECT_FALSE(ApplyColorBandChoice(j, 0, 1)); // 1800 + 30 + 8 + 20 = 1858
    EXPECT_EQ(j.bColorBand, 0);
    EXPECT_EQ(j.nColorBandPos, 0);

    j.nRightMargin = 10;
    j.bColorBand = 1;
    j.nColorBandPos = 5;
    EXPECT_TRUE(ApplyColorBandChoice(j, 1, -1)); // cancelled while on: the position is 20 again
    EXPECT_EQ(j.bColorBand, 1);
    EXPECT_EQ(j.nColorBandPos, 20);
    EXPECT_TRUE(ApplyColorBandChoice(j, 1, 0));
    EXPECT_EQ(j.bColorBand, 0);
    EXPECT_EQ(j.nColorBandPos, 0);

    j.nRightMargin = 30;
    j.bColorBand = 1;
    // A cancel goes through the same sum, 1858 against 1850, and so reports false as well.
    EXPECT_FALSE(ApplyColorBandChoice(j, 1, -1)); // on but no longer fits: stays on at 0
    EXPECT_EQ(j.bColorBand, 1);
    EXPECT_EQ(j.nColorBandPos, 0);
}

TEST(RepeatMode, SwitchingShrinksAMarginThatNoLongerFits)
{
    JobItem j = Job();
    j.dOriginalWidth = 100.0;
    j.nMainCopyNo = 19;
    j.nRightMargin = 40;
    // 19 copies of 100 mm are wider than the 1850 mm by themselves, so no margin is left and the
    // band cannot stay.
    SetRepeatMode(j, 0);
    EXPECT_DOUBLE_EQ(j.dSpecifiedWidth, 1900.0);
    EXPECT_EQ(j.nRightMargin, 0);
    EXPECT_EQ(j.bColorBand, 0);

    j = Job();
    j.nMainLength = 1800;
    j.nSubLength = 700;
    j.nRightMargin = 100;
    j.bColorBand = 0;
    // The sizes now come from the two lengths and not from the copies: 1800 mm across leaves 50
    // for the margin, and 700 mm along replaces one copy of 300.
    SetRepeatMode(j, 1);
    EXPECT_EQ(j.nRepeatMode, 1);
    EXPECT_DOUBLE_EQ(j.dSpecifiedLength, 700.0);
    EXPECT_EQ(j.nRightMargin, 50);
    EXPECT_EQ(j.nMainCopyNo, 1); // the other mode's counts stay
}

TEST(DirectionAndPrintMode, Choices)
{
    JobItem j = Job();
    TogglePrintDirection(j);
    EXPECT_EQ(j.nDirection, 1);
    // Any value is accepted as a start: 5 is not 0, so it toggles to 0.
    j.nDirection = 5;
    TogglePrintDirection(j);
    EXPECT_EQ(j.nDirection, 0);

    // The index is the button in the pop-up, the value the stored mode, and the two orders differ:
    // the fifth button, index 4, gives 10.
    const int modes[12] = {0, 1, 2, 9, 10, 11, 6, 7, 8, 3, 4, 5};
    for (int c = 0; c < 12; ++c) {
        ApplyPrintModeChoice(j, c);
        EXPECT_EQ(j.nPrintMode, modes[c]);
    }
    // -1 is a cancelled pop-up, so the 5 set by the last round stays.
    ApplyPrintModeChoice(j, -1);
    EXPECT_EQ(j.nPrintMode, 5);
}

} // namespace
