#include "screens/machine/belt_length_calc_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "platform/message_box.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterBeltLengthCalcWait(WaitDialogTemplate(
    IDD_BELT_LENGTH_CALC_WAIT_DLG, "Wait... (Belt Length)", true, IDC_WAIT_STATUS, "Wait... (Belt Length)"));

constexpr int kDone = 1;
constexpr int kSensorFault = 2;

} // namespace

CBeltLengthCalcWaitDlg::CBeltLengthCalcWaitDlg(CWnd*) : CWaitStepDlg(IDD_BELT_LENGTH_CALC_WAIT_DLG)
{
}

void CBeltLengthCalcWaitDlg::ApplyLanguage()
{
    SetWindowText(g_strWaitBeltLength[g_nLanguage]);
    SetDlgItemText(IDC_WAIT_STATUS, g_strWaitBeltLength[g_nLanguage]);
}

void CBeltLengthCalcWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        m_nStep = 1;
        if (WriteStart(REG_BELT_LENGTH_START) != 1)
            OnCancel();
        break;
    case 1: {
        if (Protocol().ReadRegister(REG_BELT_LENGTH_DONE, 4) != 1) {
            OnCancel();
            break;
        }
        const int nDone = Link().GetCalibrationTabReplies().m_nBeltLengthDone;
        if (nDone == kDone) {
            m_nStep = 2;
        } else if (nDone == kSensorFault) {
            // No measurement: the opener must not take the old one for a new one.
            AfxMessageBox(g_strErrorBeltHomeSensor[g_nLanguage], MB_OK);
            OnCancel();
        }
        break;
    }
    case 2:
        if (Protocol().ReadRegister(REG_BELT_LENGTH_RESULT, 4) == 1)
            OnOK();
        else
            OnCancel();
        break;
    default:
        break;
    }
}
