// The image shift and the main ink tank notice against the simulator.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "platform/static_ctrl.h"
#include "print/engine/print_screens.h"
#include "screens/head/image_shift_dlg.h"
#include "screens/head/image_shift_set_wait_dlg.h"
#include "screens/machine/main_ink_tank_empty_dlg.h"
#include "support/dialog_text.h"

#include <gtest/gtest.h>

namespace {

using Payloads = std::vector<std::vector<BYTE>>;
using helmo_test::Text;

class ImageShiftTest : public headtest::HeadScreenTest {
protected:
    // Margins are held in tenths of the unit shown, so the upper limit of 17000 appears as 1700.0.
    ImageShiftTest()
    {
        screen.limits.m_nLeftMarginMin = 0;
        screen.limits.m_nLeftMarginMax = 17000;
    }
};

TEST_F(ImageShiftTest, ArrowsStopAtTheLimitsAndSetWritesMarginAndFeed)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        // The dialog takes its starting margin from the print settings, so this has to be set
        // before it opens. Starting at the maximum makes the first click on 1005 a step beyond the
        // limit.
        screen.print.m_nRtlLeftMargin = 17000;
        CImageShiftDlg dlg;
        Run(dlg, [&](CDialog& d) {
            headtest::PictureInLanguage(d, "image_shift");
            EXPECT_EQ(Text(d, 1167), "1700.0");
            platform::test::Click(d, 1005); // "←" at the maximum
            EXPECT_EQ(dlg.m_nLeftMargin, 17000);
            // The feed starts at 0, so 1000 clicks bring it to -1000 and the last one must change
            // nothing.
            for (int i = 0; i < 1001; ++i)
                platform::test::Click(d, 1008); // "↓" down to -1000 and once more
            EXPECT_EQ(dlg.m_nFeed, -1000);
            // One step back up gives -999, shown as -99.9, which also proves that the feed is not
            // stuck at its limit.
            platform::test::Click(d, 1007);
            EXPECT_EQ(Text(d, 1010), "-99.9");
            platform::test::OnNextModal(
                [&](CDialog& wait) { headtest::PictureInLanguage(wait, "image_shift_set_wait"); });
            platform::test::Click(d, 1003);
            platform::test::Click(d, 1004);
        });
    }
    // Both values go out low byte first: 17000 is 0x4268 and gives 0x68, 0x42, and -999 is 0xFC19
    // in two's complement and gives 0x19, 0xFC. There are two equal payloads, one for each
    // language.
    EXPECT_EQ(Written(REG_IMAGE_SHIFT), (Payloads(2, {0x68, 0x42, 0x19, 0xFC, 0, 0, 0, 0})));
    EXPECT_EQ(screen.print.m_nRtlLeftMargin, 17000);
    EXPECT_EQ(screen.nPrintTabMarginShown, 2);
}

