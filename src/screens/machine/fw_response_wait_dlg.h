#pragma once
// CFwResponseWaitDlg ("Firmware Response"): proves at every connection that the controller's
// firmware answers. It writes the handshake byte until the write is taken, then reads the
// answer until it is 0x55; each phase has 49 tries, one per 100 ms, and lasts its 50 ticks
// of time however long a try waits for its reply, and one reply time-out more at most.

#include "platform/progress_ctrl.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_FW_RESPONSE_WAIT_DLG = 221;

class CFwResponseWaitDlg : public CWaitStepDlg {
public:
    explicit CFwResponseWaitDlg(CWnd* pParent = nullptr);

    CProgressCtrl m_progress;
    int m_nTryCount = 0; // ticks spent in the current phase

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;

private:
    // Step nStep (sending, waiting for the answer) starts its phase now.
    void BeginPhase(int nStep);
    // Counts the ticks that have passed in the phase as spent; true when they are all.
    bool PhaseTimeSpent();
    // The phase's failure message, then Cancel.
    void FailPhase();

    ULONGLONG m_ullPhaseStart = 0; // GetTickCount64 when the phase began
};
