// The factory settings page against the simulated controller: Apply's register sequence and
// each way it fails, the metric and inch texts and key pads, the edit copies, the page's
// files, the feed compensation test print and the print frequencies, and its pictures.

#include "screens/support/link_dialog_test.h"

#include "input_test.h"

#include "link/register_map.h"
#include "platform/byte_order.h"
#include "platform/test_seam.h"
#include "screens/host/program_settings.h"
#include "screens/head/head_info_dlg.h"
#include "screens/head/head_waveform_dlg.h"
#include "screens/machine/clean_gap_set_wait_dlg.h"
#include "screens/machine/total_print_time_clr_wait_dlg.h"
#include "screens/settings/ship_apply_wait_dlg.h"
#include "screens/settings/ship_tab.h"
#include "screens/support/page_test.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/message_dlg.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace pt = platform::test;
using linktest::Request;

// Runs the page through its buttons, with the key pads, choice dialogs and notices answered by
// handlers queued before the click. Values go from the applied settings in screens and host into
// the page's edit copies when it is shown, and back on Apply, which then sends them to the
// simulated controller. The tests compare the recorded requests with one expected sequence,
// ApplyTrace, and check that other actions leave the applied values or the controller alone.
// Lengths are kept in metric units whatever the display shows, so the inch tests also check the
// conversion and its rounding.
constexpr UINT IDC_PRINT_ORIGIN = 1193;
constexpr UINT IDC_HEAD_GAP_REFERENCE = 1196;
constexpr UINT IDC_BELT_LENGTH = 1199;
constexpr UINT IDC_RESET = 1215;
constexpr UINT IDC_TOTAL_PRINTED_LENGTH = 1616;
constexpr UINT IDC_TOTAL_PRINTED_TIME = 1617;
constexpr UINT IDC_COLLISION_SENSOR = 1648;
constexpr UINT IDC_LOAD_FILE_PATH = 1650;
constexpr UINT IDC_SERIAL_NO = 1687;
constexpr UINT IDC_PURGING_TIME = 1688;
constexpr UINT IDC_LOAD_FEED_TABLE = 1695;
constexpr UINT IDC_SAVE_FEED_TABLE = 1696;
constexpr UINT IDC_LOAD_MANAGEMENT = 1697;
constexpr UINT IDC_SAVE_MANAGEMENT = 1698;
constexpr UINT IDC_REVERT = 1699;
constexpr UINT IDC_APPLY = 1700;
constexpr UINT IDC_MAX_DROP = 1702;
constexpr UINT IDC_COMP_RETRY = 1705;
constexpr UINT IDC_COMPENSATION_VIEW = 1845;
constexpr UINT IDC_PRINT_ORIGIN_UNIT = 1831;

// Sets the applied values before the page is first shown, because showing it fills the edit
// copies. Several texts expected later follow from them: an origin of 200 reads "20.0" and a
// purging time of 1500 reads "1".
class ShipTabTest : public screentest::PageTest<screentest::LinkDialogTest> {
protected:
    ShipTabTest()
    {
        g_nUnitSystem = 0;
        ShipTabValues& s = screens.ship;
        s.m_strPrinterSerialNo = "SN-1";
        s.m_nPrintOrigin = 200;
        s.m_nPurgingTime = 1500;
        s.m_nHeaterOffTime = 5;
        s.m_nHeadGapReference = 100;
        s.m_nBeltLength = 1234567;
        s.m_nColorVibrationFreq = 25;
        s.m_nStartWeepingNumber = 400;
        host.ship.m_nHeadGap0Reference = 300;
        // The table is a global and would otherwise keep what an earlier test applied.
        std::memset(g_abyFeedCompTable, 0, sizeof g_abyFeedCompTable);
        EXPECT_TRUE(ShowPage(page, IDD_SHIP_TAB));
        page.OnTabActivated();
        ConnectLink();
    }
    // The inch tests change this global and leave it to the destructor to reset.
    ~ShipTabTest() override { g_nUnitSystem = 0; }

