// The control page and the alarm log in the running main dialog against the simulated
// controller: what each control-page button opens and writes (it refuses nothing and logs
// nothing), the calibration prints with the readiness check they reach, the calibration table
// it hands over, its value buttons, the language choice over every page, Exit, and the alarm
// record that a new error word appends, listed on the log page.

#include "main_dialog_fixture.h"

#include "app/access_code_keys.h"
#include "screens/shell/language_sel_dlg.h"
#include "calib_print_seen.h"
#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_table_dlg.h"
#include "screens/calibration/feed_calib_dlg.h"
#include "link/register_map.h"
#include "platform/access_code.h"
#include "platform/test_seam.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_info_dlg.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/jobs/job_tab.h"
#include "screens/machine/belt_home_wait_dlg.h"
#include "screens/machine/carriage_rel_dlg.h"
#include "screens/machine/clean_gap_set_wait_dlg.h"
#include "screens/machine/cleaning_wait_dlg.h"
#include "screens/machine/control_tab.h"
#include "screens/machine/error_disp_dlg.h"
#include "screens/machine/log2_tab.h"
#include "screens/machine/manual_feed_dlg.h"
#include "screens/machine/roller_wait_dlg.h"
#include "screens/machine/spiral_wait_dlg.h"
#include "screens/machine/washing_wait_dlg.h"
#include "screens/machine/wiping_wait_dlg.h"
#include "screens/settings/factory_setup_dlg.h"
#include "screens/settings/system_setup_dlg.h"
#include "screens/support/key_pad_typing.h"
#include "support/level_codes.h"
#include "text/texts.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/keypad_password_dlg.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace pt = platform::test;

// These positions go to pt::ClickTab on IDC_MAIN_TAB. Tests that depend on the page check
// m_pActiveTab after the click, so a changed tab order shows up there.
constexpr int kControlTab = 6;
constexpr int kLogTab = 9;

// The tests steer modal dialogs through onModal: a handler returns true once it has dealt with a
// dialog, and false, leaving it untouched, for a template it does not know. What happened is read
// back from opened (template ids in order), boxTexts (message boxes) and the simulator's count of
// register writes.
class ControlTabMainTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        // These values are stored before RunMainDialog starts the console, so the dialog comes up
        // with all three at 0 and not with whatever an earlier run left.
        for (const char* pszName :
             {"Head Cleaning At Power On", "Head Cleaning At Power Down", "Belt Cleanning At Power Down"})
            StoreDword(pszName, 0);
        // RaiseLevel types these codes on the password pad, so no test here can work without them.
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(helmo_test::StoreLevelCodes());
    }
    // The access level of the code typed on the password pad (Ctrl and the Exit button).
    void RaiseLevel(CHelmoDlg& d, const std::string& code, int nLevel)
    {
        // The handler in force is kept and put back at the end, so a test can raise the level at
        // any point without losing its own answers.
        const std::function<bool(CDialog&)> previous = onModal;
        onModal = [code](CDialog& pad) {
            if (pad.GetTemplateID() != IDD_KEYPAD_PASSWORD_DLG)
                return false;
            screentest::TypeOnPasswordPad(pad, code);
            return true;
        };
        pt::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        // Waiting for the level alone is not enough: the main dialog must also be the active modal
        // again, which shows that the pad has gone before the old handler returns. As an EXPECT it
        // lets the restore below run even when the wait fails.
        EXPECT_TRUE(WaitFor([&] { return d.m_nAccessLevel == nLevel && pt::ActiveModal() == &d; }));
        onModal = previous;
    }
    // The control page at operator level 3.
    void ShowControlTab(CHelmoDlg& d)
    {
        RaiseLevel(d, helmo_test::kLevel3Code, 3);
        pt::ClickTab(d, IDC_MAIN_TAB, kControlTab);
    }
    // More answers for the modal dialogs a long test opens.
    void AnswerMore()
    {
        // Each registration passes a dialog on to OnModal, which gives 32 further answers. The
        // button table alone opens 15 dialogs, besides the password pad, so raise the number when
        // a test grows beyond it.
        for (int i = 0; i < 32; ++i)
            pt::OnNextModal([this](CDialog& dlg) { OnModal(dlg); });
    }
};

