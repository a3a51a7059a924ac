#pragma once
// A calibration print started from a button: the readiness check (a refusal has shown its
// message and nothing opens), the linear feed compensation set of the print, then the
// calibration print dialog with the button's title and pattern, run modally.

#include "platform/captions.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

#include <functional>
#include <span>

class CCalibPrintDlg;

struct CalibPrintRequest {
    CString strTitle;
    int nPattern = 0;
    int nCalibValue = 0; // the ship page's m_nCalibValue for this print
    // What the pattern reads besides (pass mode, feed mode, colour), and anything the opener
    // does once the check has passed and before the dialog opens.
    std::function<void(CCalibPrintDlg&)> prepare;
};

// False when the machine was not ready; the print's own result is not used.
bool RunCalibPrint(const CalibPrintRequest& request);

// A page's print button: its pattern and the title of the print (the ship page's set 0).
struct CalibPrintButton {
    UINT nButton;
    int nPattern;
    TextTable pszTitle;
};

// The print of button nButton of the table, if it is one; prepare as in CalibPrintRequest.
void RunCalibPrintButton(std::span<const CalibPrintButton> buttons, UINT nButton,
                         const std::function<void(CCalibPrintDlg&)>& prepare = {});
