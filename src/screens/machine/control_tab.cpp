#include "screens/machine/control_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kControlTabTemplate{.id = IDD_CONTROL_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterControlTab(kControlTabTemplate);

constexpr int IDC_CONTROL_TAB_LANGUAGE = 1003;
} // namespace

CControlTab::CControlTab(CWnd* pParent) : CScreenPage(IDD_CONTROL_TAB, pParent)
{
}

void CControlTab::OnLanguageChanged()
{
    // The Language button reads the same in every language.
    SetDlgItemText(IDC_CONTROL_TAB_LANGUAGE, g_strSingleLanguage_2);
}
