// What the main dialog shows again after a screen of another subsystem that a page opened.
#include "app/helmo_dlg.h"

namespace {
// The test page's front take-up buttons, usable only in the winder's mode 0.
constexpr int kTakeUpFrontButtons[] = {1008, 1009};
} // namespace

void CHelmoDlg::SystemSetupApplied()
{
    for (const int nID : kTakeUpFrontButtons)
        if (CWnd* pButton = m_tabTest.GetSafeHwnd() ? m_tabTest.GetDlgItem(nID) : nullptr)
            pButton->EnableWindow(m_tabSetting.m_nWinderMode == 0);
    UpdateStatusIcons();
}
