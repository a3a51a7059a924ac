#pragma once
// CWaitStepDlg: the step machine of the wait dialogs. A wait dialog runs one step of its action
// per tick of its step timer; each step is at most a few register transactions, which pump
// messages while they wait. While another transaction is pending a tick runs no step and only
// arms the 27 ms retry timer, so a step never starts inside another transaction and is never
// re-entered. A dialog ends only through OnOK or OnCancel called from its RunStep. Its
// template (wait_dialog_template.h) binds its texts and swallows Enter and Escape.

#include "platform/dialog.h"
#include "screens/host/screen_link.h"
#include "screens/machine/wait_dialog_template.h"

constexpr UINT_PTR TIMER_STEP = 100;
constexpr UINT TIMER_STEP_PERIOD = 100;
constexpr UINT_PTR TIMER_STEP_RETRY = 27;
constexpr UINT TIMER_STEP_RETRY_PERIOD = 27;

// What a read of an action's done register found. Its reply's byte 0 is the action's done
// value: 1 done, 2 done with a sensor fault (in the actions that report one), else not yet.
enum class DoneOutcome {
    Done,
    SensorFault,
    Running,    // read again at the next tick
    ReadFailed, // no valid reply: the done value was not overwritten and says nothing
};

struct WaitStepTiming {
    UINT_PTR nStepTimer = TIMER_STEP;
    UINT nStepPeriod = TIMER_STEP_PERIOD;
    // Postpone the step by 27 ms while a register transaction is pending.
    bool bBusyRetry = true;
    // Arm the step timer again after every step; otherwise RunStep arms it where it must.
    bool bRearmAfterStep = true;
};

// One step, half a second after the dialog opens.
constexpr WaitStepTiming kOneShotTiming{.nStepTimer = 500, .nStepPeriod = 500};

class CWaitStepDlg : public CDialog {
public:
    explicit CWaitStepDlg(UINT nIDTemplate, WaitStepTiming timing = {});

    int m_nStep = 0;

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;

    // What a dialog sets up after its bound texts and before its first tick (buttons, bars,
    // flags, the texts it composes itself, the first step when it is not 0).
    virtual void InitSteps() {}
    virtual void RunStep() = 0;

    void ArmStepTimer();

    // Cover open or collision fault in the error word, or the command link down.
    static bool MachineFaultOrLinkDown();
    // A start register's payload: four bytes, byte 0 the value.
    static TransactionResult WriteStart(WORD wAddress, BYTE byValue = 1);
    // Writes the block; false, after Cancel, when the write failed.
    bool WriteOrCancel(const RegisterBlock& block);
    // Reads nLength bytes of the register; false, after Cancel, when the read failed.
    bool ReadOrCancel(WORD wAddress, BYTE nLength);
    // Reads the done register (four bytes) and then looks at nDoneValue, the member that its
    // reply overwrites; so a value left from an earlier run never counts.
    static DoneOutcome PollDone(WORD wDoneRegister, const int& nDoneValue);
    // The polling step of an action: PollDone, and a failed read ends the dialog with Cancel,
    // as does a sensor fault after its message pszSensorFault (without one the value 2 is
    // polled through, as Running). The caller goes on when the outcome is Done.
    DoneOutcome AwaitDone(WORD wDoneRegister, const int& nDoneValue, const char* const* pszSensorFault = nullptr);
    // The head lift's poll: true once the controller reports the lift stopped (byte 1 of the
    // state 0); a failed read ends the dialog with Cancel.
    bool AwaitLiftStopped();

private:
    WaitStepTiming m_timing;
};
