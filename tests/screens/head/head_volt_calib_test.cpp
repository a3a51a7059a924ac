// The head voltage calibration dialog against the simulated controller: the start block, its
// test-point text, one end block however often OK is pressed, and a refused start or end.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "screens/head/head_volt_calib_dlg.h"

namespace {

using namespace headtest;

// Four words, low byte first: 1, 0x2EE0 which is 12000, 0x1770 which is 6000, and 0. The two
// middle ones match the 12.0 and 6.0 volts in the dialog's text.
const Bytes kStart{1, 0, 0xE0, 0x2E, 0x70, 0x17, 0, 0};
// Round brackets matter here: this is eight zero bytes, while braces would make a vector of the
// two bytes 8 and 0.
const Bytes kEnd(8, 0);

TEST_F(HeadScreenTest, TheVoltagesAreHeldUntilOkReleasesThemOnce)
{
    CHeadVoltCalibDlg dlg;
    bool bOkAtFirst = true;
    CString strText, strCaption;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        bOkAtFirst = IsEnabled(d, IDOK);
        d.GetWindowText(strCaption);
        strText = TextOf(d, IDC_HEAD_VOLT_CALIB_TEXT);
        // OK is off when the dialog opens and comes on once the start has been taken, so a click
        // before this wait would do nothing.
        linktest::RunUntil([&] { return IsEnabled(d, IDOK); });
        platform::test::Click(d, IDOK);
        platform::test::Click(d, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_FALSE(bOkAtFirst);
    EXPECT_EQ(strCaption, "Head Voltage Calibration");
    EXPECT_EQ(strText,
              "\r\n - VH2 : 12.0[V] (TP1, TP4) \r\n - VH1A : 6.0[V] (TP2, TP5) \r\n - VH1B : 6.0[V] (TP3, TP6)");
    EXPECT_EQ(Written(REG_HEAD_VOLT_CALIB), (std::vector<Bytes>{kStart, kEnd})) << "the second press found OK disabled";
}

TEST_F(HeadScreenTest, ARefusedStartIsSentAgainAndARefusedEndLeavesOkToPressAgain)
{
    // Frames of one refused transaction and of the one accepted after it.
    constexpr int kRefusedThenTaken = kOneTransaction + 1;
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_VOLT_CALIB}, W, kOneTransaction});
    CHeadVoltCalibDlg dlg;
    bool bOpenAfterRefusedEnd = false;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        linktest::RunUntil([&] { return Writes(REG_HEAD_VOLT_CALIB) == kRefusedThenTaken; });
        // Set only after all eight start frames have arrived. Added earlier, it would hit the
        // start block again and not the end block.
        AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_VOLT_CALIB}, W, kOneTransaction});
        linktest::RunUntil([&] { return IsEnabled(d, IDOK); });
        platform::test::Click(d, IDOK);
        // Eight start frames and seven unanswered end frames make 15. The count alone is not
        // enough, as OK must also be enabled again before the next click can work.
        linktest::RunUntil(
            [&] { return Writes(REG_HEAD_VOLT_CALIB) == kRefusedThenTaken + kOneTransaction && IsEnabled(d, IDOK); });
        bOpenAfterRefusedEnd = !platform::test::EndRequested(d);
        platform::test::Click(d, IDOK);
    });
    EXPECT_TRUE(bOpenAfterRefusedEnd);
    EXPECT_EQ(nResult, IDOK);
    const std::vector<Bytes> written = Written(REG_HEAD_VOLT_CALIB);
    // Two rounds of eight frames give 16. Index 7 is therefore the accepted start and index 8 the
    // first end frame, which the checks below use to prove that the two blocks never mix.
    ASSERT_EQ(written.size(), std::size_t{2 * kRefusedThenTaken});
    EXPECT_EQ(written.front(), kStart);
    EXPECT_EQ(written[kRefusedThenTaken - 1], kStart);
    EXPECT_EQ(written[kRefusedThenTaken], kEnd);
    EXPECT_EQ(written.back(), kEnd);
}

} // namespace