    // Returns what the link host was given for a control of another page. The parameter hides the
    // fixture's member of the same name.
    CString PageText(LinkPage page, int nID) { return host.texts[{page, nID}]; }
    void AnswerNotice()
    {
        pt::OnNextModal([this](CDialog& d) {
            notices.push_back(static_cast<CMessageDlg&>(d).m_strMessage);
            pt::Click(d, IDOK);
        });
    }
    // Queues the wait dialog first and the notice second, as Apply opens them.
    void Apply()
    {
        pt::OnNextModal([](CDialog&) {});
        AnswerNotice();
        pt::Click(page, IDC_APPLY);
    }
    // The next key pad: what it shows is kept in shown, then strTyped (or nothing) and OK or
    // Cancel.
    void OnNextKeyPad(CString* pShown, const std::string& strTyped, bool bOk = true)
    {
        // Captures by value because the handler runs after this function has returned; strTyped
        // would be gone by then. The target of pShown has to live until the click is over.
        pt::OnNextModal([=](CDialog& d) {
            // Leaves the handler before the cast below if some other dialog has opened.
            ASSERT_EQ(d.GetTemplateID(), IDD_KEYPAD_MULTI_DLG);
            // Read before a key is pressed, so it is the value the pad opened with.
            if (pShown)
                *pShown = static_cast<CKeyPadMultiDlg&>(d).m_strCurrent;
            if (!strTyped.empty()) {
                // Clears the value first, so the typed characters replace it instead of being
                // added to it. An empty strTyped confirms or cancels the value as it is.
                inputtest::PressPadKey(d, "CLR");
                for (char c : strTyped)
                    inputtest::PressPadKey(d, std::string(1, c).c_str());
            }
            inputtest::PressPadKey(d, bOk ? "OK" : "Cancel");
        });
    }

    screentest::CTestScreenHost screens;
    CShipTab page;
    std::vector<CString> notices;
};

// Every transaction of Apply in order: 4 blocks, the 16 table blocks, 5 blocks, the read, 2.
std::vector<Request> ApplyTrace()
{
    std::vector<Request> t;
    for (const WORD w : {REG_SYSTEM_REFERENCE, REG_MACHINE_OPTIONS, REG_BELT_LENGTH, REG_COLOR_VIBRATION})
        t.push_back({sim::kCmdWrite, w});
    // The 16 blocks lie 4 addresses apart, so block 2 is at the table's address plus 8.
    for (int k = 0; k < 16; ++k)
        t.push_back({sim::kCmdWrite, static_cast<WORD>(REG_FEED_COMPEN_TABLE + 4 * k)});
    for (const WORD w :
         {REG_HEAD_ENABLE, REG_HEATER_ENABLE, REG_HEATER_TEMPERATURE, REG_HEAD_UNIT_VOLTAGE, REG_HEAD_VOLT_ADJUST})
        t.push_back({sim::kCmdWrite, w});
    t.push_back({sim::kCmdRead, REG_HEAD_VOLT_APPLY_RESULT});
    t.push_back({sim::kCmdWrite, REG_START_WEEPING});
    t.push_back({sim::kCmdWrite, REG_LINEAR_FEED_COMPEN});
    return t;
}

// Two rounds with different values, so the second cannot pass on what the first left behind. The
// edits go straight into the page's copies; the serial number is typed into its box, and the
// second round leaves it empty.
TEST_F(ShipTabTest, ApplyTakesTheEditsAndSendsTheFactorySettingsInOrder)
{
    for (const int nCase : {0, 1}) {
        // The trace must hold one Apply, not both rounds.
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        notices.clear();
        page.m_nStartWeepingNumberEdit = 777 + nCase;
        page.m_nHeadVoltAdjustEdit[0] = -5 + nCase;
        page.m_HeadUnitVoltEdit[31] = 40 - nCase;
        page.m_nHeaterControlTemperatureEdit[7] = 385 + nCase;
        page.m_nHEADControlEdit[3] = nCase;
        page.m_nWingSensorOnOffEdit = nCase;
        // Entry 40 starts at byte 80 of the table. With 16 entries to a block it is the ninth of
        // block 2, so it is expected at byte 16 there.
        StoreLE16(page.m_abyFeedCompTableEdit + 2 * 40, static_cast<WORD>(-300 - nCase));
        page.m_nColorVibrationFreqEdit = 120 + nCase;
        page.m_nBeltLengthEdit = 2000000 + nCase;
        page.SetDlgItemText(IDC_SERIAL_NO, nCase == 0 ? "TYPED-9" : "");
        Apply();

        EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas applied."});
        EXPECT_EQ(Trace(), ApplyTrace());
        EXPECT_EQ(screens.ship.m_strPrinterSerialNo, nCase == 0 ? "TYPED-9" : "") << "the box is applied as typed";
        // Apply also passes the serial number on to the printer information page.
        EXPECT_EQ(PageText(LinkPage::PrinterInformationTab, 1721), screens.ship.m_strPrinterSerialNo);
        EXPECT_EQ(screens.setting.m_nWingSensorOnOff, nCase);
        EXPECT_EQ(screens.calibration.m_nHeadVoltAdjust[0], -5 + nCase);
        EXPECT_EQ(static_cast<short>(LoadLE16(g_abyFeedCompTable + 80)), -300 - nCase);
        // One signed byte per adjustment: -5 is 0xFB and -4 is 0xFC.
        EXPECT_EQ(Written(REG_HEAD_VOLT_ADJUST).back()[0], nCase == 0 ? 0xFB : 0xFC);
        EXPECT_EQ(Written(REG_HEAD_UNIT_VOLTAGE).back()[31], 40 - nCase);
        // Temperatures take two bytes each, so the one with index 7 starts at byte 14.
        EXPECT_EQ(LoadLE16(Written(REG_HEATER_TEMPERATURE).back().data() + 14), 385 + nCase);
        EXPECT_EQ(Written(REG_HEAD_ENABLE).back()[3], nCase);
        EXPECT_EQ(LoadLE16(Written(REG_START_WEEPING).back().data()), 777 + nCase);
        // The frequency is the second 16 bit word of its block.
        EXPECT_EQ(LoadLE16(Written(REG_COLOR_VIBRATION).back().data() + 2), 120 + nCase);
        EXPECT_EQ(LoadLE32(Written(REG_BELT_LENGTH).back().data()), 2000000u + nCase);
        const std::vector<BYTE> block2 = Written(static_cast<WORD>(REG_FEED_COMPEN_TABLE + 8)).back();
        EXPECT_EQ(static_cast<short>(LoadLE16(block2.data() + 16)), -300 - nCase) << "entry 40 in block 2";
    }
    EXPECT_EQ(screens.nSaves, 2);
    EXPECT_EQ(host.nStatusIcons, 2);
}

