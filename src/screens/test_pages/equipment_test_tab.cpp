/*
 * Builds a grid of test buttons and gives each a handler that runs its test, mostly as one modal
 * dialog. The output buttons share one handler, which finds the mode to run in kTakeupButtons; the
 * same table also places these buttons and says which are hidden. The two self tests share
 * RunSelfTest, which alternates a test dialog, a result box and a check dialog until one of the
 * two dialogs returns IDOK. The alignment prints go through two readiness checks first.
 */
#include "screens/test_pages/equipment_test_tab.h"

#include "screens/calibration/bidir_full_size_dlg.h"
#include "screens/calibration/calib_print_setup.h"
#include "print/engine/print_interface.h"
#include "screens/head/head_temp_volt_disp_dlg.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/head/ink_pump_test_dlg.h"
#include "screens/head/jet_test_dlg.h"
#include "screens/host/controller_press.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/machine/belt_motion.h"
#include "screens/machine/cleaning_test_dlg.h"
#include "screens/machine/dio_status_dlg.h"
#include "screens/machine/manual_feed_dlg.h"
#include "screens/machine/takeup_wait_dlg.h"
#include "screens/machine/wait_dlg.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <span>

namespace {

constexpr UINT IDC_HEAD_UP_DOWN = 1291;
constexpr UINT IDC_JET_TEST = 1285;
constexpr UINT IDC_HEAD_TEMPERATURE = 1007;
constexpr UINT IDC_INK_PUMP = 1018;
constexpr UINT IDC_CLEANING_TEST = 1019;
constexpr UINT IDC_IO_STATUS = 1020;
constexpr UINT IDC_SDRAM_TEST = 1818;
constexpr UINT IDC_PCI_DATA_TEST = 1819;
constexpr UINT IDC_MANUAL_FEED = 1010;
constexpr UINT IDC_BIDIR_HORI_NORMAL = 1313;
constexpr UINT IDC_BIDIR_HORI_INTERLEAVE = 1314;
// The range must enclose every id in kTakeupButtons: a button outside it would be drawn but have
// no handler.
constexpr UINT IDC_TAKEUP_FIRST = 1008;
constexpr UINT IDC_TAKEUP_LAST = 1017;
constexpr int kInterfaceUsb = 2;

// The output buttons and the mode each runs; the winder and unwinder ones stay hidden.
struct TakeupButton {
    // Must be unique in the table, since the click handler takes the first row with the id.
    UINT nID;
    // Also the name given to ReportFailedStop when the output's dialog does not end with IDOK.
    const char* pszCaption;
    int nMode;
    bool bHidden;
};
// clang-format off
constexpr TakeupButton kTakeupButtons[] = {
    {1008, "Winder CW", TAKEUP_WINDER_CW, true},
    {1009, "Winder CCW", TAKEUP_WINDER_CCW, true},
    {1011, "Unwinder CW", TAKEUP_UNWINDER_CW, true},
    {1012, "Unwinder CCW", TAKEUP_UNWINDER_CCW, true},
    {1013, "Lamp RED", TAKEUP_LAMP_RED, false},
    {1014, "Lamp ORANGE", TAKEUP_LAMP_ORANGE, false},
    {1015, "Lamp BLUE", TAKEUP_LAMP_BLUE, false},
    {1016, "Lamp GREEN", TAKEUP_LAMP_GREEN, false},
    {1017, "Buzzer", TAKEUP_BUZZER, false},
};
// clang-format on

// A self test: its name in the log, in the dialogs and in the boxes, where the first dialog
// and the boxes name the USB path when it is the one in use.
struct SelfTest {
    // The log uses this name on every interface, so its entries for one test read the same over
    // USB.
    const char* pszName;
    const char* pszUsbName; // nullptr: the same on every interface
    int nMode;
    // The wait dialog mode run after a failure, to see whether the test has finished after all.
    int nCheckMode;
};
constexpr SelfTest kSdramTest{"SDRAM Test", nullptr, WAIT_SDRAM_TEST, WAIT_SDRAM_TEST_CHECK};
constexpr SelfTest kDataTest{"PCI Data Test", "USB Data Test", WAIT_DATA_TEST, WAIT_DATA_TEST_CHECK};

constexpr short kButtonWidth = 70;
constexpr short kButtonHeight = 26;
constexpr short kPitchX = 76;
constexpr short kPitchY = 32;

// Turns a grid cell into dialog units: column 1, row 1 starts at x = 8 + 76 = 84 and y = 8 + 32 =
// 40. The pitch is 6 more than the button's size both ways, which leaves the gap. BS_MULTILINE
// lets a caption break at its newline.
DialogControl PanelButton(const char* pszCaption, UINT nID, int nColumn, int nRow)
{
    return PUSHBUTTON(pszCaption, nID, static_cast<short>(8 + kPitchX * nColumn),
                      static_cast<short>(8 + kPitchY * nRow), kButtonWidth, kButtonHeight, BS_MULTILINE)
        .Kept();
}

// Two columns wide, for the long captions of the full-size alignment prints.
DialogControl WideButton(const char* pszCaption, UINT nID, int nColumn, int nRow)
{
    // The width is 76 + 70 = 146, two buttons and the gap between them. One at column 0 ends at x
    // = 154 and the next, at column 2, starts at 160.
    return PUSHBUTTON(pszCaption, nID, static_cast<short>(8 + kPitchX * nColumn),
                      static_cast<short>(8 + kPitchY * nRow), kPitchX + kButtonWidth, kButtonHeight, BS_MULTILINE)
        .Kept();
}

// Runs during static initialization, called from the registrar below. The table it reads is
// constexpr and so is ready by then, whatever the order of the other initializers.
std::vector<DialogControl> EquipmentTestControls()
{
    std::vector<DialogControl> controls = {
        PanelButton("Head\nUp/Down", IDC_HEAD_UP_DOWN, 0, 0),
        PanelButton("Jet Test", IDC_JET_TEST, 1, 0),
        PanelButton("Head Temperature", IDC_HEAD_TEMPERATURE, 2, 0),
        PanelButton("Ink Pump", IDC_INK_PUMP, 3, 0),
        PanelButton("Cleaning Test", IDC_CLEANING_TEST, 0, 1),
        PanelButton("I/O Status", IDC_IO_STATUS, 1, 1),
        PanelButton("SDRAM Test", IDC_SDRAM_TEST, 2, 1),
        PanelButton("PCI Data Test", IDC_PCI_DATA_TEST, 3, 1),
        PanelButton("Manual Feed", IDC_MANUAL_FEED, 4, 0),
        WideButton("Bidir. Hori. 1 Color 600 DPI Normal", IDC_BIDIR_HORI_NORMAL, 0, 3),
        WideButton("Bidir. Hori. 1 Color 600 DPI Interleave", IDC_BIDIR_HORI_INTERLEAVE, 2, 3),
    };
    // Hidden and visible buttons are counted apart, so hidden ones leave no holes in the visible
    // row.
    int nVisible = 0;
    int nHidden = 0;
    for (const TakeupButton& button : kTakeupButtons) {
        // Five slots to a row, from row 2 for visible buttons and row 4 for hidden ones. The
        // buzzer is visible slot 4, so it lands at column 4, row 2. Showing Winder CW as well
        // would make the buzzer slot 5, at column 0 of row 3, on top of the first wide button.
        const int nSlot = button.bHidden ? nHidden++ : nVisible++;
        controls.push_back(PanelButton(button.pszCaption, button.nID, nSlot % 5, (button.bHidden ? 4 : 2) + nSlot / 5));
    }
    return controls;
}

// The captions are the template's, English in every language.
const PageTemplateRegistrar kRegisterEquipmentTestTab({
    .id = IDD_EQUIPMENT_TEST_TAB,
    .controls = EquipmentTestControls(),
});

// The name as the first dialog and the boxes give it, chosen by the interface in use now.
const char* ShownName(const SelfTest& test)
{
    return test.pszUsbName && g_nPrintInterface == kInterfaceUsb ? test.pszUsbName : test.pszName;
}

void ShowResult(const SelfTest& test, const char* pszOutcome)
{
    CMessageDlg box;
    box.m_strMessage.Format("\r\n\r\n %s %s ", ShownName(test), pszOutcome);
    box.m_strOkCaption = g_strOk[g_nLanguage];
    box.m_strCancelCaption = g_strCancel[g_nLanguage];
    // The box only informs, so it offers OK alone, and the caller goes on however it was closed.
    box.m_bEnableCancel = 0;
    box.DoModal();
}

CString WaitTitle(const char* pszName)
{
    CString strText;
    strText.Format("Wait... (%s)", pszName);
    return strText;
}

// Runs until the test passes or its one-shot check finds it finished; no retry limit.
void RunSelfTest(const SelfTest& test)
{
    // Over USB the data test logs "PCI Data Test : RUN." but its first dialog is titled "Wait...
    // (USB Data Test)". If it fails, the check dialog is titled "Wait... (PCI Data Test)".
    Host().Log("%s : RUN.\n", test.pszName);
    for (;;) {
        // Each call is modal, so the loop advances only when a dialog or box closes, and the
        // button's handler does not return before the test is settled.
        if (RunWaitDlg(WaitTitle(ShownName(test)), test.nMode) == IDOK) {
            Host().Log("%s : OK.\n", test.pszName);
            ShowResult(test, "OK");
            return;
        }
        Host().Log("%s : Fail.\n", test.pszName);
        ShowResult(test, "Fail");
        // IDOK here ends the run without an OK entry in the log or a second box; any other result
        // starts the test again from the top.
        if (RunWaitDlg(WaitTitle(test.pszName), test.nCheckMode) == IDOK)
            return;
    }
}

} // namespace

