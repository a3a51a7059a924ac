/*
 * Lays out the control page and turns its button presses into dialog runs, calls on other pages
 * and screen openers. One range handler looks the pressed id up in kControlButtons, checks the
 * link where the row asks for it, and calls the row's function; the calibration prints go through
 * a second range to one opener. The C-Speed and left margin buttons show values that belong to
 * other pages, so UpdateSpeedMarginText reads them afresh after each edit made here. The four jog
 * messages share one path, Jog, and one flag, m_bManualMotionOn.
 */
#include "screens/machine/control_tab.h"

#include "link/register_map.h"
#include "platform/button.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "screens/host/screen_link.h"
#include "screens/host/status_images.h"
#include "screens/machine/belt_home_wait_dlg.h"
#include "screens/machine/carriage_rel_dlg.h"
#include "screens/machine/clean_gap_set_wait_dlg.h"
#include "screens/machine/cleaning_wait_dlg.h"
#include "screens/machine/hold_motion.h"
#include "screens/machine/manual_feed_dlg.h"
#include "screens/machine/roller_wait_dlg.h"
#include "screens/machine/spiral_wait_dlg.h"
#include "screens/machine/washing_wait_dlg.h"
#include "screens/machine/wiping_wait_dlg.h"
#include "text/texts.h"