// One refused transaction and how far Apply gets. The count includes the refused one, since the
// machine records a request it does not answer.
struct FailureCase {
    const char* name;
    BYTE command;
    WORD address;
    std::size_t nSent; // transactions of the trace that went out
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShipApplyFailure : public ShipTabTest, public ::testing::WithParamInterface<FailureCase> {};

// Cuts the full trace to the expected length and compares it, so both a transaction too many and
// one too few fail. There is one retry message whichever step was refused.
TEST_P(ShipApplyFailure, StopsWithTheRetryMessageAndApplyFail)
{
    const FailureCase& c = GetParam();
    AddFault({SimReplyFault::NoReply, c.address, c.command, -1});
    page.m_nStartWeepingNumberEdit = 555;
    Apply();
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strPleaseRetryShipApply[0]});
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nApply Fail."});
    std::vector<Request> expected = ApplyTrace();
    expected.resize(c.nSent);
    EXPECT_EQ(Trace(), expected);
    EXPECT_EQ(screens.ship.m_nStartWeepingNumber, 555) << "the applied values stay set";
    // The values are saved although the controller did not take them all.
    EXPECT_EQ(screens.nSaves, 1);
}

// The counts follow from ApplyTrace. A refused third table block still gives 4 + 16 = 20, because
// the rest of the table goes out before Apply stops. The heater block is number 20 + 2 = 22, the
// read 20 + 5 + 1 = 26, and the last block 28.
INSTANTIATE_TEST_SUITE_P(Cases, ShipApplyFailure,
                         ::testing::Values(FailureCase{"SystemReference", sim::kCmdWrite, REG_SYSTEM_REFERENCE, 1},
                                           FailureCase{"ThirdTableBlock", sim::kCmdWrite,
                                                       static_cast<WORD>(REG_FEED_COMPEN_TABLE + 8), 20},
                                           FailureCase{"HeaterEnable", sim::kCmdWrite, REG_HEATER_ENABLE, 22},
                                           FailureCase{"VoltApplyRead", sim::kCmdRead, REG_HEAD_VOLT_APPLY_RESULT, 26},
                                           FailureCase{"LinearFeedCompen", sim::kCmdWrite, REG_LINEAR_FEED_COMPEN, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShipTabTest, ApplyWhileAnotherTransactionIsPendingWaitsForIt)
{
    // Marks the link as busy before the click, so the wait dialog opens while a transaction seems
    // to be under way.
    protocol.m_bBusy = 1;
    pt::OnNextModal([&](CDialog&) {
        // Runs inside the wait dialog: nothing may be sent while the link is busy. Clearing the
        // flag afterwards lets Apply go on and finish.
        helmo_test::RunFor(120);
        EXPECT_EQ(Requests(sim::kCmdWrite, REG_SYSTEM_REFERENCE), 0);
        protocol.m_bBusy = 0;
    });
    AnswerNotice();
    pt::Click(page, IDC_APPLY);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas applied."});
}

struct UnitCase {
    const char* name;
    int nUnitSystem;
    UINT nButton;
    const char* pszShown; // on the page
    const char* pszPad;   // the key pad's value
    // Pointer to the member to check, so that one test body serves different fields.
    int ShipTabEdits::*pEdit;
    int nAfter; // the edit copy after the pad is confirmed unchanged
};

void PrintTo(const UnitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShipTabUnits : public ShipTabTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(ShipTabUnits, ShowsTheValueAndKeepsItWhenConfirmedUnchanged)
{
    const UnitCase& c = GetParam();
    g_nUnitSystem = c.nUnitSystem;
    // Changing the global does not redraw anything; showing the page again puts the texts into the
    // new unit.
    page.OnTabActivated();
    EXPECT_EQ(Text(c.nButton), c.pszShown);
    CString strPad;
    OnNextKeyPad(&strPad, c.pszPad);
    pt::Click(page, c.nButton);
    EXPECT_EQ(strPad, c.pszPad);
    EXPECT_EQ(page.*c.pEdit, c.nAfter);
    EXPECT_EQ(Text(c.nButton), c.pszShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShipTabUnits,
    ::testing::Values(
        UnitCase{"OriginMetric", 0, IDC_PRINT_ORIGIN, "20.0", "20.0", &ShipTabEdits::m_nPrintOriginEdit, 200},
        UnitCase{"OriginInch", 1, IDC_PRINT_ORIGIN, "0.79", "0.79", &ShipTabEdits::m_nPrintOriginEdit, 200},
        UnitCase{"GapMetric", 0, IDC_HEAD_GAP_REFERENCE, "10.0", "10.0", &ShipTabEdits::m_nHeadGapReferenceEdit, 100},
        UnitCase{"GapInch", 1, IDC_HEAD_GAP_REFERENCE, "0.394", "0.394", &ShipTabEdits::m_nHeadGapReferenceEdit, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShipTabTest, TypedInchesComeBackAsTenthsOfAMillimetre)
{
    g_nUnitSystem = 1;
    page.OnTabActivated();
    OnNextKeyPad(nullptr, "-1.5");
    pt::Click(page, IDC_PRINT_ORIGIN);
    // -1.5 inch is -38.1 mm, which is -381 tenths.
    EXPECT_EQ(page.m_nPrintOriginEdit, -381);
    EXPECT_EQ(Text(IDC_PRINT_ORIGIN), "-1.50");
    EXPECT_EQ(Text(IDC_PRINT_ORIGIN_UNIT), "Inch");
    // The belt length is kept in thousandths of a millimetre: 1234567 / 25400 = 48.605.
    EXPECT_EQ(Text(IDC_BELT_LENGTH), "48.60500");
}

TEST_F(ShipTabTest, ThePurgingTimeIsWholeSecondsEvenAfterCancel)
{
    EXPECT_EQ(Text(IDC_PURGING_TIME), "1");
    CString strPad;
    OnNextKeyPad(&strPad, "", false);
    pt::Click(page, IDC_PURGING_TIME);
    EXPECT_EQ(strPad, "1");
    // The pad was cancelled, yet the edit went from 1500 to 1000: the whole second handed to the
    // pad is written back in thousandths either way.
    EXPECT_EQ(page.m_nPurgingTimeEdit, 1000);
    OnNextKeyPad(nullptr, "4");
    pt::Click(page, IDC_PURGING_TIME);
    EXPECT_EQ(page.m_nPurgingTimeEdit, 4000);
}

// Each part changes an edit, then checks the applied value or shows the page again to see the edit
// dropped.
TEST_F(ShipTabTest, TogglesAndTheCompensationModeChangeOnlyTheEditCopy)
{
    EXPECT_EQ(Text(IDC_MAX_DROP), "12pl");
    pt::Click(page, IDC_MAX_DROP);
    EXPECT_EQ(Text(IDC_MAX_DROP), "18pl");
    screens.setting.m_nWingSensorOnOff = 1;
    page.OnTabActivated();
    EXPECT_EQ(Text(IDC_MAX_DROP), "12pl") << "showing the page again drops the edit";
    // Switched after the page was shown, so the Korean text proves that the click itself writes
    // the value in the current language.
    g_nLanguage = 1;
    pt::Click(page, IDC_COLLISION_SENSOR);
    EXPECT_EQ(Text(IDC_COLLISION_SENSOR), g_strOff[1]);
    g_nLanguage = 0;
    EXPECT_EQ(screens.setting.m_nWingSensorOnOff, 1);

    screens.ship.m_nCompensationRetryNumber[4] = 33;
    page.OnTabActivated();
    // The mode buttons start at 1003, so this picks mode 4, whose retry number was set to 33
    // above.
    pt::OnNextModal([](CDialog& d) { pt::Click(d, 1003 + 4); });
    pt::Click(page, 1709);
    EXPECT_EQ(Text(1709), "1800 DPI N");
    EXPECT_EQ(Text(IDC_COMP_RETRY), "33");
    OnNextKeyPad(nullptr, "12");
    pt::Click(page, IDC_COMP_RETRY);
    // The pad's value goes to the element of the chosen mode.
    EXPECT_EQ(page.m_nCompensationRetryNumberEdit[4], 12);
    EXPECT_EQ(screens.ship.m_nCompensationRetryNumber[4], 33);
}

TEST_F(ShipTabTest, RevertRestoresTheAppliedValues)
{
    OnNextKeyPad(nullptr, "5");
    pt::Click(page, IDC_PRINT_ORIGIN);
    // Makes sure that the edit was taken; otherwise the check after Revert would pass without it.
    EXPECT_EQ(Text(IDC_PRINT_ORIGIN), "5.0");
    AnswerNotice();
    pt::Click(page, IDC_REVERT);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas reverted."});
    EXPECT_EQ(Text(IDC_PRINT_ORIGIN), "20.0");
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_SYSTEM_REFERENCE), 0);
}

TEST_F(ShipTabTest, ResetClearsTheTotalsAndShowsTheControllersTime)
{
    screens.settings.m_nTotalPrintedLength = 7654999;
    page.OnTabActivated();
    // The length is shown in whole thousands, cut and not rounded: 7654999 gives 7654.
    EXPECT_EQ(Text(IDC_TOTAL_PRINTED_LENGTH), "7654");
    // The controller's total as it reads it back after the clear, in tenths of a second.
    Machine([](CSimMachine& m) { m.Registers().Write(REG_TOTAL_PRINT_TIME, std::vector<BYTE>{0x02, 0x8F, 0, 0}); });
    pt::OnNextModal([](CDialog&) {});
    pt::Click(page, IDC_RESET);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_TOTAL_PRINT_TIME_CLEAR), 1);
    // The register bytes 02 8F are 0x8F02 = 36610 tenths of a second, or 3661 seconds, which is 1
    // hour, 1 minute and 1 second. The host keeps the whole seconds.
    EXPECT_EQ(Text(IDC_TOTAL_PRINTED_TIME), "1h 1m 1s");
    EXPECT_EQ(PageText(LinkPage::PrinterInformationTab, 1685), "1h 1m 1s");
    EXPECT_EQ(host.ship.m_nTotalPrintTime, 3661);
    EXPECT_EQ(screens.settings.m_nTotalPrintedLength, 0u);
    EXPECT_EQ(Text(IDC_TOTAL_PRINTED_LENGTH), "0");

    screens.settings.m_nTotalPrintedLength = 5000;
    // Closes the wait dialog at once, so this time the clear does not run to its end.
    pt::OnNextModal([](CDialog& d) { pt::CloseBox(d); });
    pt::Click(page, IDC_RESET);
    EXPECT_EQ(screens.settings.m_nTotalPrintedLength, 0u) << "also when the clear was cancelled";
}

TEST_F(ShipTabTest, CompensationViewTwiceLeavesTheReadOutEmpty)
{
    pt::Click(page, IDC_COMPENSATION_VIEW);
    EXPECT_EQ(host.status.m_bShowFeedCompDebug, 1);
    pt::Click(page, IDC_COMPENSATION_VIEW);
    EXPECT_EQ(host.status.m_bShowFeedCompDebug, 0);
    // These are controls of the main dialog. 1845 is also the button clicked on this page, and the
    // page in the key keeps the two apart.
    for (const int nID : {1844, 1845, 1846, 1847, 1848, 1849})
        EXPECT_EQ(PageText(LinkPage::MainDialog, nID), "") << nID;
}

// The factory page's labels, groups and buttons, and its Revert and Apply notices, read the
// same in Korean as in English; its values follow the language.
TEST_F(ShipTabTest, LabelsGroupsButtonsAndNoticesReadTheSameInKorean)
{
    // clang-format off
    const char* const kCaptions[] = {
        "System Reference", "Print Origin", "sec", "min", "Head Gap Ref.", "Belt Length", "Max Drop", "drop",
        "Version", "Firmware", "Hardware", "FPGA", "HEAD", "Heater Control", "Head Control", "Waveform",
        "Head Information", "etc", "Buzzer Beep Enable", "Collision Sensor", "Language", "Firmware\nUpdate",
        "Feed", "Sub Scan", "Load", "Save", "Load File", "Revert", "Apply", "보정 파라미터",
    };
    // clang-format on
    for (const int nLanguage : {0, 1}) {
        SCOPED_TRACE(nLanguage == 0 ? "English" : "Korean");
        g_nLanguage = nLanguage;
        // Captions and values are written by different calls, so both are needed after the
        // language changes.
        page.ApplyCaptions();
        page.OnTabActivated();
        const std::vector<CString> shown = pt::ShownCaptions(page);
        // Looks for each caption anywhere among those shown, so their order on the page does not
        // matter.
        for (const char* pszCaption : kCaptions)
            EXPECT_NE(std::find(shown.begin(), shown.end(), CString(pszCaption)), shown.end()) << pszCaption;
        EXPECT_EQ(Text(IDC_COLLISION_SENSOR), CString(g_strOff[nLanguage])) << "a value follows the language";

        notices.clear();
        // Queued for Revert's notice; Apply queues its own two handlers after that click.
        AnswerNotice();
        pt::Click(page, IDC_REVERT);
        Apply();
        EXPECT_EQ(notices, (std::vector<CString>{"\r\n\r\nWas reverted.", "\r\n\r\nWas applied."}));
    }
    // The language is a global that the fixture's destructor does not reset.
    g_nLanguage = 0;
}

TEST_F(ShipTabTest, PicturesInEnglishAndKoreanMetricAndInch)
{
    for (const int nUnits : {0, 1}) {
        for (const int nLanguage : {0, 1}) {
            g_nLanguage = nLanguage;
            g_nUnitSystem = nUnits;
            page.ApplyCaptions();
            page.OnLanguageChanged();
            page.OnTabActivated();
            // Checks one value's text before the picture is taken, so a picture in the wrong
            // language fails the test.
            EXPECT_EQ(Text(1690), nLanguage == 0 ? "Reactive1" : g_strReactive1[1]);
            EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/ship_tab_" + (nUnits == 0 ? "metric_" : "inch_")
                                                  + (nLanguage == 0 ? "en" : "ko") + ".png"));
        }
    }
    g_nLanguage = 0;
}

