#pragma once
// CFwResponseWaitDlg ("Firmware Response"): proves at every connection that the controller's
// firmware answers. It writes the handshake byte until the write is taken, then reads the
// answer until it is 0x55; each phase has 49 tries, one per 100 ms.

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
};
