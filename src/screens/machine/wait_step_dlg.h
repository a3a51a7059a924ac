#pragma once
// CWaitStepDlg: the step machine of the wait dialogs. A wait dialog runs one step of its action
// per tick of its step timer; each step is at most a few register transactions, which pump
// messages while they wait. While another transaction is pending a tick runs no step and only
// arms the 27 ms retry timer, so a step never starts inside another transaction and is never
// re-entered. A dialog ends only through OnOK or OnCancel called from its RunStep.

#include "platform/dialog.h"
#include "screens/host/screen_link.h"

constexpr UINT_PTR TIMER_STEP = 100;
constexpr UINT TIMER_STEP_PERIOD = 100;
constexpr UINT_PTR TIMER_STEP_RETRY = 27;
constexpr UINT TIMER_STEP_RETRY_PERIOD = 27;

// The control that shows a wait dialog's text.
constexpr UINT IDC_WAIT_STATUS = 1192;

struct WaitStepTiming {
    UINT_PTR nStepTimer = TIMER_STEP;
    UINT nStepPeriod = TIMER_STEP_PERIOD;
    // Postpone the step by 27 ms while a register transaction is pending.
    bool bBusyRetry = true;
    // Arm the step timer again after every step; otherwise RunStep arms it where it must.
    bool bRearmAfterStep = true;
};

class CWaitStepDlg : public CDialog {
public:
    explicit CWaitStepDlg(UINT nIDTemplate, WaitStepTiming timing = {});

    int m_nStep = 0;

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    // Enter and Escape cannot end a wait dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The caption and the template's texts at the current language.
    virtual void ApplyLanguage() = 0;
    // What a dialog sets up after its texts and before its first tick (buttons, bars, flags).
    virtual void InitSteps() {}
    virtual void RunStep() = 0;

    void ArmStepTimer();

    // Cover open or collision fault in the error word, or the command link down.
    static bool MachineFaultOrLinkDown();
    // A start register's payload: four bytes, byte 0 the value.
    static int WriteStart(WORD wAddress, BYTE byValue = 1);

private:
    WaitStepTiming m_timing;
};
