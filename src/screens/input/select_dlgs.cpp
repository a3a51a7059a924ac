/*
 * Binds the text members of each pop-up class to the shared base, which keeps their addresses and
 * reads them when the pop-up opens. The position in the list is the choice's index, so
 * m_strButton1 must come first.
 */
#include "screens/input/select_dlgs.h"

CSelect2Dlg::CSelect2Dlg(CWnd* pParent) : CSelectDlg(2, {&m_strButton1, &m_strButton2}, pParent)
{
}

CSelect3Dlg::CSelect3Dlg(CWnd* pParent) : CSelectDlg(3, {&m_strButton1, &m_strButton2, &m_strButton3}, pParent)
{
}

CSelect4Dlg::CSelect4Dlg(CWnd* pParent)
    : CSelectDlg(4, {&m_strButton1, &m_strButton2, &m_strButton3, &m_strButton4}, pParent)
{
}

CSelect5Dlg::CSelect5Dlg(CWnd* pParent)
    : CSelectDlg(5, {&m_strButton1, &m_strButton2, &m_strButton3, &m_strButton4, &m_strButton5}, pParent)
{
}

CSelect6Dlg::CSelect6Dlg(CWnd* pParent)
    : CSelectDlg(6, {&m_strButton1, &m_strButton2, &m_strButton3, &m_strButton4, &m_strButton5, &m_strButton6}, pParent)
{
}

CSelect8Dlg::CSelect8Dlg(CWnd* pParent)
    : CSelectDlg(8,
                 {&m_strButton1, &m_strButton2, &m_strButton3, &m_strButton4, &m_strButton5, &m_strButton6,
                  &m_strButton7, &m_strButton8},
                 pParent)
{
}

CSelect9Dlg::CSelect9Dlg(CWnd* pParent)
    : CSelectDlg(9,
                 {&m_strButton1, &m_strButton2, &m_strButton3, &m_strButton4, &m_strButton5, &m_strButton6,
                  &m_strButton7, &m_strButton8, &m_strButton9},
                 pParent)
{
}

// The first argument selects the template and the length of the list sets how many buttons receive
// a text, so the two must agree: 12 and twelve addresses here. The same holds for the other
// constructors.
CSelect12Dlg::CSelect12Dlg(CWnd* pParent)
    : CSelectDlg(12,
                 {&m_strButton1, &m_strButton2, &m_strButton3, &m_strButton4, &m_strButton5, &m_strButton6,
                  &m_strButton7, &m_strButton8, &m_strButton9, &m_strButton10, &m_strButton11, &m_strButton12},
                 pParent)
{
}
