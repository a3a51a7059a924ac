// The calibration page on its own against the simulated controller: its sub-pages and the
// print-time refusal of the factory pages, its value buttons and key pads, the two SET writes
// and Default, the press-and-hold motions, the calibration table hand-over, the dialogs its
// buttons open, and the feed compensation file load with the sixteen table blocks it sends.
// Pictures of the page with each sub-page in English and Korean.

#include "calib_test_fixture.h"

#include "screens/calibration/calib_table_dlg.h"
#include "screens/calibration/calibration_tab.h"
#include "screens/calibration/feed_compen_value_view_dlg.h"
#include "link/register_map.h"
#include "platform/byte_order.h"
#include "platform/list_box.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/host/program_settings.h"
#include "screens/machine/carriage_rel_dlg.h"
#include "screens/settings/factory_setup_dlg.h"
#include "screens/support/key_pad_typing.h"
#include "text/texts.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/message_dlg.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using namespace calibtest;
namespace pt = platform::test;

// Builds an expected payload: the values as 16-bit words, low byte first, then zeros up to nSize.
// 28000 is 0x6D60 and gives 0x60, 0x6D. nSize must be at least twice the number of values, as the
// loop does not check it.
Bytes Le16(std::initializer_list<int> values, std::size_t nSize)
{
    Bytes b(nSize, 0);
    std::size_t i = 0;
    for (const int v : values) {
        // The casts drop the higher bits, so 0x12345 gives 0x45, 0x23, the same bytes as 0x2345.
        b[i++] = static_cast<BYTE>(v);
        b[i++] = static_cast<BYTE>(v >> 8);
    }
    return b;
}

// Uses the base class with its default, so the link is connected before the page is shown and the
// writes can be read back from the simulated controller.
class CalibrationTabTest : public screentest::PageTest<CalibTest> {
protected:
    CalibrationTabTest()
    {
        // The margins and their limits are in tenths: 17000 appears on the key pad as 1700.0.
        screens.limits.m_nLeftMarginMin = 0;
        screens.limits.m_nLeftMarginMax = 17000;
        screens.limits.m_nTopMarginMin = -10000;
        screens.limits.m_nTopMarginMax = 10000;
        CalibrationTabValues& c = screens.calibration;
        c.m_nCalibPrintFreq = 10000;
        c.m_nCalibFeedSpeed = 100;
        c.m_nCalibTopMargin = 25;
        c.m_nCalibDropSize = 3;
        c.m_nCarrAccelTime = 310;
        c.m_nCarrDecelTime = 320;
        c.m_nFeedAccelTime = 250;
        c.m_nFeedDecelTime = 260;
        // This value is what the page shows under its Left Margin button, as 15.5. The Right
        // Margin button has its own field in the calibration values.
        screens.adjustment.m_nRightMarginApplied = 155;
        MainDialogSettings& s = screens.settings;
        s.m_nPrintFrequency600DPINormal = 28000;
        s.m_nPrintFrequency600DPIInterleave = 18000;
        s.m_nPrintFrequency900DPINormal = 27000;
        s.m_nPrintFrequency900DPIInterleave = 17000;
        s.m_nPrintFrequency18pl600DPINormal = 20000;
        s.m_nFeedingMoveSpeed = 120;
        // Shown last, because the page takes its texts from the values set above. EXPECT is used
        // since the ASSERT macros return from the function and cannot stand in a constructor.
        EXPECT_TRUE(ShowPage(tab, IDD_CALIBRATION_TAB));
    }
    // The next modal dialog is answered with OK; a message dialog's text goes to notices.
    void AnswerOk()
    {
        pt::OnNextModal([this](CDialog& d) {
            // The template is checked before the cast, as this handler also answers dialogs of
            // other classes, for which the cast would be wrong.
            if (d.GetTemplateID() == IDD_MESSAGE_DLG)
                notices.push_back(static_cast<CMessageDlg&>(d).m_strMessage);
            pt::Click(d, IDOK);
        });
    }

    CCalibrationTab tab;
    std::vector<CString> notices;
};