// Closes the console when the test's checks end early, so the next test starts afresh.
struct CloseAtEnd {
    // Held by reference, so the guard must be declared inside the body that RunMainDialog calls,
    // where the dialog is still alive.
    CHelmoDlg& d;
    // Set to false when the test closes the program by another route, as the Exit button test
    // does; otherwise CloseProgram would be called a second time.
    bool bArmed = true;
    // A failed ASSERT returns from the test body at once, and this destructor still runs on that
    // path. A test that reaches its end closes the console through it as well.
    ~CloseAtEnd()
    {
        if (bArmed)
            d.CloseProgram(0);
    }
};

// One row of the button table. The dialog must be the first one opened after the click, and every
// register listed must gain exactly one write. An empty list means that no register is checked,
// not that the dialog is known to write none.
struct ButtonCase {
    const char* name;
    UINT nButton;
    UINT nDialog;             // the template the button opens
    std::vector<WORD> writes; // registers it writes once each
    // What the operator does in it: nothing (it ends by itself), Cancel, or Home Return once
    // the unit is in place.
    enum class Operator { None, Cancel, HomeReturn } op;
};

// clang-format off
const ButtonCase kButtonCases[] = {
    {"BeltCleaning", IDC_CONTROL_BELT_CLEANING, IDD_WASHING_WAIT_DLG, {REG_WASHING_START}, ButtonCase::Operator::None},
    {"Cleaning", IDC_CONTROL_CLEANING, IDD_CLEANING_WAIT_DLG, {REG_CLEANING_START}, ButtonCase::Operator::None},
    {"Roller", IDC_CONTROL_ROLLER, IDD_ROLLER_WAIT_DLG, {REG_ROLLER_START}, ButtonCase::Operator::None},
    {"Wiping", IDC_CONTROL_WIPING, IDD_WIPING_WAIT_DLG, {REG_WIPING_START}, ButtonCase::Operator::None},
    {"Spiral", IDC_CONTROL_SPIRAL, IDD_SPIRAL_WAIT_DLG, {REG_SPIRAL_START}, ButtonCase::Operator::None},
    {"CleanGapSet", IDC_CONTROL_CLEAN_GAP_SET, IDD_CLEAN_GAP_SET_WAIT_DLG,
     {REG_CLEAN_GAP_SET_START, REG_CLEAN_HOME_RETURN_START}, ButtonCase::Operator::HomeReturn},
    {"BeltHome", IDC_CONTROL_BELT_HOME, IDD_BELT_HOME_WAIT_DLG, {REG_BELT_HOME_START}, ButtonCase::Operator::None},
    {"HeadUpDown", IDC_CONTROL_HEAD_UP_DOWN, IDD_HEAD_UP_DN_WAIT_DLG, {REG_HEAD_UPDOWN_START}, ButtonCase::Operator::None},
    {"CarriageRelease", IDC_CONTROL_CARRIAGE_RELEASE, IDD_CARRIAGE_REL_DLG, {}, ButtonCase::Operator::Cancel},
    {"ManualFeed", IDC_CONTROL_MANUAL_FEED, IDD_MANUAL_FEED_DLG, {}, ButtonCase::Operator::Cancel},
    {"GapSet", IDC_CONTROL_GAP_SET, IDD_HEAD_GAP_SET_DLG, {}, ButtonCase::Operator::Cancel},
    {"SystemSet", IDC_CONTROL_SYSTEM_SET, IDD_SYSTEM_SETUP_DLG, {}, ButtonCase::Operator::Cancel},
    {"HeadInformation", IDC_CONTROL_HEAD_INFORMATION, IDD_HEAD_INFO_DLG, {}, ButtonCase::Operator::Cancel},
    {"FactorySet", IDC_CONTROL_FACTORY_SET, IDD_FACTORY_SETUP_DLG, {}, ButtonCase::Operator::Cancel},
    {"CalibTable", IDC_CONTROL_CALIB_TABLE, IDD_CALIB_TABLE_DLG, {}, ButtonCase::Operator::Cancel},
};
// clang-format on

