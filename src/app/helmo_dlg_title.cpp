#include "app/helmo_dlg.h"

#include "core/editions.h"

// The title and the machine constants of the model.
void CHelmoDlg::SetWindowTitleByModel()
{
    if (g_nModelType != kModelPx7362)
        return;
    const CString& strTitle = EditionString(g_nModelType, kEditionTitle);
    SetWindowText(strTitle);
    g_strWindowTitle = strTitle;
    m_dMaxPrintWidth = 1851.0;
    g_nHeadNumFeed = 8;
    g_nHeadNum = 8;
    g_nHeadBlockSlots = 8;
    g_nPassMode = 1;
}