TEST_F(CalibrationTabTest, ShowsEveryValueAndTheUserPage)
{
    struct Shown {
        UINT nID;
        const char* text;
    };
    // clang-format off
    const Shown shown[] = {
        {IDC_CALIB_C_SPEED, "10000"}, {IDC_CALIB_F_SPEED, "100"},     {IDC_CALIB_LEFT_MARGIN, "15.5"},
        {IDC_CALIB_TOP_MARGIN, "2.5"}, {IDC_CALIB_RIGHT_MARGIN, "0"}, {IDC_CALIB_DROP, "3"},
        {1156, "28000"},               {1157, "18000"},               {1158, "27000"},
        {1159, "17000"},               {1160, "120"},                 {1161, "310"},
        {1162, "320"},                 {1163, "250"},                 {1164, "260"},
    };
    // clang-format on
    for (const Shown& s : shown)
        EXPECT_EQ(Text(s.nID), s.text) << s.nID;
    // Three sub-pages, with the user page current and the only visible one when the page first
    // appears.
    EXPECT_EQ(tab.m_ctrlSubTab.GetItemCount(), 3);
    EXPECT_EQ(tab.m_pCurPage, &tab.m_pageUser);
    EXPECT_TRUE(tab.m_pageUser.IsWindowVisible());
    EXPECT_FALSE(tab.m_pageFactory.IsWindowVisible());
    EXPECT_FALSE(tab.m_pageFactory2.IsWindowVisible());
}

TEST_F(CalibrationTabTest, TheFactoryPagesShowUnlessAPrintTabJobRuns)
{
    // The index in this array is the index of the sub-tab, so pages[k] is the page that a click on
    // tab k must bring up.
    CDialog* const pages[] = {&tab.m_pageUser, &tab.m_pageFactory, &tab.m_pageFactory2};
    const char* const names[] = {"calibration_tab_user", "calibration_tab_factory1", "calibration_tab_factory2"};
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        // The captions are set again for the new language before the pictures are taken, or the
        // Korean ones would show English texts.
        tab.ApplyCaptions();
        tab.OnLanguageChanged();
        for (int k = 0; k < 3; ++k) {
            pt::ClickTab(tab, IDC_CALIB_SUB_TAB, k);
            EXPECT_EQ(tab.m_ctrlSubTab.GetCurSel(), k);
            EXPECT_EQ(tab.m_pCurPage, pages[k]);
            // Checks all three pages, not just the chosen one: a page left visible would lie over
            // or under the new one.
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(pages[j]->IsWindowVisible() != FALSE, j == k) << k << " " << j;
            Picture(tab, names[k]);
        }
    }
    g_nLanguage = 0;
    tab.OnLanguageChanged();
    // The loop ended on tab 2, so a switch that rebuilt the tabs and went back to the first would
    // be seen here.
    EXPECT_EQ(tab.m_ctrlSubTab.GetCurSel(), 2) << "a language switch keeps the selection";

    // While the print flag is set, a click on a factory tab must fall back completely: selection,
    // current page and visible page all return to the user page.
    screens.print.m_bPrintRunning = 1;
    for (const int k : {1, 2}) {
        pt::ClickTab(tab, IDC_CALIB_SUB_TAB, k);
        EXPECT_EQ(tab.m_ctrlSubTab.GetCurSel(), 0);
        EXPECT_EQ(tab.m_pCurPage, &tab.m_pageUser);
        EXPECT_TRUE(tab.m_pageUser.IsWindowVisible());
        EXPECT_FALSE(pages[k]->IsWindowVisible());
    }
    screens.print.m_bPrintRunning = 0;
    pt::ClickTab(tab, IDC_CALIB_SUB_TAB, 1);
    // The factory page chosen just before is dropped when the calibration page is activated again,
    // even though no print runs.
    tab.OnTabActivated();
    EXPECT_EQ(tab.m_ctrlSubTab.GetCurSel(), 0) << "selecting the page starts on the user page";
    EXPECT_TRUE(tab.m_pageUser.IsWindowVisible());
}

// The limits are given as stored, so with one decimal they are in tenths. A null unit stands for
// the millimetre text. A null pCalibration marks a value kept outside the calibration values,
// which is checked after the loop.
struct KeyPadCase {
    UINT nID;
    const char* title;
    int nMin;
    int nMax;
    int nDecimals;
    const char* unit;
    const char* typed;
    const char* shown;
    int CalibrationTabValues::*pCalibration; // or the value lives elsewhere
};