// Adds the configuration folder for the tests that save or load there; the test of the missing
// folder uses the plain fixture.
class ShipTabFileTest : public ShipTabTest {
protected:
    ShipTabFileTest() { std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/CONFIG"); }
    std::string DriveFile(const std::string& name) const { return sandbox.driveD() + "/" + name; }
};

// Saves an edit that was not applied, clears it and loads it again, so the value can have come
// back just through the file.
TEST_F(ShipTabFileTest, TheFeedTableGoesThroughTheEditCopyOnly)
{
    StoreLE16(page.m_abyFeedCompTableEdit + 2 * 5, 66); // not applied
    pt::AnswerNextFileDialog("D:\\feed.txt");
    AnswerNotice();
    pt::Click(page, IDC_SAVE_FEED_TABLE);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nSave OK"});
    std::ifstream in(DriveFile("feed.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\r\n6,\t66\r\n"), std::string::npos);

    std::memset(page.m_abyFeedCompTableEdit, 0, sizeof page.m_abyFeedCompTableEdit);
    notices.clear();
    CString strQuestion;
    pt::AnswerNextFileDialog("D:\\feed.txt");
    // A load first asks about the file by name, so this answer has to be queued ahead of the
    // notice's.
    pt::OnNextModal([&](CDialog& d) {
        strQuestion = static_cast<CMessageDlg&>(d).m_strMessage;
        pt::Click(d, IDOK);
    });
    AnswerNotice();
    pt::Click(page, IDC_LOAD_FEED_TABLE);
    EXPECT_NE(strQuestion.Find("feed.txt"), -1) << strQuestion.GetString();
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad OK"});
    EXPECT_EQ(LoadLE16(page.m_abyFeedCompTableEdit + 10), 66);
    EXPECT_EQ(LoadLE16(g_abyFeedCompTable + 10), 0) << "only Apply takes it";

    // Answering No reads nothing.
    std::memset(page.m_abyFeedCompTableEdit, 0, sizeof page.m_abyFeedCompTableEdit);
    pt::AnswerNextFileDialog("D:\\feed.txt");
    // One handler is enough here, because a refused question is followed by neither a load nor a
    // notice.
    pt::OnNextModal([](CDialog& d) { pt::Click(d, IDCANCEL); });
    pt::Click(page, IDC_LOAD_FEED_TABLE);
    EXPECT_EQ(LoadLE16(page.m_abyFeedCompTableEdit + 10), 0);
}

TEST_F(ShipTabFileTest, AManagementFileLoadedIsAppliedSavedAndShown)
{
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\ship.mst");
    AnswerNotice();
    pt::Click(page, IDC_SAVE_MANAGEMENT);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nSave OK"});

    // Changes the applied values after the save and shows the page again, so both the settings and
    // the texts have to return from the file.
    screens.ship.m_nPrintOrigin = -50;
    screens.ship.m_strPrinterSerialNo = "changed";
    page.OnTabActivated();
    notices.clear();
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\ship.mst");
    AnswerNotice();
    pt::Click(page, IDC_LOAD_MANAGEMENT);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad OK"});
    EXPECT_EQ(screens.ship.m_nPrintOrigin, 200);
    EXPECT_EQ(screens.ship.m_strPrinterSerialNo, "SN-1");
    EXPECT_EQ(Text(IDC_PRINT_ORIGIN), "20.0");
    EXPECT_EQ(Text(IDC_SERIAL_NO), "SN-1");
    // The save to the file did not count; this one belongs to the load, which stores the values it
    // took.
    EXPECT_EQ(screens.nSaves, 1);
    EXPECT_NE(Text(IDC_LOAD_FILE_PATH).Find("ship.mst"), -1);
    EXPECT_NE(PageText(LinkPage::ManagerSettingTab, IDC_LOAD_FILE_PATH).Find("ship.mst"), -1);
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_SYSTEM_REFERENCE), 0) << "a load sends nothing";
}

