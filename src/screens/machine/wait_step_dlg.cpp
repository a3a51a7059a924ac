/*
 * Supplies the timer loop and the controller transactions that the wait dialogs build on. Opening
 * the dialog resets the step, calls InitSteps and arms the timer; each tick then calls the derived
 * RunStep, or puts it off while the protocol is busy. The helpers ending in OrCancel, AwaitDone
 * and AwaitLiftStopped may end the dialog themselves, whereas PollDone and WriteStart only report
 * and leave that to the caller.
 */
#include "screens/machine/wait_step_dlg.h"

#include "link/alarm_bits.h"
#include "link/async_gui_socket.h"
#include "link/register_map.h"
#include "platform/message_box.h"
#include "text/language.h"

namespace {
// The alarms that end a step dialog with the abort check.
constexpr ULONGLONG kAbortAlarms = AlarmMask(AlarmBit::CoverOpen) | AlarmMask(AlarmBit::CollisionSensor);
constexpr int kDoneValue = 1;
constexpr int kSensorFaultValue = 2;
constexpr int kLiftMoving = 1; // byte of the head lift state
} // namespace

CWaitStepDlg::CWaitStepDlg(UINT nIDTemplate, WaitStepTiming timing) : CDialog(nIDTemplate), m_timing(timing)
{
}

BOOL CWaitStepDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Reset before InitSteps, so an override that sets another first step is not overwritten.
    m_nStep = 0;
    InitSteps();
    // The first step runs one period after the dialog is shown, never from here.
    ArmStepTimer();
    return TRUE;
}

void CWaitStepDlg::ArmStepTimer()
{
    SetTimer(m_timing.nStepTimer, m_timing.nStepPeriod);
}

void CWaitStepDlg::OnTimer(UINT_PTR nIDEvent)
{
    // The retry timer counts as a step tick only for dialogs that use the busy retry.
    const bool bRetry = m_timing.bBusyRetry && nIDEvent == TIMER_STEP_RETRY;
    if (bRetry || nIDEvent == m_timing.nStepTimer) {
        // Windows timers repeat, so this one is stopped before the step runs. Otherwise a message
        // box shown by the step would let further ticks in and run the step again inside itself.
        KillTimer(nIDEvent);
        // A busy protocol costs the step a delay, not its turn: m_nStep is untouched and the retry
        // timer comes back through this same check.
        if (m_timing.bBusyRetry && Protocol().m_bBusy == 1) {
            SetTimer(TIMER_STEP_RETRY, TIMER_STEP_RETRY_PERIOD);
        } else {
            RunStep();
            // Harmless after OnOK or OnCancel: the dialog ends before the next tick.
            if (m_timing.bRearmAfterStep)
                ArmStepTimer();
        }
    }
    CDialog::OnTimer(nIDEvent);
}

void CWaitStepDlg::OnDestroy()
{
    CDialog::OnDestroy();
    KillTimer(m_timing.nStepTimer);
    // Either timer may be pending when the dialog closes, depending on whether the last tick found
    // the protocol busy.
    KillTimer(TIMER_STEP_RETRY);
}

bool CWaitStepDlg::MachineFaultOrLinkDown()
{
    // One of the two alarms is enough, and so is a lost connection without any alarm.
    return (Link().GetMachineStatus().m_ErrorWord & kAbortAlarms) != 0 || g_guiSocket.m_bConnected == 0;
}

TransactionResult CWaitStepDlg::WriteStart(WORD wAddress, BYTE byValue)
{
    // The value goes into byte 0 of a four-byte block.
    return Protocol().WriteBlock(RegisterBlock(wAddress, 4).Put8(0, byValue));
}

bool CWaitStepDlg::WriteOrCancel(const RegisterBlock& block)
{
    if (Protocol().WriteBlock(block) == TRANSACTION_REPLIED)
        return true;
    OnCancel();
    return false;
}

bool CWaitStepDlg::ReadOrCancel(WORD wAddress, BYTE nLength)
{
    if (Protocol().ReadRegister(wAddress, nLength) == TRANSACTION_REPLIED)
        return true;
    OnCancel();
    return false;
}

// nDoneValue must refer to the place where the reply of this register is stored: it is read only
// after the transaction, so a stale value from an earlier reply is not taken for the new one.
DoneOutcome CWaitStepDlg::PollDone(WORD wDoneRegister, const int& nDoneValue)
{
    if (Protocol().ReadRegister(wDoneRegister, 4) != TRANSACTION_REPLIED)
        return DoneOutcome::ReadFailed;
    switch (nDoneValue) {
    case kDoneValue: return DoneOutcome::Done;
    case kSensorFaultValue: return DoneOutcome::SensorFault;
    default: return DoneOutcome::Running;
    }
}

DoneOutcome CWaitStepDlg::AwaitDone(WORD wDoneRegister, const int& nDoneValue, const char* const* pszSensorFault)
{
    const DoneOutcome outcome = PollDone(wDoneRegister, nDoneValue);
    // Without a text the value 2 counts as still running, so the caller polls on and the dialog
    // stays open.
    if (outcome == DoneOutcome::SensorFault && !pszSensorFault)
        return DoneOutcome::Running;
    if (outcome == DoneOutcome::SensorFault)
        // The action ended on a sensor fault: shown, and never reported as done.
        AfxMessageBox(pszSensorFault[g_nLanguage], MB_OK);
    if (outcome == DoneOutcome::SensorFault || outcome == DoneOutcome::ReadFailed)
        OnCancel();
    // After a cancel the outcome is still returned, so callers must go on only for Done.
    return outcome;
}

bool CWaitStepDlg::AwaitLiftStopped()
{
    // The state is looked at only after a successful read. False therefore means either that the
    // lift still moves or that the failed read has cancelled the dialog.
    return ReadOrCancel(REG_HEAD_UPDOWN_STATE, 4) && Machine().m_HeadUpDownState[kLiftMoving] == 0;
}
