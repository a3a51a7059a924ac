#pragma once
// What the wait dialogs' templates share: 160 x 80 dialog units that swallow Enter and Escape,
// with the centred text across the full width, and a progress bar under it where a dialog has
// one. A wait dialog states only its number, title, frame (a close box) and controls:
//
//   const WaitDialogRegistrar kRegisterMyWait({
//       .id = IDD_MY_WAIT_DLG,
//       .captionText = g_strWaitMy,
//       .style = kConsoleFrame | WS_SYSMENU,
//       .controls = {WaitText(g_strWaitMy)},
//   });

#include "platform/dialog_template.h"

#include <string>
#include <utility>
#include <vector>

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

struct WaitDialogTemplate {
    UINT id = 0;
    std::string caption{};
    Caption captionText{};
    DWORD style = kConsoleFrame;
    std::vector<DialogControl> controls{};
};

DialogTemplate ToDialogTemplate(WaitDialogTemplate wait);

class WaitDialogRegistrar {
public:
    explicit WaitDialogRegistrar(WaitDialogTemplate wait) { RegisterDialogTemplate(ToDialogTemplate(std::move(wait))); }
};
