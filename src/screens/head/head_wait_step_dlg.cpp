/*
 * Gives the head wait dialogs transaction helpers that cancel the dialog on failure, so a step
 * only has to stop when one returns false.
 */
#include "screens/head/head_wait_step_dlg.h"

#include "link/register_map.h"

namespace {
constexpr int kLiftMoving = 1; // byte of the head lift state
} // namespace

bool CHeadWaitStepDlg::WriteOrCancel(const RegisterBlock& block)
{
    if (Protocol().WriteBlock(block) == TRANSACTION_REPLIED)
        return true;
    OnCancel();
    return false;
}

bool CHeadWaitStepDlg::ReadOrCancel(WORD wAddress, BYTE nLength)
{
    if (Protocol().ReadRegister(wAddress, nLength) == TRANSACTION_REPLIED)
        return true;
    OnCancel();
    return false;
}

void CHeadWaitStepDlg::AwaitLiftStopped()
{
    // The state byte is tested only after a successful read; a failed one has already cancelled
    // the dialog.
    if (ReadOrCancel(REG_HEAD_UPDOWN_STATE, 4) && Machine().m_HeadUpDownState[kLiftMoving] == 0)
        OnOK();
}