TEST_F(ControlTabMainTest, EachButtonRunsItsDialogWithoutRefusalOrLogLine)
{
    RunMainDialog([&](CHelmoDlg& d) {
        CloseAtEnd closer{d};
        AnswerMore();
        ShowControlTab(d);
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabControl);
        EXPECT_TRUE(pt::RenderToPng(d.m_tabControl, pt::OutputFolder() + "/control_tab_en.png"));

        d.m_tabShip.m_nSafetySensor = 1;
        // Taken before the loop, so lines logged during start-up or while the level was raised do
        // not count. The same sum is compared once after all the buttons.
        const int nLogLines = CountInLog("Head Cleaning.\n") + CountInLog("Cover Opened\n");
        for (const ButtonCase& c : kButtonCases) {
            SCOPED_TRACE(c.name);
            // Registers may have been written before this case, so the check is on the increase
            // and not on the total. The counts stand in the same order as c.writes, and the loop
            // after the click pairs them by index.
            std::vector<int> before;
            before.reserve(c.writes.size());
            for (const WORD w : c.writes)
                before.push_back(Writes(w));
            // Cleared for each case, so that opened.front() is the dialog of this button and not
            // of the one before.
            opened.clear();
            onModal = [&](CDialog& dlg) {
                // Returning false for Operator::None leaves the dialog to run to its own end.
                // Closing it here could cut the operation short before its register is written.
                if (dlg.GetTemplateID() != c.nDialog || c.op == ButtonCase::Operator::None)
                    return false;
                if (c.op == ButtonCase::Operator::Cancel) {
                    dlg.EndDialog(IDCANCEL);
                } else {
                    // The button is disabled at first, so the click has to wait until the dialog
                    // enables it. This row expects two registers, the gap set start and the home
                    // return start.
                    EXPECT_TRUE(WaitFor([&] { return dlg.GetDlgItem(IDC_CLEAN_GAP_HOME_CHECK)->IsWindowEnabled(); }));
                    pt::Click(dlg, IDC_CLEAN_GAP_HOME_CHECK);
                }
                return true;
            };
            // Cover open with the safety sensor on refuses nothing here, unlike the main buttons.
            d.m_bCoverOpen = c.nButton == IDC_CONTROL_CLEANING ? 1 : 0;
            pt::Click(d.m_tabControl, c.nButton);
            // This must be fatal, because front() on an empty vector is undefined.
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.front(), c.nDialog);
            for (std::size_t i = 0; i < c.writes.size(); ++i)
                EXPECT_EQ(Writes(c.writes[i]), before[i] + 1) << std::hex << c.writes[i];
            // The message after << is evaluated only when the check fails, that is when boxTexts
            // has an entry, so front() is valid there.
            EXPECT_TRUE(boxTexts.empty()) << boxTexts.front();
        }
        EXPECT_EQ(CountInLog("Head Cleaning.\n") + CountInLog("Cover Opened\n"), nLogLines);
        // The handler captures locals of this body by reference, so it is dropped before they go
        // out of scope and before the guard closes the console.
        onModal = {};
    });
}

// The pattern number and the title are what the calibration print dialog must receive from the
// button. The same rows serve both halves of the test, first printed and then refused.
struct AlignPrintCase {
    UINT nButton;
    int nPattern;
    const char* pszTitle;
};
const AlignPrintCase kAlignPrints[] = {
    {IDC_CONTROL_PRIME, 1, "Nozzle Test"},
    {IDC_CONTROL_HORIZONTAL, 3, "Horizontal"},
    {IDC_CONTROL_BIDIRECTIONAL, 7, "Bidirectional"},
    {IDC_CONTROL_BIDIR_INTERLEAVE, 8, "High Speed - Bidirectional"},
    {IDC_CONTROL_HORI_INTERLEAVE, 4, "Horizontal - Interleave"},
};

