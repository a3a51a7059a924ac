#include "screens/head/ink_abc_code_dlg.h"

namespace {
// The dialog's controls come with the ink code screen.
const DialogTemplate kInkAbcCodeTemplate{.id = IDD_INK_ABC_CODE_DLG, .caption = "Ink Code", .cx = 300, .cy = 200};
const DialogTemplateRegistrar kRegisterInkAbcCode(kInkAbcCodeTemplate);
} // namespace

CInkAbcCodeDlg::CInkAbcCodeDlg(CWnd* pParent) : CDialog(IDD_INK_ABC_CODE_DLG, pParent)
{
}
