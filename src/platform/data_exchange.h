#pragma once
// Data exchange between a dialog's controls and its members (DoDataExchange, UpdateData).

#include "platform/cstring.h"
#include "platform/messages.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control with the id; a missing control fails the exchange (nullptr).
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }
    // Ends the exchange: later DDX_ calls do nothing and UpdateData returns FALSE.
    void Fail();
    bool Failed() const { return m_bFailed; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    bool m_bFailed = false;
};

// The control's text to the member (saving) or the member to the control.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Binds the member control object to the control (once; later exchanges keep the binding).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