CEquipmentTestTab::CEquipmentTestTab(CWnd* pParent) : CScreenPage(IDD_EQUIPMENT_TEST_TAB, pParent)
{
}

const MessageMap* CEquipmentTestTab::GetMessageMap() const
{
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        // These entries must agree with the ids in EquipmentTestControls, as a control is tied to
        // its handler by id alone.
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedHeadUpDown>(IDC_HEAD_UP_DOWN),
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedJetTest>(IDC_JET_TEST),
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedHeadTemperature>(IDC_HEAD_TEMPERATURE),
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedInkPump>(IDC_INK_PUMP),
        // Ahead of the take-up range, which it lies in: the first entry for a control wins.
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedManualFeed>(IDC_MANUAL_FEED),
        ON_CONTROLLER_RANGE<&CEquipmentTestTab::OnBnClickedTakeup>(BN_CLICKED, IDC_TAKEUP_FIRST, IDC_TAKEUP_LAST),
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedCleaningTest>(IDC_CLEANING_TEST),
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedIoStatus>(IDC_IO_STATUS),
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedSdramTest>(IDC_SDRAM_TEST),
        ON_CONTROLLER_CLICKED<&CEquipmentTestTab::OnBnClickedPciDataTest>(IDC_PCI_DATA_TEST),
        ON_CONTROL_RANGE<&CEquipmentTestTab::OnBnClickedBidirHori>(BN_CLICKED, IDC_BIDIR_HORI_NORMAL,
                                                                   IDC_BIDIR_HORI_INTERLEAVE),
    });
    return &map;
}

