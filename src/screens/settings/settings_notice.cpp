/*
 * Shows a modal message that can only be confirmed, with its button captions in the current
 * language.
 */
#include "screens/settings/settings_notice.h"

#include "text/texts.h"
#include "screens/input/message_dlg.h"

void ShowNotice(const CString& strMessage, const char* const* pszCancelCaption)
{
    CMessageDlg dlg;
    dlg.m_strMessage = strMessage;
    dlg.m_strOkCaption = g_strOk[g_nLanguage];
    // The default is chosen before indexing, so a null pszCancelCaption is never dereferenced.
    dlg.m_strCancelCaption = (pszCancelCaption ? pszCancelCaption : g_strCancel)[g_nLanguage];
    dlg.m_bEnableOk = 1;
    dlg.m_bEnableCancel = 0;
    dlg.DoModal();
}

CString Blank(const char* pszText)
{
    return CString("\r\n\r\n") + pszText;
}
