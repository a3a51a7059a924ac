#pragma once
// What the wait dialogs' templates share: 160 x 80 dialog units with the centred text across
// the full width, and a progress bar under it where a dialog has one.

#include "platform/dialog_template.h"

constexpr short kWaitDialogWidth = 160;
constexpr short kWaitDialogHeight = 80;

// The control that shows a wait dialog's text.
constexpr UINT IDC_WAIT_STATUS = 1192;

// The centred text, bound to its text table.
DialogControl WaitText(TextTable pszText, UINT nID = IDC_WAIT_STATUS);
// The centred text that the dialog itself sets while it runs.
DialogControl WaitText(const char* pszTemplateText, UINT nID = IDC_WAIT_STATUS);
// A progress bar under the text.
DialogControl WaitProgressBar(UINT nID);