const KeyPadCase kKeyPads[] = {
    {IDC_CALIB_C_SPEED, "Carriage Speed", 1000, 30000, 0, "[Hz]", "12000", "12000",
     &CalibrationTabValues::m_nCalibPrintFreq},
    {IDC_CALIB_F_SPEED, "Feed Speed", 10, 300, 0, "[mm/sec]", "250", "250", &CalibrationTabValues::m_nCalibFeedSpeed},
    {IDC_CALIB_LEFT_MARGIN, "Left Margin", 0, 17000, 1, nullptr, "1.5", "1.5", nullptr},
    {IDC_CALIB_TOP_MARGIN, "Top Margin", -10000, 10000, 1, nullptr, "-3.5", "-3.5",
     &CalibrationTabValues::m_nCalibTopMargin},
    {IDC_CALIB_RIGHT_MARGIN, "Right Margin", 0, 2000, 0, nullptr, "1500", "1500",
     &CalibrationTabValues::m_nCalibRightMargin},
    {IDC_CALIB_DROP, "Calibration Drop Size", 1, 3, 0, "", "2", "2", &CalibrationTabValues::m_nCalibDropSize},
    {1158, "Carriage Speed", 1000, 30000, 0, "[Hz]", "21000", "21000", nullptr},
    {1160, "Feed Speed", 10, 300, 0, "[mm/sec]", "90", "90", nullptr},
    {1162, "Carriage - Deceleration Time", 100, 2000, 0, "[ms]", "1999", "1999",
     &CalibrationTabValues::m_nCarrDecelTime},
    {1163, "Feed - Acceleration Time", 100, 2000, 0, "[ms]", "100", "100", &CalibrationTabValues::m_nFeedAccelTime},
};

TEST_F(CalibrationTabTest, EachValueButtonEditsItsValueOnTheKeyPadAndSendsNothing)
{
    // Taken before the first edit and compared after the last, to prove that editing alone sends
    // no request at all.
    const std::size_t nRequests = Trace().size();
    for (const KeyPadCase& c : kKeyPads) {
        SCOPED_TRACE(c.nID);
        // This dialog is never opened. It only holds copies of the pad's fields, because the real
        // pad is gone when the click returns.
        CKeyPadMultiDlg seen;
        pt::OnNextModal([&](CDialog& d) {
            auto& pad = static_cast<CKeyPadMultiDlg&>(d);
            seen.m_strTitle = pad.m_strTitle;
            seen.m_strUnit = pad.m_strUnit;
            seen.m_nDecimals = pad.m_nDecimals;
            // A pad with decimals keeps its limits as doubles and one without as ints. Both are
            // put into the double fields here so that one comparison serves both.
            seen.m_dMin = pad.m_nDecimals ? pad.m_dMin : pad.m_nMin;
            seen.m_dMax = pad.m_nDecimals ? pad.m_dMax : pad.m_nMax;
            screentest::TypeOnKeyPad(d, c.typed);
        });
        pt::Click(tab, c.nID);
        EXPECT_EQ(seen.m_strTitle, c.title);
        EXPECT_EQ(seen.m_strUnit, c.unit ? c.unit : g_strMm[0]);
        EXPECT_EQ(seen.m_nDecimals, c.nDecimals);
        // Brings the limits back to stored units: a pad limit of 1700.0 with one decimal becomes
        // 17000.
        const double dScale = c.nDecimals ? 10.0 : 1.0;
        EXPECT_DOUBLE_EQ(seen.m_dMin * dScale, c.nMin);
        EXPECT_DOUBLE_EQ(seen.m_dMax * dScale, c.nMax);
        EXPECT_EQ(Text(c.nID), c.shown);
        if (c.pCalibration) {
            // Reads the field through the member pointer and formats it as the button does. Typing
            // -3.5 must store -35, which gives "-3.5" again.
            const int nStored = screens.calibration.*c.pCalibration;
            CString strStored;
            if (c.nDecimals)
                strStored.Format("%.1f", nStored / 10.0);
            else
                strStored.Format("%d", nStored);
            EXPECT_EQ(strStored, c.shown);
        }
    }
    // The pad's 1.5 is stored as 15, replacing the 155 from the constructor.
    EXPECT_EQ(screens.adjustment.m_nRightMarginApplied, 15) << "held in tenths";
    // Of the ten edits just one may refresh the print tab, and it must do so once.
    EXPECT_EQ(screens.nPrintTabSpeedShown, 1) << "C-Speed shows the new speed on the print tab too";
    EXPECT_EQ(screens.settings.m_nPrintFrequency900DPINormal, 21000);
    EXPECT_EQ(screens.settings.m_nFeedingMoveSpeed, 90);
    EXPECT_EQ(screens.nSaves, 0);
    EXPECT_EQ(Trace().size(), nRequests);
}

