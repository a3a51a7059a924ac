#pragma once
// CCalibPrintDlg: prints one calibration or test pattern from end to end. It checks the
// machine, sends the set-up and the head tables, has the pattern built into the print output
// engine's staging buffer, starts it on the controller (REG_CALIB_PATTERN_START) and polls
// REG_PRINT_STATE until the controller reports it printed. The operator may pause, resume and
// cancel (confirmed) once the set-up has been sent.
//
// Opening it: run CheckPrintMayStart and CheckMachineReadyToPrint first (a refusal has shown
// its message) and set m_bReadyChecked, or leave the checks to the dialog, which runs them
// again in any case (m_bReadyChecked 0: it asks the winder question itself); set the
// ship page's m_nCalibValue (0 for every pattern but the feed prints), then construct it, set
// m_strPatternName and m_nPattern and what the pattern reads (m_nPassMode for 2, 18 and 19,
// m_nFeedMode for 2, m_nBidirColor for 15 and 20, m_nHoriColor for 23 and 24,
// m_nPatternParam for 21 and 22) and run DoModal: IDOK when the pattern was printed, IDCANCEL
// when it was refused, failed or stopped. The same object may be run again.

#include "print/patterns/calib_pattern_job.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_CALIB_PRINT_DLG = 218;
constexpr UINT IDC_CALIB_PRINT_PAUSE = 1322;
constexpr UINT IDC_CALIB_PRINT_COUNT = 1193;

class CCalibPrintDlg : public CWaitStepDlg, public CCalibPatternJob {
public:
    explicit CCalibPrintDlg(CWnd* pParent = nullptr);

    CString m_strPatternName; // the window caption and the "%s" of the status line
    int m_nPattern = 0;
    int m_nFeedMode = -1;  // pattern 2: its feed-adjustment title 0 to 7; else none
    int m_nBidirColor = 0; // patterns 15 and 20: the head 0 to 7
    int m_nHoriColor = 0;  // patterns 23 and 24: the head 0 to 7
    int m_nResumeStep = 0; // where a resume goes on: 1 (set-up again) or 20 (the poll)
    // The opener's CheckMachineReadyToPrint passed just before DoModal: the dialog checks
    // again without asking the winder question a second time. Cleared at every opening, so
    // a reused dialog asks itself.
    int m_bReadyChecked = 0;

    // The width check before a print, which no screen calls: 0, or -1 after its message
    // (a failed transaction without one).
    int CheckPrintWidth();

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;
    // The dialog's own ends: the pattern print is over on the controller.
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnBnClickedCancel();
    void OnBnClickedPause();

private:
    void FailPrint();
    void EnableButtons(BOOL bEnable);
    // The stop check of steps 10, 20 and 100; true when a Cancel was pending.
    bool HandleStopRequest();
    // The pause check of steps 10 and 20; true when a pause was asked for.
    bool HandlePauseRequest(bool bControllerPause);
    void Resume();
    void StartPattern();
    void PollPrintState();
};
