#pragma once
// CWaitDlg: one short controller procedure chosen by the opener's m_nMode, which then serves
// as the step: the cleaning unit's move to the purge position (1) or home (11), one write of
// the cleaner outputs (21), the controller's SDRAM test (31) and its one-shot check (35), the
// print-data path test (51) and its one-shot check (55). IDOK when the procedure succeeded,
// IDCANCEL when it failed. It has no button and no time-out.

#include "screens/machine/wait_step_dlg.h"

#include <memory>

constexpr UINT IDD_WAIT_DLG = 514;

enum WaitDlgMode : int {
    WAIT_PURGE_POSITION = 1,
    WAIT_PURGE_POSITION_DONE = 2,
    WAIT_HOME_RETURN = 11,
    WAIT_HOME_RETURN_DONE = 12,
    WAIT_CLEANER = 21,
    WAIT_SDRAM_TEST = 31,
    WAIT_SDRAM_TEST_DONE = 32,
    WAIT_SDRAM_TEST_CHECK = 35,
    WAIT_DATA_TEST = 51,
    WAIT_DATA_TEST_DONE = 52,
    WAIT_DATA_TEST_CHECK = 55,
};

class CWaitDlg : public CWaitStepDlg {
public:
    explicit CWaitDlg(CWnd* pParent = nullptr);
    ~CWaitDlg() override;

    CString m_strTitle;
    CString m_strText;
    int m_nMode = 0;
    int m_nCleanerPos = 0;    // mode 21: 0 cleaner front, 1 rear
    int m_nPurgeSolenoid = 0; // mode 21: 1 ink purge solenoid on, 0 off
    // The test block of mode 51; kept until the dialog is destroyed, as a sender may read it.
    std::unique_ptr<BYTE[]> m_pTestBuf;

protected:
    void InitSteps() override;
    void RunStep() override;
    void OnDestroy() override;

private:
    void SendDataTest();
    void AwaitDataTestVerdict();
    void SendOverCard();
    void SendOverUsb();
    // Stops a USB transfer still reading the test block.
    void ReleaseTestBuffer();
};

// Runs one procedure with the text as title and text; its result.
INT_PTR RunWaitDlg(const CString& strText, int nMode, int nCleanerPos = 0, int nPurgeSolenoid = 0);
