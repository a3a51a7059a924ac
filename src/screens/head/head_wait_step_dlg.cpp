#include "screens/head/head_wait_step_dlg.h"

#include "link/register_map.h"

namespace {
constexpr int kLiftMoving = 1;  // byte of the head lift state
} // namespace

bool CHeadWaitStepDlg::WriteBlock(const RegisterBlock& block)
{
    return Protocol().WriteRegister(block.wAddress, block.abyData, block.nLength) == TRANSACTION_REPLIED;
}

bool CHeadWaitStepDlg::WriteOrCancel(const RegisterBlock& block)
{
    if (WriteBlock(block))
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
    if (ReadOrCancel(REG_HEAD_UPDOWN_STATE, 4) && Machine().m_HeadUpDownState[kLiftMoving] == 0)
        OnOK();
}