TEST_F(ControlTabMainTest, TheAlignPrintButtonsRunTheCalibrationPrintsAfterTheReadinessCheck)
{
    constexpr BYTE kCoverOpen = 0x01; // status byte 8
    RunMainDialog([&](CHelmoDlg& d) {
        CloseAtEnd closer{d};
        AnswerMore();
        ShowControlTab(d);
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabControl);
        CalibPrintSeen print;
        onModal = [&](CDialog& dlg) {
            // The feed calibration is cancelled here; any other dialog goes to the recorder, whose
            // title and pattern are compared after the click.
            if (dlg.GetTemplateID() != IDD_FEED_CALIB_DLG)
                return print.Take(dlg);
            dlg.EndDialog(IDCANCEL);
            return true;
        };
        // Feed opens the feed calibration on the applied values, which Cancel keeps; it has no
        // readiness check.
        const auto pressFeed = [&] {
            // 321 is a marker: finding it unchanged after Cancel shows that the dialog wrote
            // nothing back. The helper runs once with the cover closed and once with it open.
            d.m_tabAdjustment.m_nFeedApplied[0] = 321;
            opened.clear();
            pt::Click(d.m_tabControl, IDC_CONTROL_FEED);
            EXPECT_EQ(opened, std::vector<UINT>{IDD_FEED_CALIB_DLG});
            EXPECT_EQ(d.m_tabAdjustment.m_nFeedApplied[0], 321);
        };
        for (const AlignPrintCase& c : kAlignPrints) {
            SCOPED_TRACE(c.pszTitle);
            // Starting from 4 makes the later 0 meaningful, since it can then only come from the
            // button press. In the refused half the same 4 has to survive, which shows that the
            // readiness check comes before the value is changed.
            d.m_tabShip.m_nCalibValue = 4;
            opened.clear();
            pt::Click(d.m_tabControl, c.nButton);
            EXPECT_EQ(opened, std::vector<UINT>{IDD_CALIB_PRINT_DLG});
            EXPECT_EQ(print.strTitle, c.pszTitle);
            EXPECT_EQ(print.nPattern, c.nPattern);
            EXPECT_EQ(d.m_tabShip.m_nCalibValue, 0) << "the 600 dpi normal set";
        }
        pressFeed();

        // With the cover open and the safety sensor on, the prints are refused; Feed is not.
        d.m_tabShip.m_nSafetySensor = 1;
        // The flag is set in the simulated controller and reaches the dialog with a later status
        // block, hence the wait for m_bCoverOpen. OR-ing it in keeps the other machine flags as
        // they were.
        SetStatus([&](SimStatusBlock& b) { b.machineFlags |= kCoverOpen; });
        ASSERT_TRUE(WaitFor([&] { return d.m_bCoverOpen == 1; }));
        for (const AlignPrintCase& c : kAlignPrints) {
            SCOPED_TRACE(c.pszTitle);
            d.m_tabShip.m_nCalibValue = 4;
            boxTexts.clear();
            opened.clear();
            pt::Click(d.m_tabControl, c.nButton);
            EXPECT_EQ(boxTexts, std::vector<CString>{"Cover Opened."});
            // A message box is recorded in opened with template id 0, so a single 0 means that no
            // print dialog followed the refusal.
            EXPECT_EQ(opened, std::vector<UINT>{0}) << "only the message box";
            EXPECT_EQ(d.m_tabShip.m_nCalibValue, 4);
        }
        pressFeed();
        onModal = {};
    });
}

TEST_F(ControlTabMainTest, ThePrimeButtonPrintsThePrimePatternOnTheMachine)
{
    RunMainDialog([&](CHelmoDlg& d) {
        CloseAtEnd closer{d};
        AnswerMore();
        ShowControlTab(d);
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabControl);
        onModal = [&](CDialog& dlg) {
            if (dlg.GetTemplateID() != IDD_CALIB_PRINT_DLG)
                return false;
            // The handler only waits, for up to 30 seconds, until the print dialog asks to end by
            // itself. Cancelling it here would stop the pattern that the rest of the test
            // examines.
            EXPECT_TRUE(WaitFor([&] { return pt::EndRequested(dlg); }, 30000));
            return true;
        };
        const int nStarts = Writes(REG_CALIB_PATTERN_START);
        const int nSetUps = Writes(REG_CALIB_PRINT_PARAMS);
        pt::Click(d.m_tabControl, IDC_CONTROL_PRIME);
        EXPECT_EQ(Writes(REG_CALIB_PRINT_PARAMS), nSetUps + 1);
        EXPECT_EQ(Writes(REG_CALIB_PATTERN_START), nStarts + 1);
        // The loop runs through the recorded requests and keeps overwriting last, so it ends with
        // the data of the latest start write. The bytes are returned as a copy and can be read
        // after WithMachine has finished.
        const std::vector<BYTE> start = sim.WithMachine([](CSimMachine& m) {
            std::vector<BYTE> last;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == REG_CALIB_PATTERN_START)
                    last = r.data;
            return last;
        });
        ASSERT_FALSE(start.empty());
        EXPECT_EQ(start[0], 1) << "the prime pattern";
        // The pattern job reached the controller whole, the eight heads of its one pass.
        const auto stats
            = [&] { return sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats(); }); };
        // The job data may still be arriving when the dialog has closed, so its end is awaited for
        // up to 10 seconds. Each call of stats() takes a new reading, and the empty test must come
        // before jobs[0].
        EXPECT_TRUE(WaitFor([&] { return !stats().jobs.empty() && stats().jobs[0].ended; }, 10000));
        // The job and pass counts are fatal checks because the lines after them index into these
        // vectors.
        ASSERT_EQ(stats().jobs.size(), 1u);
        EXPECT_EQ(stats().jobs[0].Register('Q'), 522u);
        EXPECT_TRUE(stats().jobs[0].ended);
        EXPECT_EQ(stats().jobs[0].error, "");
        ASSERT_EQ(stats().jobs[0].bandPasses.size(), 1u);
        EXPECT_EQ(stats().jobs[0].bandPasses[0].heads.size(), 8u);
        EXPECT_TRUE(boxTexts.empty()) << boxTexts.front();
        onModal = {};
    });
}

