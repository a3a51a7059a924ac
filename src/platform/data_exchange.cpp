/*
 * Copies text between a dialog's controls and its members, and binds control objects to windows.
 * Both DDX_ functions get their window through PrepareCtrl, which returns null from the first
 * failure on.
 */
#include "platform/data_exchange.h"

#include "platform/wnd.h"

#include <cstdio>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    if (m_bFailed)
        return nullptr;
    CWnd* ctl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!ctl) {
        std::fprintf(stderr, "data exchange: no control %d\n", nIDC);
        Fail();
        return nullptr;
    }
    return ctl->m_hWnd;
}

void CDataExchange::Fail()
{
    m_bFailed = true;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    CWnd* ctl = CWnd::FromHandle(h);
    if (!ctl)
        return;
    if (pDX->m_bSaveAndValidate)
        ctl->GetWindowText(value);
    else
        ctl->SetWindowText(value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An object that already has a window returns before any lookup, so repeating the exchange
    // neither subclasses it twice nor fails on it.
    if (rControl.m_hWnd)
        return;
    if (!pDX->PrepareCtrl(nIDC))
        return;
    if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd))
        pDX->Fail();
}