// The serial and origin entries are well formed and stand before the refused one, so a reader that
// stored them at once would leave "NEW" and 150.
TEST_F(ShipTabFileTest, ARefusedManagementFileChangesNothingAndKeepsTheEdits)
{
    std::ofstream(DriveFile("PX-7362/CONFIG/bad.mst"), std::ios::binary)
        << "ManagermentSettingFile\r\nSystemReference:PrinterSerialNo = NEW\r\nSystemReference:PrintOrigin = 150\r\n"
           "SystemReference:purgingtime = 2000\r\n";
    const CString strSerial = screens.ship.m_strPrinterSerialNo;
    const int nOrigin = screens.ship.m_nPrintOrigin;
    // Puts an edit of 7.0 on the page; redrawing it from the applied values after the failed load
    // would show 10.0 instead.
    OnNextKeyPad(nullptr, "7");
    pt::Click(page, IDC_HEAD_GAP_REFERENCE);
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\bad.mst");
    AnswerNotice();
    pt::Click(page, IDC_LOAD_MANAGEMENT);
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strFileFormatErrorLoadFail[0]});
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad Fail"});
    EXPECT_EQ(screens.ship.m_strPrinterSerialNo, strSerial);
    EXPECT_EQ(screens.ship.m_nPrintOrigin, nOrigin);
    EXPECT_EQ(screens.ship.m_nPurgingTime, 1500);
    EXPECT_EQ(screens.nSaves, 0) << "nothing to save";
    EXPECT_EQ(Text(IDC_HEAD_GAP_REFERENCE), "7.0") << "the edit stays";
    EXPECT_EQ(Text(IDC_LOAD_FILE_PATH), "");
}