TEST_F(ControlTabMainTest, TheCalibrationTableTakesItsEditedCellsOnlyWithOk)
{
    RunMainDialog([&](CHelmoDlg& d) {
        CloseAtEnd closer{d};
        AnswerMore();
        ShowControlTab(d);
        // References to the applied arrays, not copies, so the checks below see what the dialog
        // hands over.
        auto& hori = d.m_tabAdjustment.m_nHoriApplied;
        auto& bidir = d.m_tabAdjustment.m_nBidirApplied;
        // Three different starting values: the first horizontal cell, an odd word the table leaves
        // out, and the last bidirectional cell.
        hori[0][0] = 3;
        hori[0][1] = 5;
        bidir[3][6] = 2;
        UINT nEnd = IDCANCEL;
        const char* pszTyped = "";
        // One handler serves both levels of dialog. A click on a table cell opens the keypad while
        // the table is still being handled, so this function is entered again, and pszTyped must
        // be set before each such click. nEnd is captured by reference and decides whether the
        // table closes with Cancel or OK.
        onModal = [&](CDialog& dlg) {
            if (dlg.GetTemplateID() == IDD_KEYPAD_MULTI_DLG) {
                screentest::TypeOnKeyPad(dlg, pszTyped);
                return true;
            }
            if (dlg.GetTemplateID() != IDD_CALIB_TABLE_DLG)
                return false;
            // This holds on both openings. The 9 typed the first time was dropped by Cancel, so
            // the second table starts from 3 again.
            EXPECT_EQ(Text(dlg, kCalibTableHoriButtons[0]), "3");
            pszTyped = "9";
            pt::Click(dlg, kCalibTableHoriButtons[0]);
            pszTyped = "-4";
            pt::Click(dlg, kCalibTableBidirButtons[kCalibTableCells - 1]);
            pt::Click(dlg, nEnd);
            return true;
        };
        // The first run types 9 and -4 and cancels, leaving 3 and 2. The second types the same and
        // ends with OK, giving 9 and -4.
        pt::Click(d.m_tabControl, IDC_CONTROL_CALIB_TABLE);
        EXPECT_EQ(hori[0][0], 3);
        EXPECT_EQ(bidir[3][6], 2);
        nEnd = IDOK;
        pt::Click(d.m_tabControl, IDC_CONTROL_CALIB_TABLE);
        EXPECT_EQ(hori[0][0], 9);
        EXPECT_EQ(bidir[3][6], -4) << "the last bidirectional cell is LK at 900 dpi interleaved";
        EXPECT_EQ(hori[0][1], 5) << "the odd words are not in the table";
        EXPECT_TRUE(boxTexts.empty());
        onModal = {};
    });
}

