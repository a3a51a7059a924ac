#pragma once
// CSettingApplyWaitDlg: the user settings Apply's one step, the three settings blocks written
// from the applied settings. IDOK when the controller took all three, else IDCANCEL.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_SETTING_APPLY_WAIT_DLG = 462;

class CSettingApplyWaitDlg : public CWaitStepDlg {
public:
    explicit CSettingApplyWaitDlg(CWnd* pParent = nullptr);

protected:
    void RunStep() override;
};
