#include "screens/head/ink_abc_code_dlg.h"

namespace {
// The dialog's controls and texts come with the ink code screen.
const DialogTemplateRegistrar kRegisterInkAbcCode({
    .id = IDD_INK_ABC_CODE_DLG,
    .caption = "Ink Code",
    .captionText = kKeptCaption,
    .cx = 300,
    .cy = 200,
    .pointSize = 8,
    .style = kConsoleFrame | WS_SYSMENU,
});
} // namespace

CInkAbcCodeDlg::CInkAbcCodeDlg(CWnd* pParent) : CDialog(IDD_INK_ABC_CODE_DLG, pParent)
{
}