TEST_F(CalibrationTabTest, TheSetButtonsSaveAndWriteTheirBlocks)
{
    struct Case {
        UINT nButton;
        WORD wRegister;
        Bytes expected;
    };
    // Five words fill 10 of 16 bytes and four words 8 of 32. The rest must be sent as zeros, which
    // Le16 adds.
    const Case cases[] = {
        {IDC_CALIB_SET_FREQUENCY, REG_PRINT_FREQUENCY, Le16({28000, 18000, 27000, 17000, 120}, 16)},
        {IDC_CALIB_SET_MOTION, REG_MOTION_ACCEL, Le16({310, 320, 250, 260}, 32)},
    };
    for (const Case& c : cases) {
        const int nSaves = screens.nSaves;
        boxes.texts.clear();
        pt::Click(tab, c.nButton);
        // Compared with a list of one payload, so a block written twice would fail as well.
        EXPECT_EQ(Written(c.wRegister), std::vector<Bytes>{c.expected}) << std::hex << c.wRegister;
        EXPECT_EQ(screens.nSaves, nSaves + 1);
        EXPECT_EQ(boxes.texts, std::vector<CString>{"Write OK"});
    }

    // A value beyond 16 bits keeps its low 16 bits; Default writes its times at once.
    screens.settings.m_nFeedingMoveSpeed = 0x12345;
    // The setting was changed behind the key pad, whose limit of 300 would have refused it. This
    // shows what the write itself does with the high bits.
    pt::Click(tab, IDC_CALIB_SET_FREQUENCY);
    EXPECT_EQ(Written(REG_PRINT_FREQUENCY).back(), (Le16({28000, 18000, 27000, 17000, 0x2345}, 16)));
    boxes.texts.clear();
    pt::Click(tab, IDC_CALIB_MOTION_DEFAULT);
    // The last write counts here, because the Set Motion button has already written this register
    // once in the loop above.
    EXPECT_EQ(Written(REG_MOTION_ACCEL).back(), (Le16({300, 300, 240, 240}, 32)));
    for (const UINT nID : {1161u, 1162u})
        EXPECT_EQ(Text(nID), "300");
    for (const UINT nID : {1163u, 1164u})
        EXPECT_EQ(Text(nID), "240");
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Write OK"});
}

TEST_F(CalibrationTabTest, AnUnansweredSetSaysWriteFailAndKeepsTheSave)
{
    // One plain Set and the Default button, which writes without a separate Set, so both ways to a
    // write are covered.
    for (const auto& [nButton, wRegister] : {std::pair{IDC_CALIB_SET_FREQUENCY, REG_PRINT_FREQUENCY},
                                             std::pair{IDC_CALIB_MOTION_DEFAULT, REG_MOTION_ACCEL}}) {
        // The rule lasts for the send and its six resends and is then used up, so it does not
        // reach the write of the next round.
        AddFault({SimReplyFault::NoReply, wRegister, W, kOneTransaction});
        const int nSaves = screens.nSaves;
        boxes.texts.clear();
        pt::Click(tab, nButton);
        EXPECT_EQ(boxes.texts, std::vector<CString>{"Write Fail"});
        // The count still rises by one: the values are saved whether or not the controller
        // answers.
        EXPECT_EQ(screens.nSaves, nSaves + 1);
    }
}

TEST_F(CalibrationTabTest, TheHoldMotionsWriteTheirDirectionAndWaitForAPendingTransaction)
{
    // A reference, so the checks below see the flag change as the page's handlers run.
    int& bOn = screens.control.m_bManualMotionOn;
    const std::pair<UINT, int> steps[] = {{WM_CALIB_JOG_FORWARD, 1},
                                          {WM_CALIB_JOG_FORWARD_STOP, 0},
                                          {WM_CALIB_JOG_REVERSE, 1},
                                          {WM_CALIB_JOG_REVERSE_STOP, 0}};
    for (const auto& [message, bOnAfter] : steps) {
        // SendMessage returns after the handler has finished, so the flag can be checked straight
        // away.
        tab.SendMessage(message, 0, 0);
        EXPECT_EQ(bOn, bOnAfter) << std::hex << message;
    }
    // The first byte carries the command: 1 for forward, 2 for reverse and 0 for either stop. The
    // whole list is compared, so an extra write between the steps would fail.
    EXPECT_EQ(Written(REG_MANUAL_MOTION), (std::vector<Bytes>{{1, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}}));

    protocol.m_bBusy = 1;
    // Posted, not sent: the motion has to wait for the link, and the test must go on to look at
    // the busy time and then end it.
    tab.PostMessage(WM_CALIB_JOG_REVERSE, 0, 0);
    linktest::RunFor(100);
    EXPECT_EQ(Written(REG_MANUAL_MOTION).size(), 4u) << "nothing while the link is busy";
    protocol.m_bBusy = 0;
    // The waiting motion must go out by itself once the link is free, without a second message,
    // and it brings the number of writes from 4 to 5.
    EXPECT_TRUE(RunUntil([&] { return Written(REG_MANUAL_MOTION).size() == 5; }, 1000));
    EXPECT_EQ(bOn, 1);

    // A stop the controller does not answer leaves the motion counted as running.
    AddFault({SimReplyFault::NoReply, WORD{REG_MANUAL_MOTION}, W, kOneTransaction});
    // The fault swallows the stop and its resends. The flag must stay 1, since nothing has
    // confirmed that the motion ended.
    tab.SendMessage(WM_CALIB_JOG_REVERSE_STOP, 0, 0);
    EXPECT_EQ(bOn, 1);
}

