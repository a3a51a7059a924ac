#pragma once
// CInitDataLoadSaveDlg ("Data Load/Save"): at every link-up, in one tick 500 ms after it
// opens, reads the controller's versions and total print time, writes the whole settings set
// in the order the controller expects, and tells the firmware to run.

#include "platform/progress_ctrl.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_INIT_DATA_LOAD_SAVE_DLG = 222;

class CInitDataLoadSaveDlg : public CWaitStepDlg {
public:
    explicit CInitDataLoadSaveDlg(CWnd* pParent = nullptr);

    // 0, or -1 at the first failed read.
    int LoadData();
    // 0 when every write that must succeed did, else -1. A failed firmware run is shown with
    // its own message and fails the download too.
    int SaveData();

    CProgressCtrl m_progress;
    int m_bFirmwareRunFailed = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
};
