#pragma once
// CHeadTempLowWaitDlg: a print waits here until the heads are warm. It reads the head
// temperatures every tick and goes on (OK) once the readiness test says so or the operator
// chose Ignore, or ends (Cancel) after Print Cancel; the buttons take effect only after a
// read that succeeded. WaitHeadTempReady opens it when the heads are not ready.

#include "screens/machine/wait_step_dlg.h"

#include <functional>

constexpr UINT IDD_HEAD_TEMP_LOW_WAIT_DLG = 237;
constexpr UINT IDC_HEAD_TEMP_IGNORE = 1326;
constexpr UINT IDC_HEAD_TEMP_PRINT_CANCEL = 1183;

// The calibration tab's head temperature readiness test: 1 when the heads are ready.
using HeadTempReadyTest = std::function<int()>;

class CHeadTempLowWaitDlg : public CWaitStepDlg {
public:
    explicit CHeadTempLowWaitDlg(HeadTempReadyTest isHeadTempReady, CWnd* pParent = nullptr);

    int m_bIgnore = 0;
    int m_bPrintCancel = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;

private:
    void OnBnClickedIgnore();
    void OnBnClickedPrintCancel();

    HeadTempReadyTest m_isHeadTempReady;
};

// 0 when the print may go on (ready, or the operator ignored the low temperature), -1 when
// the operator cancelled it, -2 when the temperatures could not be read.
int WaitHeadTempReady(const HeadTempReadyTest& isHeadTempReady);