// The calibration table as words: 32 x section + 8 x mode + colour, each its own value.
void FillTable(AdjustmentTabValues& a)
{
    for (int m = 0; m < kAlignDpiModes; ++m)
        for (int c = 0; c < kAlignColours; ++c) {
            // The horizontal words run from 100 to 131 and the bidirectional ones from -132 to
            // -163, so no two are equal. None is 0 or -42 either, the values which the dialog
            // writes later in the test.
            a.m_nHoriApplied[m][c] = 100 + 8 * m + c;
            a.m_nBidirApplied[m][c] = -(132 + 8 * m + c);
        }
}

int WordOf(const AdjustmentTabValues& a, int nWord)
{
    // Word 42 is in section 1; 42 % 32 is 10, so the mode is 10 / 8 = 1 and the colour 42 % 8 = 2.
    // It reads m_nBidirApplied[1][2]. nWord must lie in 0 to 63.
    const int nSection = nWord / 32;
    const int m = nWord % 32 / 8;
    const int c = nWord % 8;
    return nSection == 0 ? a.m_nHoriApplied[m][c] : a.m_nBidirApplied[m][c];
}

TEST_F(CalibrationTabTest, TheCalibrationTableHandsTheEvenWordsOverAndTakesThemBackOnOkOnly)
{
    FillTable(screens.adjustment);
    // A copy of the whole struct, taken before the dialog opens. It serves as the expected state
    // for Cancel and as the starting point for the words after OK.
    const AdjustmentTabValues before = screens.adjustment;

    // The cells the dialog opens with: word 2k and word 32 + 2k.
    std::vector<int> hori, bidir;
    pt::OnNextModal([&](CDialog& d) {
        auto& dlg = static_cast<CCalibTableDlg&>(d);
        // Copied inside the handler, because the dialog object belongs to the page's button code
        // and is gone after the click.
        hori.assign(std::begin(dlg.m_nHoriOffset), std::end(dlg.m_nHoriOffset));
        bidir.assign(std::begin(dlg.m_nBidirOffset), std::end(dlg.m_nBidirOffset));
        dlg.m_nHoriOffset[0] = 7; // dropped by Cancel
        pt::Click(d, IDCANCEL);
    });
    int nSaves = screens.nSaves;
    pt::Click(tab, IDC_CALIB_TABLE);
    for (int k = 0; k < kCalibTableCells; ++k) {
        EXPECT_EQ(hori[k], WordOf(before, 2 * k)) << k;
        EXPECT_EQ(bidir[k], WordOf(before, 32 + 2 * k)) << k;
    }
    EXPECT_EQ(std::memcmp(&screens.adjustment, &before, sizeof before), 0) << "Cancel changes no word";
    // The increment moves the expected count along, so the check after OK starts from the new
    // number.
    EXPECT_EQ(screens.nSaves, ++nSaves) << "saved after Cancel too";

    // Hori. Clear confirmed, one bidirectional cell typed, OK.
    pt::OnNextModal([&](CDialog& d) {
        // Answers the question of Clear and is queued first, because the click on the next line
        // opens that question at once.
        pt::AnswerNextModal(IDOK);
        pt::Click(d, IDC_CALIB_TABLE_HORI_CLEAR);
        pt::OnNextModal([](CDialog& pad) { screentest::TypeOnKeyPad(pad, "-42"); });
        pt::Click(d, kCalibTableBidirButtons[13]);
        pt::Click(d, IDOK);
    });
    // Changed without telling the page, so the button can show 30.0 only if the page renews its
    // texts after OK.
    screens.adjustment.m_nRightMarginApplied = 300;
    pt::Click(tab, IDC_CALIB_TABLE);
    for (int nWord = 0; nWord < 64; ++nWord) {
        // Start from the old word and apply the two changes: even horizontal words become 0, and
        // word 58, the cell behind button 13, becomes -42. All odd words must come back unchanged.
        int nExpected = WordOf(before, nWord);
        if (nWord < 32 && nWord % 2 == 0)
            nExpected = 0;
        if (nWord == 32 + 2 * 13)
            nExpected = -42;
        EXPECT_EQ(WordOf(screens.adjustment, nWord), nExpected) << "word " << nWord;
    }
    EXPECT_EQ(screens.nSaves, ++nSaves);
    EXPECT_EQ(Text(IDC_CALIB_LEFT_MARGIN), "30.0") << "the page's values shown again after OK";
}

