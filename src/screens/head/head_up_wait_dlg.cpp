/*
 * Supplies only a template and a constant action; CWaitActionDlg carries out the wait.
 */
#include "screens/head/head_up_wait_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadUpWait({
    .id = IDD_HEAD_UP_WAIT_DLG,
    .captionText = g_strHeadUp,
    .controls = {WaitText(g_strWaitHeadUp)},
});

// The start register begins the move, and bAwaitLiftStop makes the lift's stop the end of the
// wait.
const WaitAction kHeadUp{
    .wStartRegister = REG_HEAD_UP_START,
    .bAwaitLiftStop = true,
};

} // namespace

CHeadUpWaitDlg::CHeadUpWaitDlg(CWnd*) : CWaitActionDlg(IDD_HEAD_UP_WAIT_DLG, kHeadUp)
{
}