namespace {

// The machine action columns start 108 apart (12, 120, 228), which leaves a gap of 8; the
// calibration prints start 102 apart, which leaves 2, so a button wider than 102 would overlap its
// neighbour there.
constexpr short kButtonWidth = 100;
constexpr short kButtonHeight = 28;
constexpr DWORD kTwoLines = BS_MULTILINE;

// A button of a group's grid: column and row from the group's first button.
DialogControl Button(TextTable text, UINT nID, short x, short y, DWORD style = 0)
{
    return PUSHBUTTON(text, nID, x, y, kButtonWidth, kButtonHeight, style);
}

const PageTemplateRegistrar kRegisterControlTab({
    .id = IDD_CONTROL_TAB,
    .controls = {
        // The machine actions.
        GROUPBOX(g_strControl_2, 1554, 5, 2, 546, 84),
        Button(g_strBeltCleaning_2, IDC_CONTROL_BELT_CLEANING, 12, 14),
        Button(g_strCleaning, IDC_CONTROL_CLEANING, 120, 14),
        Button(g_strRoller, IDC_CONTROL_ROLLER, 228, 14),
        Button(g_strWiping, IDC_CONTROL_WIPING, 336, 14),
        Button(g_strManualFeed, IDC_CONTROL_MANUAL_FEED, 444, 14),
        Button(g_strSpiral, IDC_CONTROL_SPIRAL, 12, 50),
        Button(g_strCleanGapSet, IDC_CONTROL_CLEAN_GAP_SET, 120, 50),
        Button(g_strCarriageRelease, IDC_CONTROL_CARRIAGE_RELEASE, 228, 50, kTwoLines),
        Button(g_strGapSet, IDC_CONTROL_GAP_SET, 336, 50),
        Button(g_strBeltHome, IDC_CONTROL_BELT_HOME, 444, 50),
        // The setup dialogs and the language.
        GROUPBOX(g_strSet, 1379, 5, 90, 330, 84),
        Button(g_strSystemSet, IDC_CONTROL_SYSTEM_SET, 12, 102),
        Button(g_strFactorySet, IDC_CONTROL_FACTORY_SET, 120, 102),
        Button(g_strCalibTable, IDC_CONTROL_CALIB_TABLE, 228, 102),
        // The face carries the word; the text is the same in every language.
        PUSHBUTTON(g_strSingleLanguage_2, IDC_CONTROL_LANGUAGE, 12, 138, kButtonWidth, kButtonHeight, BS_BITMAP)
            .Kept(),
        Button(g_strHeadInformation, IDC_CONTROL_HEAD_INFORMATION, 120, 138),
        // The calibration prints.
        GROUPBOX(g_strAlignPrint, 1555, 341, 90, 210, 120),
        Button(g_strPrime, IDC_CONTROL_PRIME, 346, 102),
        Button(g_strFeed, IDC_CONTROL_FEED, 448, 102),
        Button(g_strHorizontal, IDC_CONTROL_HORIZONTAL, 346, 138),
        Button(g_strBidirectional, IDC_CONTROL_BIDIRECTIONAL, 448, 138),
        Button(g_strHorizontalInterleave, IDC_CONTROL_HORI_INTERLEAVE, 346, 174, kTwoLines),
        Button(g_strBidirectionalInterleave, IDC_CONTROL_BIDIR_INTERLEAVE, 448, 174, kTwoLines),
        // The calibration print's parameters.
        GROUPBOX(g_strAlignParameter, 1558, 5, 178, 330, 84),
        LTEXT(g_strCSpeed, 1171, 12, 194, 80, 10),
        PUSHBUTTON("", IDC_CONTROL_C_SPEED, 96, 190, 80, 18).Dynamic(),
        LTEXT("[Hz]", IDC_STATIC, 180, 194, 30, 10).Kept(),
        LTEXT(g_strLeftMargin, 1396, 12, 216, 80, 10),
        PUSHBUTTON("", IDC_CONTROL_LEFT_MARGIN, 96, 212, 80, 18).Dynamic(),
        LTEXT("mm", IDC_STATIC, 180, 216, 30, 10).Kept(),
        LTEXT("UV Mode", 1174, 12, 238, 80, 10).Kept(),
        // The UV mode is only shown, and it cannot be changed: the button stays greyed.
        PUSHBUTTON("Normal", IDC_CONTROL_UV_MODE, 96, 234, 80, 18, WS_DISABLED).Kept(),
        // The head lift and the exit.
        GROUPBOX(g_strEtc, 1395, 341, 214, 104, 48),
        Button(g_strHeadUpDown, IDC_CONTROL_HEAD_UP_DOWN, 343, 228, kTwoLines),
        GROUPBOX(g_strExit, 1556, 447, 214, 104, 48),
        PUSHBUTTON(g_strExit, IDC_CONTROL_EXIT, 479, 226, 40, 30, BS_BITMAP),
    },
});

// A dialog run for its own sake: it reports its own failures, its result is not used.
template <class Dlg>
void RunDialog(CControlTab&)
{
    // A new dialog for each press, so no step, flag or request is left over from an earlier run.
    Dlg dlg;
    dlg.DoModal();
}

void RunCleanGapSet(CControlTab&)
{
    CCleanGapSetWaitDlg dlg;
    dlg.m_nGapSetMode = 0;
    dlg.DoModal();
}

// The calibration page's C-Speed, which also shows the speed on the print tab.
void RunCSpeed(CControlTab& tab)
{
    Host().CalibrationPage().OnBnClickedCSpeed();
    // The value lives on the calibration side, so this page's button must be refreshed once the
    // handler returns.
    tab.UpdateSpeedMarginText();
}

void RunLeftMargin(CControlTab& tab)
{
    const ModelLimits& limits = Host().Limits();
    // The field behind the left margin is m_nRightMarginApplied, in tenths of a millimetre: 125 is
    // 12.5 mm. The key pad gets its address, so the button text is built again from the field
    // afterwards.
    Host().KeyPadInput(g_strLeftMargin[g_nLanguage], &Host().AdjustmentTab().m_nRightMarginApplied,
                       limits.m_nLeftMarginMin, limits.m_nLeftMarginMax, tab.GetDlgItem(IDC_CONTROL_LEFT_MARGIN),
                       g_strMm[g_nLanguage], 1);
    tab.UpdateSpeedMarginText();
}

enum class Needs { Nothing, Controller };

struct ControlButton {
    UINT nID;
    // A plain function pointer, which lets the table be constexpr; it takes the template functions
    // and the lambdas alike, as long as a lambda captures nothing.
    void (*pfnRun)(CControlTab&);
    // The default means that a row naming only an id and a function also runs while the link is
    // down.
    Needs needs = Needs::Nothing; // Controller: refused with the disconnect message while the link is down
};

// What each button runs.
constexpr ControlButton kControlButtons[] = {
    {IDC_CONTROL_BELT_CLEANING, RunDialog<CWashingWaitDlg>, Needs::Controller},
    {IDC_CONTROL_CLEANING, RunDialog<CCleaningWaitDlg>, Needs::Controller},
    {IDC_CONTROL_ROLLER, RunDialog<CRollerWaitDlg>, Needs::Controller},
    {IDC_CONTROL_WIPING, RunDialog<CWipingWaitDlg>, Needs::Controller},
    {IDC_CONTROL_MANUAL_FEED, RunDialog<CManualFeedDlg>, Needs::Controller},
    {IDC_CONTROL_SPIRAL, RunDialog<CSpiralWaitDlg>, Needs::Controller},
    {IDC_CONTROL_CLEAN_GAP_SET, RunCleanGapSet, Needs::Controller},
    // The calibration page's release: no checks and no log line.
    {IDC_CONTROL_CARRIAGE_RELEASE, RunDialog<CCarriageRelDlg>, Needs::Controller},
    {IDC_CONTROL_GAP_SET, [](CControlTab&) { OpenScreen(kHeadGapSetOpener); }, Needs::Controller},
    {IDC_CONTROL_BELT_HOME, RunDialog<CBeltHomeWaitDlg>, Needs::Controller},
    {IDC_CONTROL_SYSTEM_SET, [](CControlTab&) { OpenScreen(kSystemSetupOpener); }},
    {IDC_CONTROL_FACTORY_SET, [](CControlTab&) { Host().CalibrationPage().OnBnClickedFactorySet(); }},
    {IDC_CONTROL_CALIB_TABLE, [](CControlTab&) { Host().CalibrationPage().OnBnClickedCalibTable(); }},
    {IDC_CONTROL_LANGUAGE, [](CControlTab&) { OpenScreen(kLanguageOpener); }},
    {IDC_CONTROL_C_SPEED, RunCSpeed},
    {IDC_CONTROL_LEFT_MARGIN, RunLeftMargin},
    {IDC_CONTROL_HEAD_UP_DOWN, [](CControlTab&) { OpenScreen(kHeadLiftToggleOpener); }, Needs::Controller},
    {IDC_CONTROL_HEAD_INFORMATION, [](CControlTab&) { OpenScreen(kHeadInformationOpener); }, Needs::Controller},
    // The main dialog's close, which asks first when it is set to.
    {IDC_CONTROL_EXIT, [](CControlTab&) { Host().CloseProgram(1); }},
};

constexpr int kTipWidth = 300;
// In milliseconds, so a tip stays up for 20 seconds.
constexpr int kTipShowMs = 20000;

} // namespace