TEST_F(ControlTabMainTest, TheValueButtonsLanguageAndExit)
{
    // Stored before the console starts, so the first captions can be checked against them: 10000
    // appears as "10000" and the margin 0 as "0.0".
    StoreDword("CALIB Print Freq", 10000);
    StoreDword("CALIB Left Margin", 0);
    bool bAskedToExit = false;
    RunMainDialog([&](CHelmoDlg& d) {
        CloseAtEnd closer{d};
        AnswerMore();
        ShowControlTab(d);
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabControl);
        EXPECT_EQ(Text(d.m_tabControl, IDC_CONTROL_C_SPEED), "10000");
        EXPECT_EQ(Text(d.m_tabControl, IDC_CONTROL_LEFT_MARGIN), "0.0");

        onModal = [&](CDialog& dlg) {
            if (dlg.GetTemplateID() != IDD_KEYPAD_MULTI_DLG)
                return false;
            auto& pad = static_cast<CKeyPadMultiDlg&>(dlg);
            // Both buttons open the same keypad template, and the number of decimals tells them
            // apart: none for the speed, which gets 12000, otherwise the margin, which gets 15.5.
            screentest::TypeOnKeyPad(dlg, pad.m_nDecimals == 0 ? "12000" : "15.5");
            return true;
        };
        pt::Click(d.m_tabControl, IDC_CONTROL_C_SPEED);
        pt::Click(d.m_tabControl, IDC_CONTROL_LEFT_MARGIN);
        EXPECT_EQ(d.m_tabCalibration.m_nCalibPrintFreq, 12000);
        EXPECT_EQ(Text(d.m_tabControl, IDC_CONTROL_C_SPEED), "12000");
        EXPECT_EQ(Text(d.m_tabCalibration, IDC_CALIB_C_SPEED), "12000") << "the calibration page's handler ran";
        EXPECT_EQ(Text(d.m_tabPrint.m_rtlPageC1A, IDC_RTL_C_SPEED), "12000") << "and the print tab shows it";
        // The margin is held as a whole number of tenths: 15.5 typed becomes 155, and the button
        // shows it as "15.5" again.
        EXPECT_EQ(d.m_tabAdjustment.m_nRightMarginApplied, 155);
        EXPECT_EQ(Text(d.m_tabControl, IDC_CONTROL_LEFT_MARGIN), "15.5");

        // The same language again changes nothing; Korean re-captions every page.
        UINT nChoice = IDC_LANGUAGE_ENGLISH;
        onModal = [&](CDialog& dlg) {
            if (dlg.GetTemplateID() != IDD_LANGUAGE_SEL_DLG)
                return false;
            pt::Click(dlg, nChoice);
            pt::Click(dlg, IDOK);
            return true;
        };
        pt::Click(d.m_tabControl, IDC_CONTROL_LANGUAGE);
        // g_nLanguage is also the index into the text tables: entry 0 is the English caption and
        // entry 1 the Korean one.
        EXPECT_EQ(g_nLanguage, 0);
        EXPECT_EQ(Text(d.m_tabControl, 1554), g_strControl_2[0]);
        nChoice = IDC_LANGUAGE_KOREAN;
        pt::Click(d.m_tabControl, IDC_CONTROL_LANGUAGE);
        EXPECT_EQ(g_nLanguage, 1);
        struct Shown {
            CWnd* pPage;
            UINT nID;
            const char* const* pszTable;
        };
        // A sample of controls from the control, settings and job pages and the main dialog
        // itself, each with the table its caption comes from.
        const Shown shown[] = {
            {&d.m_tabControl, 1554, g_strControl_2},    {&d.m_tabControl, IDC_CONTROL_CLEANING, g_strCleaning},
            {&d.m_tabControl, 1396, g_strLeftMargin},   {&d.m_tabSetting, 1649, g_strLoadFile},
            {&d.m_tabJob, IDC_JOB_PRINT, g_strPrint_2}, {&d, 1384, g_strRun},
        };
        for (const Shown& s : shown)
            EXPECT_EQ(Text(*s.pPage, s.nID), s.pszTable[1]) << s.nID;
        EXPECT_EQ(Text(d.m_tabControl, IDC_CONTROL_C_SPEED), "12000") << "the values shown again";
        EXPECT_TRUE(pt::RenderToPng(d.m_tabControl, pt::OutputFolder() + "/control_tab_ko.png"));

        onModal = [&](CDialog& dlg) {
            if (dlg.GetTemplateID() != IDD_MESSAGE_DLG)
                return false;
            bAskedToExit = true;
            pt::Click(dlg, IDOK);
            return true;
        };
        // The guard is disarmed before the click, because Exit closes the program itself once the
        // question is answered with OK.
        closer.bArmed = false;
        pt::Click(d.m_tabControl, IDC_CONTROL_EXIT);
    });
    // Checked after RunMainDialog has returned, which is why the flag lives outside the body. It
    // shows that Exit asked first and did not just close.
    EXPECT_TRUE(bAskedToExit);
    // The language is a global that outlives the dialog, so it is set back to English for later
    // tests in the same process.
    g_nLanguage = 0;
}