TEST_F(CalibrationTabTest, TheSetupButtonsOpenTheirDialogs)
{
    struct Case {
        UINT nButton;
        UINT nDialog;
    };
    const Case cases[] = {
        {IDC_CALIB_FACTORY_SET, IDD_FACTORY_SETUP_DLG},
        {IDC_CALIB_GAP_SET, IDD_HEAD_GAP_SET_DLG},
        {IDC_CALIB_CARRIAGE_RELEASE, IDD_CARRIAGE_REL_DLG},
        {IDC_CALIB_HEAD_UP_DOWN, IDD_HEAD_UP_DN_WAIT_DLG},
        {IDC_CALIB_FEED_COMP_VIEW, IDD_FEED_COMPEN_VALUE_VIEW_DLG},
    };
    for (const Case& c : cases) {
        // Ended directly with EndDialog, so the test does not depend on which buttons the
        // different dialogs have.
        pt::OnNextModal([](CDialog& d) { d.EndDialog(IDCANCEL); });
        // Empties the record of opened dialogs, so that the list read after the click holds the
        // dialogs of this button alone.
        pt::TakeOpenedModals();
        pt::Click(tab, c.nButton);
        EXPECT_EQ(pt::TakeOpenedModals(), std::vector<UINT>{c.nDialog}) << c.nButton;
    }
    pt::TakeOpenedModals();
    // No answer is queued before this click, as no dialog may open.
    pt::Click(tab, IDC_CALIB_HOME_COVER);
    EXPECT_TRUE(pt::TakeOpenedModals().empty()) << "Home Cover has no action";
}

// ---- the feed compensation file ----

std::string FeedFile(int nLines, const std::function<std::string(int)>& value = {}, const char* pszEnd = "\r\n")
{
    std::ostringstream out;
    for (int n = 1; n <= nLines; ++n)
        out << n << ",\t" << (value ? value(n) : std::to_string(n % 2 ? -n : 3 * n)) << pszEnd;
    return out.str();
}

class FeedFileLoadTest : public CalibrationTabTest {
protected:
    FeedFileLoadTest()
    {
        // A pattern without zeros that repeats every 7 bytes. As 7 does not divide 32,
        // neighbouring blocks differ, and an old table sent with blocks in the wrong place is
        // noticed.
        for (int i = 0; i < kFeedCompTableSize; ++i)
            g_abyFeedCompTable[i] = static_cast<BYTE>(0xA0 + i % 7);
        std::memcpy(m_abyBefore, g_abyFeedCompTable, sizeof m_abyBefore);
    }
    // The table is a global and would otherwise carry the pattern, or a loaded file, into the
    // tests that follow.
    ~FeedFileLoadTest() override { std::memset(g_abyFeedCompTable, 0, sizeof g_abyFeedCompTable); }

    // Feed File Load on a file with the text given: chosen, confirmed, its notice answered.
    void Load(const std::string& text, const std::string& name = "feed.txt")
    {
        // The temporary stream closes the file at the end of the statement. The two answers are
        // for the confirmation and for the result; the tests expect just the result's text in
        // notices, as the confirmation is not recorded there.
        std::ofstream(name, std::ios::binary) << text;
        pt::AnswerNextFileDialog(name.c_str());
        AnswerOk();
        AnswerOk();
        pt::Click(tab, IDC_CALIB_FEED_FILE_LOAD);
    }
    // The sixteen block writes the controller saw, each as the 32 bytes it carried.
    std::vector<Bytes> TableBlocks()
    {
        std::vector<Bytes> blocks;
        // Collects by register, 4 apart for each block, and not by time. A block written twice
        // adds an entry, so comparing with BlocksOf also proves that each block was sent once.
        for (int k = 0; k < kFeedCompenBlockCount; ++k)
            for (const Bytes& b : Written(static_cast<WORD>(REG_FEED_COMPEN_TABLE + 4 * k)))
                blocks.push_back(b);
        return blocks;
    }
    std::vector<Bytes> BlocksOf(const BYTE* pTable)
    {
        std::vector<Bytes> blocks;
        blocks.reserve(kFeedCompenBlockCount);
        // Cuts the table into pieces of 32 bytes: block 2 is bytes 64 to 95. pTable must therefore
        // hold the full table.
        for (int k = 0; k < kFeedCompenBlockCount; ++k)
            blocks.emplace_back(pTable + 32 * k, pTable + 32 * k + 32);
        return blocks;
    }

