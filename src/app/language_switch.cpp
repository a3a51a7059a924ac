/*
 * Lets the operator choose a language and applies a confirmed change; g_nLanguage is set before
 * the saving and re-captioning, so that both work with the new value.
 */
#include "app/language_switch.h"

#include "app/helmo_dlg.h"
#include "screens/shell/language_sel_dlg.h"
#include "platform/message_box.h"

void RunLanguageSelection(CHelmoDlg& dlg, LanguageOpener opener)
{
    CLanguageSelDlg dlgLanguage;
    dlgLanguage.m_nLanguage = g_nLanguage;
    const int nOldLanguage = g_nLanguage;
    if (dlgLanguage.DoModal() != IDOK)
        return;
    g_nLanguage = dlgLanguage.m_nLanguage;
    if (g_nLanguage == nOldLanguage)
        return;
    // The 1 makes SaveSettings take over the print tab's RTL error check box first.
    dlg.SaveSettings(1);
    dlg.ApplyLanguage();
    dlg.UpdateButtonBitmaps();
    // The new language has already brought the console back to level 0.
    if (opener == LanguageOpener::FactorySettingsTab)
        AfxMessageBox("Please re-run the program.", MB_OK);
}
