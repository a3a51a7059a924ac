#include "app/helmo_dlg.h"

#include "screens/head/home_check_dlg.h"

LRESULT CHelmoDlg::OnHomeCheckRequest(WPARAM, LPARAM)
{
    CHomeCheckDlg dlgHomeCheck;
    dlgHomeCheck.DoModal();
    // A later request of the controller is posted again.
    m_bHomeCheckPosted = 0;
    return 0;
}
