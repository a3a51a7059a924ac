#pragma once
// CWaitActionDlg: the wait dialog that writes, waits and reads, each dialog a row of
// WaitAction. Step 0 writes the row's block, or 1 to its start register; step 1 reads its done
// register every tick until the controller reports the end (or the head lift has stopped);
// step 2 reads its result. A part that the row leaves out takes no tick, and the dialog ends
// with OK after the last part it has. A failed transaction or a sensor fault ends it with
// Cancel. A register 0 is none: the controller has no register 0.

#include "screens/machine/wait_step_dlg.h"

class CWaitActionDlg;

struct WaitAction {
    WORD wStartRegister = 0;
    // The block written in place of the plain start, built from the dialog's inputs
    // (StartBlockOf).
    RegisterBlock (*pfnStartBlock)(const CWaitActionDlg& dlg) = nullptr;
    // Shown when the write fails, before Cancel.
    const char* pszWriteFail = nullptr;
    WORD wDoneRegister = 0;
    int& (*pfnDoneValue)(CGuiLinkHost& link) = nullptr; // byte 0 of the last done-register reply
    // Shown for the done value 2, a sensor fault, before the dialog ends with Cancel; without
    // one the value 2 is polled through.
    const char* const* pszSensorFault = nullptr;
    // Cancel at once on a cover or collision fault or a lost link, before any transaction.
    bool bAbortCheck = false;
    // A failed read of the done register is read again at the next tick (no sensor fault then).
    bool bRetryFailedRead = false;
    // The wait is the head lift's poll, not a done register.
    bool bAwaitLiftStop = false;
    // Read (four bytes) after the wait; its reply is the dialog's result.
    WORD wResultRegister = 0;
    WaitStepTiming timing{};
};

class CWaitActionDlg : public CWaitStepDlg {
public:
    CWaitActionDlg(UINT nIDTemplate, const WaitAction& action);

protected:
    void RunStep() override;

private:
    // Whether the row has the part of the step.
    bool Has(int nStep) const;
    // The first step from nStep on whose part the row has.
    int PartFrom(int nStep) const;
    // To the row's next part, or OK at once when it has none left.
    void GoOn();
    bool Write();
    DoneOutcome Await();

    const WaitAction& m_action;
};

// The start block of a row of the dialog class Dlg, built from its inputs:
//   .pfnStartBlock = StartBlockOf<CMyWaitDlg, MyStartBlock>,
template <class Dlg, RegisterBlock (*pfnBuild)(const Dlg&)>
RegisterBlock StartBlockOf(const CWaitActionDlg& dlg)
{
    // A row belongs to one dialog class, and only that class runs it.
    return pfnBuild(static_cast<const Dlg&>(dlg));
}