    BYTE m_abyBefore[kFeedCompTableSize];
};

TEST_F(FeedFileLoadTest, AWholeFileReplacesTheTableAndReachesTheControllerByteExact)
{
    // 177 lines, the comma standing alone or with blanks around it, LF line ends, more text after.
    Load(FeedFile(177, {}, "\n") + "178 , 5\nwhatever follows\n");
    // Starts as zeros, which is what the entries without a line in the file must become, although
    // the old table held other bytes there.
    BYTE expected[kFeedCompTableSize] = {};
    for (int n = 1; n <= 177; ++n) {
        const int v = n % 2 ? -n : 3 * n;
        expected[2 * (n - 1)] = static_cast<BYTE>(v);
        expected[2 * (n - 1) + 1] = static_cast<BYTE>(v >> 8);
    }
    EXPECT_EQ(std::memcmp(g_abyFeedCompTable, expected, sizeof expected), 0) << "entries 177 to 255 are 0";
    // The blocks behind the last line of the file are expected as well, so the zeros reach the
    // controller and not just the memory.
    EXPECT_EQ(TableBlocks(), BlocksOf(expected));
    EXPECT_EQ(screens.nSaves, 1);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(notices, std::vector<CString>{g_strLoadOk[0]});
    // Compares the last eight characters, the length of "feed.txt", so a folder in front of the
    // name is allowed.
    EXPECT_TRUE(tab.m_strFeedFilePath.Right(8) == "feed.txt") << tab.m_strFeedFilePath.GetString();
}