BOOL CEquipmentTestTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    // Done after the base call, when the page's controls exist. Hidden buttons keep their ids and
    // their place in the message map.
    for (const TakeupButton& button : kTakeupButtons)
        if (button.bHidden)
            GetDlgItem(static_cast<int>(button.nID))->ShowWindow(SW_HIDE);
    return TRUE;
}

void CEquipmentTestTab::OnBnClickedHeadUpDown()
{
    RunHeadLiftToggle();
}

void CEquipmentTestTab::OnBnClickedJetTest()
{
    CJetTestDlg dlg;
    dlg.DoModal();
}

void CEquipmentTestTab::OnBnClickedInkPump()
{
    CInkPumpTestDlg dlg;
    dlg.DoModal();
}

void CEquipmentTestTab::OnBnClickedHeadTemperature()
{
    CHeadTempVoltDispDlg dlg;
    dlg.DoModal();
}

void CEquipmentTestTab::OnBnClickedTakeup(UINT nID)
{
    // Looks the pressed id up in the table; an id in the range without a row, such as 1010, would
    // fall through and do nothing.
    for (const TakeupButton& button : kTakeupButtons) {
        if (button.nID != nID)
            continue;
        // A new dialog for each press, so no mode or result carries over from the last output.
        CTakeupWaitDlg dlg;
        dlg.m_nMode = button.nMode;
        // The output may still be on when the controller did not take its switch-off.
        if (dlg.DoModal() != IDOK)
            ReportFailedStop(button.pszCaption);
        return;
    }
}

void CEquipmentTestTab::OnBnClickedCleaningTest()
{
    CCleaningTestDlg dlg;
    dlg.DoModal();
}

void CEquipmentTestTab::OnBnClickedIoStatus()
{
    CDioStatusDlg dlg;
    dlg.DoModal();
}

void CEquipmentTestTab::OnBnClickedSdramTest()
{
    RunSelfTest(kSdramTest);
}

void CEquipmentTestTab::OnBnClickedPciDataTest()
{
    RunSelfTest(kDataTest);
}

void CEquipmentTestTab::OnBnClickedManualFeed()
{
    CManualFeedDlg dlg;
    dlg.DoModal();
}

// Both checks answer 0 for go ahead. The second is not made when the first refuses, and either
// refusal ends the press before any dialog opens.
void CEquipmentTestTab::OnBnClickedBidirHori(UINT nID)
{
    // Unlike the factory calibration page, this page checks the machine before the dialog.
    if (CheckPrintMayStart() != 0 || CheckMachineReadyToPrint() != 0)
        return;
    // The range holds just 1313 and 1314, so 1314 passes 1 for interleave and the only other id
    // passes 0 for normal.
    RunBidirFullSizeTest(nID == IDC_BIDIR_HORI_INTERLEAVE ? 1 : 0);
}
