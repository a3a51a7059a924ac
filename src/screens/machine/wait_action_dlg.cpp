/*
 * Interprets a WaitAction row as up to three parts, write, wait and read, in that order. RunStep
 * first skips to the next part the row has and performs it; GoOn then moves to the following part
 * or ends with OK. The parts cancel the dialog themselves when they fail, so RunStep only has to
 * act on success.
 */
#include "screens/machine/wait_action_dlg.h"

#include "platform/message_box.h"

namespace {
enum Step { kStepWrite = 0, kStepWait = 1, kStepRead = 2, kStepEnd = 3 };
} // namespace

// The row is held by reference and must outlive the dialog.
CWaitActionDlg::CWaitActionDlg(UINT nIDTemplate, const WaitAction& action)
    : CWaitStepDlg(nIDTemplate, action.timing), m_action(action)
{
}

bool CWaitActionDlg::Has(int nStep) const
{
    switch (nStep) {
    case kStepWrite: return m_action.wStartRegister != 0 || m_action.pfnStartBlock != nullptr;
    case kStepWait: return m_action.wDoneRegister != 0 || m_action.bAwaitLiftStop;
    case kStepRead: return m_action.wResultRegister != 0;
    default: return false;
    }
}

// For a row with only a wait and a result, step 0 becomes 1. A row with none of the remaining
// parts gives kStepEnd.
int CWaitActionDlg::PartFrom(int nStep) const
{
    while (nStep < kStepEnd && !Has(nStep))
        ++nStep;
    return nStep;
}

void CWaitActionDlg::GoOn()
{
    // A row with only a write goes from step 0 straight to 3 and ends in the same tick.
    m_nStep = PartFrom(m_nStep + 1);
    if (m_nStep == kStepEnd)
        OnOK();
}

bool CWaitActionDlg::Write()
{
    // A block builder takes precedence over the start register when the row has both.
    const TransactionResult result = m_action.pfnStartBlock ? Protocol().WriteBlock(m_action.pfnStartBlock(*this))
                                                            : WriteStart(m_action.wStartRegister);
    if (result == TRANSACTION_REPLIED)
        return true;
    if (m_action.pszWriteFail)
        AfxMessageBox(m_action.pszWriteFail, MB_OK);
    OnCancel();
    return false;
}

DoneOutcome CWaitActionDlg::Await()
{
    // A failed lift read has already cancelled the dialog and comes back as Running, which keeps
    // GoOn from being called.
    if (m_action.bAwaitLiftStop)
        return AwaitLiftStopped() ? DoneOutcome::Done : DoneOutcome::Running;
    // A row with a done register needs pfnDoneValue too, as it is called without a check.
    int& nDoneValue = m_action.pfnDoneValue(Link());
    if (m_action.bRetryFailedRead)
        return PollDone(m_action.wDoneRegister, nDoneValue);
    return AwaitDone(m_action.wDoneRegister, nDoneValue, m_action.pszSensorFault);
}

void CWaitActionDlg::RunStep()
{
    if (m_action.bAbortCheck && MachineFaultOrLinkDown()) {
        OnCancel();
        return;
    }
    // A part that the row leaves out takes no tick.
    m_nStep = PartFrom(m_nStep);
    switch (m_nStep) {
    case kStepWrite:
        if (Write())
            GoOn();
        break;
    case kStepWait:
        if (Await() == DoneOutcome::Done)
            GoOn();
        break;
    case kStepRead:
        // The read is the last possible part, so success ends the dialog directly.
        if (ReadOrCancel(m_action.wResultRegister, 4))
            OnOK();
        break;
    default: break;
    }
}
