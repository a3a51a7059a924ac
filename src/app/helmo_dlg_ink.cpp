// The ink screens that the main dialog itself opens or serves: the ink code dialog on a logo
// click, and the print tab's margin after an image shift.

#include "app/helmo_dlg.h"

LRESULT CHelmoDlg::OnLogoClick(WPARAM, LPARAM)
{
    m_dlgInkAbcCode.DoModal();
    return 0;
}

void CHelmoDlg::PrintTabSpeedChanged()
{
    m_tabPrint.m_rtlPageC1A.UpdatePrintFreqSpeedTexts();
}

void CHelmoDlg::PrintTabLeftMarginChanged()
{
    CString str;
    str.Format("%.1f", m_tabPrint.m_nRtlLeftMargin / 10.0);
    m_tabPrint.SetDlgItemText(IDC_PRINT_LEFT_MARGIN, str);
}
