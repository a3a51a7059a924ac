/*
 * Lets the operator start and stop the belt repeatedly with a chosen direction and speed before
 * closing the dialog. The button handlers send nothing to the belt themselves: they leave a
 * request in m_nRequest, and RunStep carries it out on its next call. Whether a run is on is read
 * back from the RUN button's text, so that label is state as well as display.
 */
#include "screens/machine/belt_test_dlg.h"

#include "link/register_map.h"
#include "screens/host/controller_press.h"
#include "screens/machine/belt_motion.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_DIRECTION = 1003;
constexpr UINT IDC_SPEED = 1004;
constexpr UINT IDC_RUN = 1286;
// Key pad limits in mm/s. Both fit the single speed byte of the run block, which would cut 300 to
// 44.
constexpr int kSpeedMin = 10;
constexpr int kSpeedMax = 100;

enum Request { kNone = 0, kRun = 1, kStop = 2, kStopThenOk = 3, kStopThenCancel = 4 };

// The labels keep their English texts in every language.
const DialogTemplateRegistrar kRegisterBeltTest({
    .id = IDD_BELT_TEST_DLG,
    .captionText = g_strBeltTest,
    .cx = 160,
    .cy = 130,
    .swallowEnterEscape = true,
    .controls = {
        LTEXT("Direction", 1503, 8, 14, 52, 12).Kept(),
        PUSHBUTTON("Forward", IDC_DIRECTION, 62, 10, 88, 20).Dynamic(),
        LTEXT("Speed", 1504, 8, 40, 52, 12).Kept(),
        PUSHBUTTON("", IDC_SPEED, 62, 36, 55, 20).Dynamic(),
        LTEXT("mm/s", 1505, 121, 40, 30, 12).Kept(),
        PUSHBUTTON("RUN", IDC_RUN, 30, 64, 100, 26).Dynamic(),
        DEFPUSHBUTTON(g_strOk, IDOK, 18, 104, 55, 18),
        PUSHBUTTON(g_strCancel, IDCANCEL, 87, 104, 55, 18),
    },
});

} // namespace

CBeltTestDlg::CBeltTestDlg(CWnd*) : CWaitStepDlg(IDD_BELT_TEST_DLG)
{
}

const MessageMap* CBeltTestDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROLLER_CLICKED<&CBeltTestDlg::OnBnClickedRun>(IDC_RUN),
        ON_BN_CLICKED<&CBeltTestDlg::OnBnClickedOk>(IDOK),
        ON_BN_CLICKED<&CBeltTestDlg::OnBnClickedCancel>(IDCANCEL),
        ON_BN_CLICKED<&CBeltTestDlg::OnBnClickedDirection>(IDC_DIRECTION),
        ON_BN_CLICKED<&CBeltTestDlg::OnBnClickedSpeed>(IDC_SPEED),
    });
    return &map;
}

void CBeltTestDlg::InitSteps()
{
    // Replaces the template's fixed "RUN", because Running() compares the label with this text; a
    // translation that differs would otherwise read as running from the start.
    SetDlgItemText(IDC_RUN, g_strRun_2[g_nLanguage]);
    m_nRequest = kNone;
    ShowDirection();
    CString strSpeed;
    strSpeed.Format("%d", m_nSpeed);
    SetDlgItemText(IDC_SPEED, strSpeed);
}

void CBeltTestDlg::ShowDirection()
{
    SetDlgItemText(IDC_DIRECTION, (m_nDirection == 0 ? g_strForward : g_strReverse)[g_nLanguage]);
}

// Any label other than the current language's RUN text counts as running, so the button's text
// must be set only from g_strRun_2 and g_strStop.
bool CBeltTestDlg::Running()
{
    CString strRun;
    GetDlgItemText(IDC_RUN, strRun);
    return strRun != g_strRun_2[g_nLanguage];
}

void CBeltTestDlg::EnableControls(BOOL bRun, BOOL bSettings, BOOL bClose)
{
    GetDlgItem(IDC_RUN)->EnableWindow(bRun);
    GetDlgItem(IDC_DIRECTION)->EnableWindow(bSettings);
    GetDlgItem(IDC_SPEED)->EnableWindow(bSettings);
    GetDlgItem(IDOK)->EnableWindow(bClose);
    GetDlgItem(IDCANCEL)->EnableWindow(bClose);
}

void CBeltTestDlg::OnBnClickedRun()
{
    const bool bRunning = Running();
    // The label changes before the command is sent, so it shows what was asked for, not what the
    // controller accepted.
    SetDlgItemText(IDC_RUN, (bRunning ? g_strRun_2 : g_strStop)[g_nLanguage]);
    m_nRequest = bRunning ? kStop : kRun;
    // Nothing more can be asked until the next step has sent this.
    EnableControls(FALSE, FALSE, FALSE);
}

void CBeltTestDlg::OnBnClickedOk()
{
    if (!Running()) {
        OnOK();
        return;
    }
    // The dialog stays open until RunStep has sent the stop. OK and Cancel both remain enabled, so
    // the later press wins: OK followed by Cancel before the next step leaves kStopThenCancel.
    m_nRequest = kStopThenOk;
    EnableControls(FALSE, FALSE, TRUE);
}

void CBeltTestDlg::OnBnClickedCancel()
{
    if (!Running()) {
        OnCancel();
        return;
    }
    m_nRequest = kStopThenCancel;
    EnableControls(FALSE, FALSE, TRUE);
}

void CBeltTestDlg::OnBnClickedDirection()
{
    // Any value other than 0 counts as reverse, so a 2 from the opener shows as reverse and turns
    // to 0 on the first press.
    m_nDirection = m_nDirection == 0 ? 1 : 0;
    ShowDirection();
}

void CBeltTestDlg::OnBnClickedSpeed()
{
    Host().KeyPadInput(g_strBeltTestSpeed[g_nLanguage], &m_nSpeed, kSpeedMin, kSpeedMax, GetDlgItem(IDC_SPEED), "mm/s",
                       0);
}

// The manual motion flag is cleared only when the controller has replied; after a failed stop it
// stays set.
void CBeltTestDlg::WriteStop()
{
    if (Protocol().WriteBlock(BeltStopBlock()) == TRANSACTION_REPLIED)
        Host().ControlTab().m_bManualMotionOn = 0;
    else
        ReportFailedStop("Belt Test");
}

void CBeltTestDlg::RunStep()
{
    switch (m_nRequest) {
    case kRun: {
        // Cleared so that one press sends one run block; left set, every later step would send it
        // again.
        m_nRequest = kNone;
        // A refused start is not reported: the dialog shows STOP and waits for the operator.
        if (Protocol().WriteBlock(BeltRunBlock(m_nDirection, m_nSpeed)) == TRANSACTION_REPLIED)
            Host().ControlTab().m_bManualMotionOn = 1;
        // Direction and speed stay locked during a run, since they reach the controller only in
        // the run block; kStop unlocks them.
        EnableControls(TRUE, FALSE, TRUE);
        break;
    }
    case kStop:
        m_nRequest = kNone;
        WriteStop();
        EnableControls(TRUE, TRUE, TRUE);
        break;
    case kStopThenOk:
        WriteStop();
        OnOK();
        break;
    case kStopThenCancel:
        WriteStop();
        OnCancel();
        break;
    default: break;
    }
}