// Uses the fixture that does not make the folder. Nothing is queued, because the page should stop
// at the message box before a file dialog opens.
TEST_F(ShipTabTest, SaveWithoutTheConfigFolderSaysSo)
{
    pt::TakeOpenedModals();
    pt::Click(page, IDC_SAVE_MANAGEMENT);
    EXPECT_EQ(boxes.texts, std::vector<CString>{CString("[D:\\PX-7362\\CONFIG] - ") + g_strDirectoryDoesNotExist[0]});
}

} // namespace

namespace {

TEST_F(ShipTabTest, TheHeadToolsOpenTheirDialogs)
{
    for (const auto& [nButton, nTemplate] :
         {std::pair<UINT, UINT>{1718, IDD_HEAD_WAVEFORM_DLG}, std::pair<UINT, UINT>{1012, IDD_HEAD_INFO_DLG},
          std::pair<UINT, UINT>{1735, IDD_CLEAN_GAP_SET_WAIT_DLG}}) {
        // Drops the dialogs recorded so far, so the comparison holds what this one button opened.
        pt::TakeOpenedModals();
        pt::OnNextModal([](CDialog& d) { pt::CloseBox(d); });
        pt::Click(page, nButton);
        EXPECT_EQ(pt::TakeOpenedModals(), std::vector<UINT>{nTemplate}) << nButton;
    }
}

constexpr UINT IDC_PRINT_FREQUENCY = 1014;
constexpr UINT IDC_TEST_PRINT = 1694;

struct TestPrintCase {
    int nSubScan;
    int nCalibValue;
    int nPassMode;
};
// Each sub scan's compensation set and pass count; 2400 dpi takes the 1800 I/L set.
const TestPrintCase kTestPrints[]
    = {{0, 0, 1}, {1, 1, 2}, {2, 2, 2}, {3, 3, 4}, {4, 4, 3}, {5, 5, 6}, {6, 5, 4}, {7, 5, 8}};

// Runs each sub scan with both states of the toggle. The set and the pass count must follow the
// sub scan, while the pattern's name and number must follow the toggle.
TEST_F(ShipTabTest, TheTestPrintTakesItsSetAndPassCountFromTheSubScanAndItsPatternFromTheToggle)
{
    for (const TestPrintCase& c : kTestPrints) {
        for (const int bNotApplied : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "sub scan " << c.nSubScan << " not applied " << bNotApplied);
            page.m_nFeedCompensationSubScanEdit = c.nSubScan;
            page.m_nFeedCompensationNotApplyEdit = bNotApplied;
            // No case expects 7, so a set that was not chosen by the click cannot pass.
            screens.ship.m_nCalibValue = 7;
            screens.calibPrints.clear();
            screens.nReadyChecks = 0;
            pt::Click(page, IDC_TEST_PRINT);
            const screentest::CTestScreenHost::CalibPrint expected{bNotApplied ? "Feed Test" : "Feed Apply",
                                                                   bNotApplied ? 18 : 19, c.nPassMode, c.nCalibValue};
            EXPECT_EQ(screens.calibPrints, std::vector<screentest::CTestScreenHost::CalibPrint>{expected});
            EXPECT_EQ(screens.nReadyChecks, 2) << "checked before the set is chosen and again before the print";
        }
    }
}

