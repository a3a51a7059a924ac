/*
 * Sends the command that holds the calibration voltages, waits for the operator's OK, then sends
 * the release and closes. The click handler only sets a flag; RunStep does all the sending, moving
 * from step 0 to the held step once the start is accepted.
 */
#include "screens/head/head_volt_calib_dlg.h"

#include "link/parameter_blocks.h"
#include "platform/data_exchange.h"
#include "screens/host/controller_press.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterHeadVoltCalib({
    .id = IDD_HEAD_VOLT_CALIB_DLG,
    .captionText = g_strHeadVoltageCalibration,
    .cx = 200,
    .cy = 110,
    .swallowEnterEscape = true,
    .controls = {EDITTEXT(IDC_HEAD_VOLT_CALIB_TEXT, 10, 8, 180, 64, ES_MULTILINE | ES_READONLY).Dynamic(),
                 DEFPUSHBUTTON(g_strOk, IDOK, 70, 80, 60, 20)},
});

constexpr int kStepHeld = 10;
// These two values serve the displayed text only; the command block is built from an on/off flag
// and does not take them.
constexpr double kVh2Volts = 12.0;
constexpr double kVh1Volts = 6.0;

} // namespace

CHeadVoltCalibDlg::CHeadVoltCalibDlg(CWnd*) : CWaitStepDlg(IDD_HEAD_VOLT_CALIB_DLG)
{
}

const MessageMap* CHeadVoltCalibDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROLLER_CLICKED<&CHeadVoltCalibDlg::OnBnClickedOk>(IDOK),
    });
    return &map;
}

void CHeadVoltCalibDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HEAD_VOLT_CALIB_TEXT, m_strText);
}

void CHeadVoltCalibDlg::InitSteps()
{
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_strText.Format(
        "\r\n - VH2 : %2.1f[V] (TP1, TP4) \r\n - VH1A : %2.1f[V] (TP2, TP5) \r\n - VH1B : %2.1f[V] (TP3, TP6)",
        kVh2Volts, kVh1Volts, kVh1Volts);
    UpdateData(FALSE);
    m_bOkPressed = 0;
}

void CHeadVoltCalibDlg::EnableOk()
{
    // Enabled first, because a disabled window cannot take the keyboard focus.
    CWnd* pOk = GetDlgItem(IDOK);
    pOk->EnableWindow(TRUE);
    pOk->SetFocus();
}

void CHeadVoltCalibDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        // A refused start is sent again at the next tick.
        if (Protocol().WriteBlock(BuildHeadVoltCalib(true)) == TRANSACTION_REPLIED)
            m_nStep = kStepHeld;
        // Runs after a refused start too; a click made at step 0 stays in m_bOkPressed until the
        // held step reads it.
        EnableOk();
        break;
    case kStepHeld:
        if (!m_bOkPressed)
            break;
        // Cleared before the write, so each click makes one release attempt and a refusal waits
        // for a new click.
        m_bOkPressed = 0;
        // A refused release leaves the voltages held; OK can be pressed again.
        if (Protocol().WriteBlock(BuildHeadVoltCalib(false)) == TRANSACTION_REPLIED)
            OnOK();
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        break;
    default: break;
    }
}

void CHeadVoltCalibDlg::OnBnClickedOk()
{
    m_bOkPressed = 1;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}
