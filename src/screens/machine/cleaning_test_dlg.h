#pragma once
// CCleaningTestDlg: the cleaning unit test panel. It moves the cleaner front or rear,
// switches the ink purge solenoid and sends the unit to the purge position and home, each
// through a CWaitDlg; OK leaves the unit at rest (cleaner front, solenoid off, at home).

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_CLEANING_TEST_DLG = 505;

class CCleaningTestDlg : public CWaitStepDlg {
public:
    explicit CCleaningTestDlg(CWnd* pParent = nullptr);

    int m_bCloseRequest = 0;
    int m_nCleanerPos = 0;    // 0 front, 1 rear
    int m_nPurgeSolenoid = 0; // 1 on, 0 off
    int m_bAtPurgePosition = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedCleanerFront();
    void OnBnClickedCleanerRear();
    void OnBnClickedSolenoidOn();
    void OnBnClickedSolenoidOff();
    void OnBnClickedPurgePosition();
    void OnBnClickedHomeReturn();
    void OnBnClickedOk();

private:
    void WriteCleaner();
    void EnableButtons(BOOL bEnable);
    void ShowPurgePosition(BOOL bAtPurgePosition);
};