TEST_F(FeedFileLoadTest, EachBrokenFileIsRefusedWithItsMessageAndTheOldTableIsSent)
{
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // substr(7) removes the first line, "1,\t-1\r\n", which is seven characters long, so that a
    // broken one can take its place. FeedFile(176) leaves out the last line due, or makes room for
    // one with the wrong index 178.
    const Case cases[] = {
        {"OneLineShort", FeedFile(176), g_strFileErrorLoadFail[0]},
        {"BadNumber", FeedFile(177, [](int n) { return n == 90 ? std::string("x12") : std::to_string(n); }),
         g_strFileErrorLoadFail[0]},
        {"IndexOutOfSequence", "2,\t5\r\n" + FeedFile(177).substr(7), "Load File : Index Error !"},
        {"IndexBeyondTheTable", FeedFile(176) + "178,\t1\r\n", "Load File : Index Error !"},
        {"TrailingTextOnALine", FeedFile(177, [](int n) { return n == 5 ? std::string("12mm") : std::to_string(n); }),
         g_strFileErrorLoadFail[0]},
        {"CommaJoinedToTheValue", "1,-12\r\n" + FeedFile(177).substr(7), g_strFileFormatErrorLoadFail[0]},
        // A separator longer than its buffer: a file error, not a format error.
        {"OverLongSeparator", "1 " + std::string(256, ',') + " -12\r\n" + FeedFile(177).substr(7),
         g_strFileErrorLoadFail[0]},
        {"LongestSeparatorThatFits", "1 " + std::string(255, ',') + " -12\r\n" + FeedFile(177).substr(7),
         g_strFileFormatErrorLoadFail[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        notices.clear();
        // Forgets the writes of the case before, so that TableBlocks returns just the sixteen
        // blocks of this load.
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        Load(c.text);
        EXPECT_EQ(std::memcmp(g_abyFeedCompTable, m_abyBefore, sizeof m_abyBefore), 0);
        // A failed load still sends the table in memory, which leaves the controller with the same
        // bytes as the program.
        EXPECT_EQ(TableBlocks(), BlocksOf(m_abyBefore));
        EXPECT_EQ(boxes.texts, std::vector<CString>{c.message});
        EXPECT_EQ(notices, std::vector<CString>{g_strLoadFail[0]});
    }
    EXPECT_EQ(screens.nSaves, 0);

    // A file gone before the read: its path in the message, and still the old table sent.
    boxes.texts.clear();
    notices.clear();
    Machine([](CSimMachine& m) { m.ClearRequests(); });
    std::ofstream("gone.txt", std::ios::binary) << FeedFile(177);
    pt::AnswerNextFileDialog("gone.txt");
    // Takes the place of the first AnswerOk: it removes the file after it was chosen and then
    // confirms, so the read finds nothing to open.
    pt::OnNextModal([](CDialog& d) {
        std::remove("gone.txt");
        pt::Click(d, IDOK);
    });
    AnswerOk();
    pt::Click(tab, IDC_CALIB_FEED_FILE_LOAD);
    ASSERT_EQ(boxes.texts.size(), 1u);
    // The message starts with the error text and ends the path with the file name. The part
    // between is not compared, as it depends on the folder of the test run.
    EXPECT_TRUE(boxes.texts[0].Find("File Open Error ! (") == 0 && boxes.texts[0].Find("gone.txt)\n\nLoad Fail") > 0)
        << boxes.texts[0].GetString();
    EXPECT_EQ(TableBlocks(), BlocksOf(m_abyBefore));
    EXPECT_EQ(notices, std::vector<CString>{g_strLoadFail[0]});
}

TEST_F(FeedFileLoadTest, ARefusedBlockIsReportedTheOthersAreStillWrittenAndTheLoadFails)
{
    // The blocks are 4 registers apart, so an offset of 8 is block 2. Its one transaction stays
    // unanswered, resends included.
    AddFault({SimReplyFault::NoReply, WORD(REG_FEED_COMPEN_TABLE + 8), W, kOneTransaction});
    Load(FeedFile(177));
    // One message for the one failed block; the loop goes on and adds no message for the others.
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Feed Compensation Data Write Error !"});
    for (int k = 0; k < kFeedCompenBlockCount; ++k)
        EXPECT_FALSE(Written(static_cast<WORD>(REG_FEED_COMPEN_TABLE + 4 * k)).empty()) << "block " << k;
    EXPECT_EQ(notices, std::vector<CString>{g_strLoadFail[0]}) << "a write error is no Load OK";
}

TEST_F(FeedFileLoadTest, CancelOrNoLoadsAndSendsNothing)
{
    std::ofstream("feed.txt", std::ios::binary) << FeedFile(177);
    // Two ways out: the first click ends at the file dialog and the second at the question, which
    // is answered with Cancel. Both must leave the table and the controller alone, unlike a broken
    // file, which sends the old table.
    pt::AnswerNextFileDialog("");
    pt::Click(tab, IDC_CALIB_FEED_FILE_LOAD);
    pt::AnswerNextFileDialog("feed.txt");
    pt::AnswerNextModal(IDCANCEL);
    pt::Click(tab, IDC_CALIB_FEED_FILE_LOAD);
    EXPECT_EQ(std::memcmp(g_abyFeedCompTable, m_abyBefore, sizeof m_abyBefore), 0);
    EXPECT_TRUE(TableBlocks().empty());
}

TEST_F(FeedFileLoadTest, TheViewListsAllEntriesSigned)
{
    // The first and the last of the 256 entries. -12 is stored as F4 FF and must be read back with
    // its sign, not as 65524; the last entry begins at byte 510.
    StoreLE16(g_abyFeedCompTable, static_cast<WORD>(-12));
    StoreLE16(g_abyFeedCompTable + 2 * 255, 345);
    std::vector<CString> lines;
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        pt::OnNextModal([&](CDialog& d) {
            auto& view = static_cast<CFeedCompenValueViewDlg&>(d);
            // Emptied for each language, so the checks after the loop see the lines of the last
            // run, the Korean one.
            lines.clear();
            for (int i = 0; i < view.m_listValue.GetCount(); ++i) {
                CString s;
                view.m_listValue.GetText(i, s);
                lines.push_back(s);
            }
            Picture(d, "feed_compen_value_view");
            pt::Click(d, IDOK);
        });
        pt::Click(tab, IDC_CALIB_FEED_COMP_VIEW);
    }
    g_nLanguage = 0;
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0], "1,    -12");
    EXPECT_EQ(lines[255], "256,    345");
    // Looking at the values uses the table in memory and writes nothing to the controller.
    EXPECT_TRUE(WritesTrace().empty());
}

} // namespace