TEST_F(ImageShiftTest, AWrittenMarginBecomesThePrintTabsAndAFailedOneDoesNot)
{
    screen.print.m_nRtlLeftMargin = 0;
    CImageShiftDlg dlg;
    Run(dlg, [&](CDialog& d) {
        platform::test::Click(d, 1006); // "→" at the minimum
        EXPECT_EQ(dlg.m_nLeftMargin, 0);
        platform::test::Click(d, 1005);
        platform::test::Click(d, 1008);
        // Pressing 1003 opens the wait dialog inside the click. The empty script lets it run to
        // its own end, so the margins can be checked straight afterwards.
        platform::test::OnNextModal([](CDialog&) {});
        platform::test::Click(d, 1003);
        EXPECT_EQ(screen.print.m_nRtlLeftMargin, 1);
        EXPECT_EQ(dlg.m_nLeftMarginSet, 1);
        // Moves the dialog's margin on to 2. The failed write that follows must leave both
        // m_nLeftMarginSet and the print setting at 1, the last value the controller accepted.
        platform::test::Click(d, 1005);
        AddFault({SimReplyFault::NoReply, REG_IMAGE_SHIFT, std::nullopt, headtest::kOneTransaction});
        platform::test::OnNextModal([](CDialog&) {});
        platform::test::Click(d, 1003);
        EXPECT_EQ(dlg.m_nLeftMarginSet, 1);
        platform::test::Click(d, 1004);
    });
    EXPECT_EQ(screen.print.m_nRtlLeftMargin, 1) << "a failed write leaves the print tab's margin";
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Write Fail"});
    // Only the first payload is compared, since frames of the failed write come after it. Margin 1
    // is 1, 0 and feed -1 is 0xFF, 0xFF.
    EXPECT_EQ(Written(REG_IMAGE_SHIFT).front(), (std::vector<BYTE>{1, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
}

class MainInkTankTest : public headtest::HeadScreenTest {
protected:
    // Returns the picture now on a lamp, null while it shows none. The cast holds only for ids
    // that belong to static picture controls.
    static HBITMAP Lamp(CDialog& d, UINT nID)
    {
        return static_cast<CStatic*>(d.GetDlgItem(static_cast<int>(nID)))->GetBitmap();
    }
};

TEST_F(MainInkTankTest, EmptyTanksShowTheirLampsUntilEveryTankIsRefilled)
{
    screen.ship.m_nKindOfInk = 1;
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        // 0x89 is binary 1000 1001, so bits 0, 3 and 7 are set. They light lamps 1125, 1588 and
        // 1133; the others must stay dark.
        SetRegister(REG_MAIN_INK_TANK_STATUS, {0x89, 0, 0, 0});
        CMainInkTankEmptyDlg dlg;
        const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
            ASSERT_TRUE(helmo_test::RunUntil([&] { return Lamp(d, 1125) != nullptr; }));
            EXPECT_NE(Lamp(d, 1133), nullptr); // C, bit 7
            EXPECT_NE(Lamp(d, 1588), nullptr); // V, bit 3
            EXPECT_EQ(Lamp(d, 1587), nullptr); // K, bit 1: never set
            EXPECT_EQ(Lamp(d, 1132), nullptr);
            headtest::PictureInLanguage(d, "main_ink_tank_empty");
            SetRegister(REG_MAIN_INK_TANK_STATUS, {0x01, 0, 0, 0});
            const int nReads = Reads(REG_MAIN_INK_TANK_STATUS);
            // Waits for two more reads and not just one, so the reply with the changed status has
            // had time to reach the lamps before they are checked.
            ASSERT_TRUE(helmo_test::RunUntil([&] { return Reads(REG_MAIN_INK_TANK_STATUS) > nReads + 1; }));
            EXPECT_NE(Lamp(d, 1133), nullptr) << "a lamp once shown stays";
            // No button is pressed: the notice closes with IDOK by itself once the status is zero.
            // While bit 0 was still set it had to stay open.
            SetRegister(REG_MAIN_INK_TANK_STATUS, {0, 0, 0, 0});
        });
        EXPECT_EQ(nResult, IDOK);
    }
}

TEST_F(MainInkTankTest, TheNoticeLoadsAllTwentyTwoLampBitmaps)
{
    // With no tank empty the notice closes on its own, so the callback needs no click. The bitmaps
    // are counted inside the loop, while the dialog is still open.
    SetRegister(REG_MAIN_INK_TANK_STATUS, {0, 0, 0, 0});
    CMainInkTankEmptyDlg dlg;
    int nLoaded = 0;
    Run(dlg, [&](CDialog&) {
        for (HBITMAP hBitmap : dlg.m_hBmpLamps)
            nLoaded += hBitmap != nullptr;
    });
    EXPECT_EQ(nLoaded, CMainInkTankEmptyDlg::kLampBitmaps);
    EXPECT_EQ(CMainInkTankEmptyDlg::kLampBitmaps, 22);
}

TEST_F(MainInkTankTest, OkDisablesItselfAndClosesAtTheNextTick)
{
    // One tank stays empty throughout, so a refill cannot close the notice and the IDOK must come
    // from the button.
    SetRegister(REG_MAIN_INK_TANK_STATUS, {0x01, 0, 0, 0});
    CMainInkTankEmptyDlg dlg;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      // The click waits until m_nStep has reached 1. Straight after it the button
                      // is off but no close has been asked for yet, so that has to follow on a
                      // later tick.
                      ASSERT_TRUE(helmo_test::RunUntil([&] { return dlg.m_nStep == 1; }));
                      platform::test::Click(d, IDOK);
                      EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
                      EXPECT_FALSE(platform::test::EndRequested(dlg));
                  }),
              IDOK);
}

} // namespace
