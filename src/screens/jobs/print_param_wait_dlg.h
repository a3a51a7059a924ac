#pragma once
// CPrintParamWaitDlg: before a print starts and before a paused print resumes, writes the job's
// print parameters to the controller, one register group a step. It ends with OK only when
// every write was confirmed; a failed write says "Please retry Printing." and ends with Cancel,
// and the opener starts or resumes nothing.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_PRINT_PARAM_WAIT_DLG = 234;

class CPrintParamWaitDlg : public CWaitStepDlg {
public:
    explicit CPrintParamWaitDlg(CWnd* pParent = nullptr);

    // 1 at a print start: the print-data path is initialised before the parameters. Cleared by
    // the step that acts on it.
    int m_bInitDataPath = 0;

    // Each 0 when all its writes were confirmed, else -1 at the first that was not; the
    // registers after it are not sent.
    int SendDataPathInit();
    int SendPrintParams();
    int SendHeadTables();

protected:
    void RunStep() override;

private:
    int InitDataPathOfNewJob();
};
