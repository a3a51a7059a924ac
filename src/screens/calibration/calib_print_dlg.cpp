#include "screens/calibration/calib_print_dlg.h"

#include "screens/calibration/calib_print_setup.h"
#include "link/register_map.h"
#include "platform/message_box.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "text/texts.h"

namespace {

constexpr int kStepIdle1 = -10;
constexpr int kStepIdle2 = -20;
constexpr int kStepSetup = 0;
constexpr int kStepSetup2 = 1;
constexpr int kStepHeadTables = 2;
constexpr int kStepStart = 10;
constexpr int kStepPoll = 20;
constexpr int kStepPaused = 100;

constexpr int kPauseMode = 1;
constexpr int kResumeMode = 2;
constexpr int kStopped = 1;
constexpr int kTestPrintPattern = 0; // the test print's progress: its job runs on the print tab
constexpr int kPatternFeedStep = 2;
constexpr int kPatternFeedTest = 18; // the head tables go without the feed values
constexpr int kPrintEndedByte = 2;
constexpr int kPatternEndedByte = 5;

const DialogTemplateRegistrar kRegisterCalibPrint({
    .id = IDD_CALIB_PRINT_DLG,
    .captionText = kDynamicCaption,
    .cx = 220,
    .cy = 96,
    .swallowEnterEscape = true,
    .controls = {
        CTEXT("", IDC_WAIT_STATUS, 0, 16, 220, 16).Dynamic(),
        CTEXT("", IDC_CALIB_PRINT_COUNT, 0, 36, 220, 12).Dynamic(),
        PUSHBUTTON("", IDC_CALIB_PRINT_PAUSE, 30, 62, 70, 22).Dynamic(),
        PUSHBUTTON(g_strCancel, IDCANCEL, 120, 62, 70, 22),
    },
});

// Byte 1 of the pattern start: the feed pass mode of pattern 2, the parameter of 21 and 22.
int PatternStartParam(int nPattern, int nPassMode, int nPatternParam)
{
    switch (nPattern) {
    case kPatternFeedStep: return nPassMode;
    case 21:
    case 22: return nPatternParam;
    default: return 0;
    }
}

// The one-colour patterns take their head from the member their kind uses.
int PatternColor(int nPattern, int nBidirColor, int nHoriColor)
{
    switch (nPattern) {
    case 15:
    case 20: return nBidirColor;
    case 23:
    case 24: return nHoriColor;
    default: return -1;
    }
}

const ScreenOpenerRegistrar kRegisterCheckedCalibPrintOpener(kCheckedCalibPrintOpener,
                                                             [](const CString& strTitle, int nPattern, int nPassMode) {
                                                                 CCalibPrintDlg dlg;
                                                                 dlg.m_strPatternName = strTitle;
                                                                 dlg.m_nPattern = nPattern;
                                                                 dlg.m_nPassMode = nPassMode;
                                                                 dlg.m_bReadyChecked = 1;
                                                                 dlg.DoModal();
                                                             });
} // namespace

CCalibPrintDlg::CCalibPrintDlg(CWnd*) : CWaitStepDlg(IDD_CALIB_PRINT_DLG)
{
}

const MessageMap* CCalibPrintDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CCalibPrintDlg::OnBnClickedCancel>(IDCANCEL),
        ON_BN_CLICKED<&CCalibPrintDlg::OnBnClickedPause>(IDC_CALIB_PRINT_PAUSE),
    });
    return &map;
}

void CCalibPrintDlg::InitSteps()
{
    SetDlgItemText(IDC_CALIB_PRINT_COUNT, "");
    InitPatternData();
    SetWindowText(m_strPatternName);
    CString strStatus;
    strStatus.Format(g_strWait_2[g_nLanguage], m_strPatternName.GetString());
    SetDlgItemText(IDC_WAIT_STATUS, strStatus);

    CalibrationTabValues& calib = Host().CalibrationTab();
    calib.m_bCalibCancelReq = 0;
    calib.m_bCalibPauseReq = 0;
    SetDlgItemText(IDC_CALIB_PRINT_PAUSE, g_strPause[g_nLanguage]);
    EnableButtons(FALSE);
    m_nStep = kStepIdle1;
    g_calibrationTabPattern.m_nCalibPrintState = 0;
    g_calibrationTabPattern.m_nCalibSendCount = 0;

    // Checked again, as the machine may have changed since the opener's check; the winder
    // question that the opener's check had answered is not asked twice. The test print's own
    // job is the print that this dialog follows, not another one.
    const bool bOpenerChecked = m_bReadyChecked != 0;
    m_bReadyChecked = 0;
    if ((m_nPattern != kTestPrintPattern && CheckPrintMayStart() != 0)
        || CheckMachineReadyToPrint(bOpenerChecked) != 0) {
        OnCancel();
        KillTimer(TIMER_STEP);
    }
}