CControlTab::CControlTab(CWnd* pParent) : CScreenPage(IDD_CONTROL_TAB, pParent)
{
}

const MessageMap* CControlTab::GetMessageMap() const
{
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        // This range runs from 1003 to 1291 and holds every id in kControlButtons; the next one
        // holds 1292 to 1297. A new button needs an id inside the first range and a row in the
        // table, or its press does nothing.
        ON_CONTROL_RANGE<&CControlTab::OnBnClickedButton>(BN_CLICKED, IDC_CONTROL_LANGUAGE, IDC_CONTROL_HEAD_UP_DOWN),
        ON_CONTROL_RANGE<&CControlTab::OnBnClickedAlignPrint>(BN_CLICKED, IDC_CONTROL_PRIME,
                                                              IDC_CONTROL_HORI_INTERLEAVE),
        ON_MESSAGE<&CControlTab::OnJogReverseStart>(WM_CONTROL_JOG_REVERSE_START),
        ON_MESSAGE<&CControlTab::OnJogReverseStop>(WM_CONTROL_JOG_REVERSE_STOP),
        ON_MESSAGE<&CControlTab::OnJogForwardStart>(WM_CONTROL_JOG_FORWARD_START),
        ON_MESSAGE<&CControlTab::OnJogForwardStop>(WM_CONTROL_JOG_FORWARD_STOP),
    });
    return &map;
}