TEST_F(ShipTabTest, ARefusedReadinessCheckStartsNoTestPrint)
{
    page.m_nFeedCompensationSubScanEdit = 3;
    // Refused at once: nothing changes.
    screens.ship.m_nCalibValue = 0;
    // Refuses at the first check, before the set is chosen, so it must still be 0.
    screens.checkMachineReady = [] { return -1; };
    pt::Click(page, IDC_TEST_PRINT);
    EXPECT_EQ(screens.nReadyChecks, 1);
    EXPECT_EQ(screens.ship.m_nCalibValue, 0);
    // Refused at the second check: the set is chosen, the print does not open.
    int nCall = 0;
    // Passes the first check and refuses from the second on. nCall takes over the counting and has
    // to outlive the click, as it is captured by reference.
    screens.checkMachineReady = [&] { return nCall++ == 0 ? 0 : -1; };
    pt::Click(page, IDC_TEST_PRINT);
    EXPECT_EQ(nCall, 2);
    // The choice made between the two checks is not taken back.
    EXPECT_EQ(screens.ship.m_nCalibValue, 3);
    EXPECT_TRUE(screens.calibPrints.empty());
}

TEST_F(ShipTabTest, PrintFrequencyEditsTheEditCopyNotTheAppliedValues)
{
    const int anEdit[kPrintFrequencies] = {28000, 18000, 27000, 17000, 20000, 18000, 19000, 16000};
    std::copy(std::begin(anEdit), std::end(anEdit), page.m_nPrintFrequencyEdit);
    std::vector<int> handedIn;
    // Stands in for the frequency dialog: it notes the values handed in, changes one in place and
    // confirms. As the array is passed by reference, the change lands in the caller's values.
    screens.runPrintFrequency = [&](int(&anFrequency)[kPrintFrequencies]) {
        handedIn.assign(std::begin(anFrequency), std::end(anFrequency));
        anFrequency[1] = 15000;
        return INT_PTR{IDOK};
    };
    pt::Click(page, IDC_PRINT_FREQUENCY);
    // Copied before the change, so it shows that the dialog starts from the edits and not from the
    // applied values.
    EXPECT_EQ(handedIn, std::vector<int>(std::begin(anEdit), std::end(anEdit)));
    EXPECT_EQ(page.m_nPrintFrequencyEdit[1], 15000);
    EXPECT_EQ(screens.settings.m_nPrintFrequency600DPIInterleave, 0) << "the applied value waits for Apply";
}

} // namespace