void CCalibPrintDlg::OnOK()
{
    Host().CalibrationTab().m_bPatternPrinting = 0;
    CWaitStepDlg::OnOK();
}

void CCalibPrintDlg::OnCancel()
{
    Host().CalibrationTab().m_bPatternPrinting = 0;
    CWaitStepDlg::OnCancel();
}

void CCalibPrintDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    FreePatternBuffers();
}

void CCalibPrintDlg::EnableButtons(BOOL bEnable)
{
    GetDlgItem(IDCANCEL)->EnableWindow(bEnable);
    GetDlgItem(IDC_CALIB_PRINT_PAUSE)->EnableWindow(bEnable);
}

void CCalibPrintDlg::OnBnClickedCancel()
{
    Host().CalibrationTab().m_bCalibCancelReq = 1;
    EnableButtons(FALSE);
}

void CCalibPrintDlg::OnBnClickedPause()
{
    int& bPauseReq = Host().CalibrationTab().m_bCalibPauseReq;
    bPauseReq = bPauseReq == 0 ? 1 : 0;
    SetDlgItemText(IDC_CALIB_PRINT_PAUSE, (bPauseReq ? g_strResume : g_strPause)[g_nLanguage]);
    EnableButtons(FALSE);
}

void CCalibPrintDlg::FailPrint()
{
    AfxMessageBox(g_strPleaseRetryPrinting[g_nLanguage], MB_OK);
    OnCancel();
}

void CCalibPrintDlg::RunStep()
{
    if (MachineFaultOrLinkDown()) {
        OnCancel();
        return;
    }
    switch (m_nStep) {
    case kStepIdle1: m_nStep = kStepIdle2; break;
    case kStepIdle2: m_nStep = kStepSetup; break;
    case kStepSetup:
        m_nStep = kStepSetup2;
        // The test print's job is the print tab's, which stops it.
        if (m_nPattern != kTestPrintPattern)
            Host().CalibrationTab().m_bPatternPrinting = 1;
        if (SendCalibPrintSetup() != 0)
            FailPrint();
        break;
    case kStepSetup2:
        // A resume after a pause in step 10 comes back here, so that the head tables are sent
        // again before the pattern starts.
        m_nStep = kStepHeadTables;
        if (CalibPrintSetupStep2() != 0)
            FailPrint();
        break;
    case kStepHeadTables:
        m_nStep = kStepStart;
        if (SendHeadTables(1, 1, m_nPattern == kPatternFeedTest ? 0 : 1) != 0) {
            FailPrint();
            return;
        }
        EnableButtons(TRUE);
        break;
    case kStepStart:
        if (!HandleStopRequest() && !HandlePauseRequest(false))
            StartPattern();
        break;
    case kStepPoll:
        if (!HandleStopRequest() && !HandlePauseRequest(Machine().m_bCtrlStatusBit0 != 0))
            PollPrintState();
        break;
    case kStepPaused:
        if (!HandleStopRequest() && Host().CalibrationTab().m_bCalibPauseReq == 0)
            Resume();
        break;
    default: break;
    }
}

bool CCalibPrintDlg::HandleStopRequest()
{
    int& bCancelReq = Host().CalibrationTab().m_bCalibCancelReq;
    if (bCancelReq != 1)
        return false;
    if (ConfirmStopPrint() == kStopped)
        OnCancel();
    else
        bCancelReq = 0;
    EnableButtons(TRUE);
    return true;
}

