#pragma once
// CHeadUpDnWaitDlg: toggles the head lift. It reads the lift state, commands the other
// position (up while the heads are down, down while they are up) and waits until the lift
// has stopped. Every Head Up/Down button runs it through RunHeadLiftToggle.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HEAD_UP_DN_WAIT_DLG = 223;

class CHeadUpDnWaitDlg : public CWaitStepDlg {
public:
    explicit CHeadUpDnWaitDlg(CWnd* pParent = nullptr);

    CString m_strStatus;
    int m_nLiftOption = 0; // byte 1 of the lift command

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
};

// What a page's Head Up/Down button does: the toggle with the lift option 1; its result is
// not used.
void RunHeadLiftToggle();