BOOL CControlTab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    // Both buttons have BS_BITMAP in the template, which makes them draw the image and not their
    // text.
    static_cast<CButton*>(GetDlgItem(IDC_CONTROL_EXIT))->SetBitmap(Host().StatusImage(kExitFace));
    static_cast<CButton*>(GetDlgItem(IDC_CONTROL_LANGUAGE))->SetBitmap(Host().StatusImage(kLanguageFace));

    // Must come before the other tip calls, which act on the window it makes.
    m_toolTip.Create(this);
    m_toolTip.SetMaxTipWidth(kTipWidth);
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, kTipShowMs);
    m_toolTip.SetTipBkColor(RGB(0, 0, 0));
    m_toolTip.SetTipTextColor(RGB(255, 255, 255));
    m_toolTip.AddTool(GetDlgItem(IDC_CONTROL_EXIT), "Exit the program.");
    m_toolTip.AddTool(GetDlgItem(IDC_CONTROL_LANGUAGE), "Select the language you want to use.");

    m_bManualMotionOn = 0;
    m_bWinderMotorOn = 0;
    UpdateSpeedMarginText();
    return TRUE;
}

BOOL CControlTab::PreTranslateMessage(MSG* pMsg)
{
    // The tip control sees the mouse messages only through this relay, before they are dispatched;
    // without it no tip would show. The base class then handles the message as usual.
    m_toolTip.RelayEvent(pMsg);
    return CScreenPage::PreTranslateMessage(pMsg);
}

// Runs at opening, at each tab activation, after a language change and after the two edits above,
// so values changed elsewhere show up when the page comes back.
void CControlTab::UpdateSpeedMarginText()
{
    CString strText;
    strText.Format("%d", Host().CalibrationTab().m_nCalibPrintFreq);
    SetDlgItemText(IDC_CONTROL_C_SPEED, strText);
    // Stored in tenths and shown with one decimal: 50 gives 5.0. Dividing by 10.0 and not by 10
    // keeps the decimal and passes the double that the format needs.
    strText.Format("%.1f", Host().AdjustmentTab().m_nRightMarginApplied / 10.0);
    SetDlgItemText(IDC_CONTROL_LEFT_MARGIN, strText);
}

void CControlTab::OnBnClickedButton(UINT nID)
{
    for (const ControlButton& button : kControlButtons)
        if (button.nID == nID) {
            // CheckLinkUp returns 0 when the action may go on. It is called only for rows that
            // need the controller, so the setup dialogs open without it.
            if (button.needs == Needs::Nothing || CheckLinkUp() == 0)
                button.pfnRun(*this);
            // Each id has one row, so the search ends at the first match; an id in the range
            // without a row falls through and does nothing.
            return;
        }
}

void CControlTab::OnBnClickedAlignPrint(UINT nID)
{
    // The id goes along unchanged, so the six buttons share one handler and can still be told
    // apart by the opener.
    OpenScreen(kCalibUserButtonOpener, nID);
}

void CControlTab::Jog(UINT message, BYTE byDirection)
{
    // The message number goes along so that a repeated post reaches the same handler again.
    RunHoldMotion(*this, message, byDirection, m_bManualMotionOn);
}

// Neither parameter is read, so a message posted again needs to carry nothing.
LRESULT CControlTab::OnJogReverseStart(WPARAM, LPARAM)
{
    Jog(WM_CONTROL_JOG_REVERSE_START, kHoldMotionReverse);
    return 0;
}

LRESULT CControlTab::OnJogReverseStop(WPARAM, LPARAM)
{
    // Both stop handlers send the same kHoldMotionStop; they differ only in the message passed on
    // for posting again.
    Jog(WM_CONTROL_JOG_REVERSE_STOP, kHoldMotionStop);
    return 0;
}

LRESULT CControlTab::OnJogForwardStart(WPARAM, LPARAM)
{
    Jog(WM_CONTROL_JOG_FORWARD_START, kHoldMotionForward);
    return 0;
}

LRESULT CControlTab::OnJogForwardStop(WPARAM, LPARAM)
{
    Jog(WM_CONTROL_JOG_FORWARD_STOP, kHoldMotionStop);
    return 0;
}