bool CCalibPrintDlg::HandlePauseRequest(bool bControllerPause)
{
    int& bPauseReq = Host().CalibrationTab().m_bCalibPauseReq;
    if (bControllerPause) {
        // The controller asks for the pause: as if the operator had pressed Pause.
        bPauseReq = 1;
        SetDlgItemText(IDC_CALIB_PRINT_PAUSE, g_strResume[g_nLanguage]);
    }
    if (bPauseReq != 1)
        return false;
    if (OpenScreen(kPrintPauseWaitOpener, kPauseMode) == IDOK) {
        SetDlgItemText(IDC_CALIB_PRINT_PAUSE, g_strResume[g_nLanguage]);
        m_nResumeStep = m_nStep == kStepStart ? kStepSetup2 : kStepPoll;
        m_nStep = kStepPaused;
    }
    EnableButtons(TRUE);
    return true;
}

void CCalibPrintDlg::Resume()
{
    if (OpenScreen(kPrintPauseWaitOpener, kResumeMode) == IDOK) {
        SetDlgItemText(IDC_CALIB_PRINT_PAUSE, g_strPause[g_nLanguage]);
        m_nStep = m_nResumeStep;
        // Only a confirmed resume lets the print tick send again.
        Host().PrintTab().m_bPrintPaused = 0;
    }
    EnableButtons(TRUE);
}

void CCalibPrintDlg::StartPattern()
{
    const ShipTabValues& ship = Host().ShipTab();
    SetPrinterSerialNo(ship.m_strPrinterSerialNo);
    m_nKindOfInk = ship.m_nKindOfInk;
    m_nCalibDropSize = Host().CalibrationTab().m_nCalibDropSize;
    m_nColor = PatternColor(m_nPattern, m_nBidirColor, m_nHoriColor);
    m_nFeedDpiMode = m_nFeedMode;
    SetLogSink([](const char* pszLine) { Host().WriteLog(pszLine); });
    // A pattern that was not built is not started: the builder has shown why, and the
    // controller would report a print that never was.
    if (!BuildPattern(m_nPattern) && PatternHasLayout(m_nPattern)) {
        OnCancel();
        return;
    }

    const RegisterBlock start = RegisterBlock(REG_CALIB_PATTERN_START, 4)
                                    .Put8(0, m_nPattern)
                                    .Put8(1, PatternStartParam(m_nPattern, m_nPassMode, m_nPatternParam));
    if (Protocol().WriteBlock(start) != TRANSACTION_REPLIED) {
        FailPrint();
        return;
    }
    m_nStep = kStepPoll;
}

void CCalibPrintDlg::PollPrintState()
{
    if (Protocol().ReadRegister(REG_PRINT_STATE, 8) != TRANSACTION_REPLIED)
        return;
    const BYTE* state = Machine().m_PrintState;
    if (state[kPrintEndedByte] == 1 && state[kPatternEndedByte] == 1)
        OnOK();
    CalibrationTabPatternValues& repeat = g_calibrationTabPattern;
    if (repeat.m_nCalibPrintState == 0)
        return;
    const DWORD nPrinted = Machine().m_nPrintPhase;
    if (repeat.m_nCalibSendCount >= repeat.m_nCalibPrintState
        && nPrinted >= static_cast<DWORD>(repeat.m_nCalibPrintState))
        EndPatternJob();
    CString strCount;
    strCount.Format("%d", static_cast<int>(nPrinted));
    SetDlgItemText(IDC_CALIB_PRINT_COUNT, strCount);
}

int CCalibPrintDlg::CheckPrintWidth()
{
    if (Protocol().WriteBlock(RegisterBlock(REG_MEDIA_LENGTH_QUERY, 4).Put8(0, m_nPattern)) != TRANSACTION_REPLIED)
        return -1;
    if (Protocol().ReadRegister(REG_MEDIA_LENGTH_REMAIN, 4) != TRANSACTION_REPLIED)
        return -1;
    const double dMargin = Host().AdjustmentTab().m_nRightMarginApplied / 10.0;
    const double dImageWidth = Link().GetCalibrationTabReplies().m_nMediaLengthRemain;
    const double dPrintWidth = dMargin + dImageWidth;
    const double dMaxWidth = Host().Limits().m_dMaxPrintWidth;
    if (dPrintWidth <= dMaxWidth)
        return 0;
    CString strMessage;
    strMessage.Format(g_strMaximumPrintWidthExceededMm_2[g_nLanguage], static_cast<int>(dMaxWidth), dMargin,
                      dImageWidth, dPrintWidth);
    AfxMessageBox(strMessage, MB_OK);
    return -1;
}