namespace {

TEST_F(ShipTabTest, AFinishedFirmwareDownloadClosesThePageThenTheProgramWithoutAsking)
{
    screens.bFirmwareDownloadEnds = TRUE;
    pt::Click(page, 1138); // Firmware Update
    EXPECT_EQ(screens.nFirmwareDownloads, 1);
    EXPECT_EQ(screens.nSaves, 1);
    // The user is told to start the program again, and a close with the argument 0 is requested
    // from the host.
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strPleaseRunProgramAgain[0]});
    EXPECT_EQ(screens.closeRequests, std::vector<int>{0});
    EXPECT_TRUE(page.IsWindowVisible()) << "the page's close is posted";
    // The posted close is handled once messages run, so the test pumps them until the page is
    // hidden.
    EXPECT_TRUE(linktest::RunUntil([&] { return !page.IsWindowVisible(); })) << "a closed page is hidden";
}

TEST_F(ShipTabTest, AFirmwareDownloadThatDidNotEndKeepsThePageAndTheProgram)
{
    screens.bFirmwareDownloadEnds = FALSE;
    pt::Click(page, 1138); // Firmware Update
    // Gives a posted close time to arrive. Checked right after the click, the page would still be
    // visible even if it had been told to close.
    linktest::RunFor(50);
    EXPECT_EQ(screens.nFirmwareDownloads, 1);
    EXPECT_TRUE(screens.closeRequests.empty());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(page.IsWindowVisible());
}

} // namespace
