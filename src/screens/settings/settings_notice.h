#pragma once
// The settings screens' outcome notice: CMessageDlg with the text and only OK enabled.

#include "platform/cstring.h"

// pszCancelCaption names the disabled button (g_strCancel unless given).
void ShowNotice(const CString& strMessage, const char* const* pszCancelCaption = nullptr);
// The text set two lines down, as the notices show their one-line outcomes.
CString Blank(const char* pszText);