TEST_F(ControlTabMainTest, ANewErrorWordAppendsOneRecordThatTheLogPageLists)
{
    const std::string logFolder = sandbox.driveD() + "/PX-7362/LOG";
    // The folder is created before the console starts, so the log file has a place to be written.
    std::filesystem::create_directories(logFolder);
    const std::string logPath = logFolder + "/Error.log";
    // Opened in binary mode because the records are raw bytes, which text mode could alter on
    // Windows.
    const auto readLog = [&] {
        std::ifstream in(logPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Reads the error word of a record as eight little-endian bytes. Records are 48 bytes long
    // with the word at offset 16, so record 1 has it at 48 + 16 = 64 to 71. The cast to unsigned
    // char keeps bytes from 0x80 up from being sign-extended. The caller must have checked the
    // file size first.
    const auto word = [](const std::string& file, int nRecord) {
        unsigned long long w = 0;
        for (int i = 7; i >= 0; --i)
            w = (w << 8) | static_cast<unsigned char>(file[48 * nRecord + 16 + i]);
        return w;
    };
    int nDisplays = 0;
    RunMainDialog([&](CHelmoDlg& d) {
        CloseAtEnd closer{d};
        AnswerMore();
        onModal = [&](CDialog& dlg) {
            if (dlg.GetTemplateID() != IDD_ERROR_DISP_DLG)
                return false;
            ++nDisplays;
            pt::Click(dlg, IDCANCEL); // the word stays as it is
            return true;
        };
        // The second argument is the total number of error dialogs expected so far, not the
        // increase. Passing the same total again, as for the word 0, states that no dialog opened.
        const auto showWord = [&](ULONGLONG ullWord, int nDisplaysAfter) {
            SetStatus([&](SimStatusBlock& b) { b.errorWord = ullWord; });
            EXPECT_TRUE(WaitFor([&] { return d.m_ErrorWord == ullWord && nDisplays == nDisplaysAfter; }));
            // Some more status blocks with the same word.
            const auto polls = [&] {
                return sim.WithMachine([](CSimMachine& m) {
                    int n = 0;
                    for (const SimRequest& r : m.Requests())
                        n += r.command == sim::kCmdStatus;
                    return n;
                });
            };
            // Waits for at least seven more status requests, so that a record appended on every
            // poll would show in the file size.
            const int nPolls = polls();
            EXPECT_TRUE(WaitFor([&] { return polls() > nPolls + 6; }));
        };
        showWord((1ULL << 2) | (1ULL << 16), 1);
        const std::string first = readLog();
        ASSERT_EQ(first.size(), 48u) << "one record for the word however long it stays";
        EXPECT_EQ(word(first, 0), (1ULL << 2) | (1ULL << 16));
        SYSTEMTIME now;
        GetLocalTime(&now);
        // The first two bytes hold the year, low byte first.
        EXPECT_EQ(static_cast<unsigned char>(first[0]) | (static_cast<unsigned char>(first[1]) << 8), now.wYear);
        EXPECT_EQ(first.substr(24), std::string(24, '\0'));

        // Bit 5 is new and adds a record, 0 adds neither record nor dialog, and bit 5 after 0
        // counts as new again. With the first word that makes three records, 144 bytes, and three
        // dialogs.
        showWord(1ULL << 5, 2);
        showWord(0, 2);
        showWord(1ULL << 5, 3);
        const std::string file = readLog();
        ASSERT_EQ(file.size(), 3u * 48);
        EXPECT_EQ(word(file, 1), 1ULL << 5);
        EXPECT_EQ(word(file, 2), 1ULL << 5);
        onModal = {};

        // The test's own handler has been cleared by now, so RaiseLevel saves and restores an
        // empty one.
        RaiseLevel(d, helmo_test::kLevel1Code, 1);
        pt::ClickTab(d, IDC_MAIN_TAB, kLogTab);
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabLog2);
        // The list follows the file order, with row 0 the first record. Its word has bits 2 and 16
        // set, 0x4 + 0x10000 = 0x10004, shown as 16 hex digits in groups of four. A word with
        // several bits lists their texts one after another, each ending in a space.
        ASSERT_EQ(d.m_tabLog2.m_listLog.GetItemCount(), 3);
        EXPECT_EQ(d.m_tabLog2.m_listLog.GetItemText(0, 3), "0x0000_0000_0001_0004");
        EXPECT_EQ(d.m_tabLog2.m_listLog.GetItemText(0, 4), "Cover Open. Media End. ");
        EXPECT_EQ(d.m_tabLog2.m_listLog.GetItemText(2, 4), "Waste Ink. ");
    });
}

} // namespace
