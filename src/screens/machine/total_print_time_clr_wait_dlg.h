#pragma once
// CTotalPrintTimeClrWaitDlg: clears the controller's total print time
// (REG_TOTAL_PRINT_TIME_CLEAR) 500 ms after it opens and reads the total again.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_TOTAL_PRINT_TIME_CLR_WAIT_DLG = 247;

class CTotalPrintTimeClrWaitDlg : public CWaitStepDlg {
public:
    explicit CTotalPrintTimeClrWaitDlg(CWnd* pParent = nullptr);

protected:
    void RunStep() override;
};
