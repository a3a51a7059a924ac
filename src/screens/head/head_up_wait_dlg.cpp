#include "screens/head/head_up_wait_dlg.h"

#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadUpWait({
    .id = IDD_HEAD_UP_WAIT_DLG,
    .captionText = g_strHeadUp,
    .controls = {WaitText(g_strWaitHeadUp)},
});

} // namespace

CHeadUpWaitDlg::CHeadUpWaitDlg(CWnd*) : CHeadWaitStepDlg(IDD_HEAD_UP_WAIT_DLG)
{
}

void CHeadUpWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        m_nStep = 1;
        if (WriteStart(REG_HEAD_UP_START) != TRANSACTION_REPLIED)
            OnCancel();
        break;
    case 1: AwaitLiftStopped(); break;
    default: break;
    }
}
