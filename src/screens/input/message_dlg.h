#pragma once
// CMessageDlg: the console's message box (template 208). The opener gives the whole text,
// with its own CR LF line breaks, and both button captions; a notice disables button 2.
// DoModal: IDOK after button 1 or Enter, IDCANCEL after button 2, Escape or the close box.
// A notice is a box with only OK: Escape and the close box answer it as OK.

#include "platform/dialog.h"

constexpr UINT IDD_MESSAGE_DLG = 208;

class CMessageDlg : public CDialog {
public:
    explicit CMessageDlg(CWnd* pParent = nullptr);

    CString m_strMessage;
    CString m_strOkCaption;
    CString m_strCancelCaption;
    int m_bEnableOk = 1;
    int m_bEnableCancel = 1;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The same box on another template.
    CMessageDlg(UINT nIDTemplate, CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnClose() override;

private:
    bool IsNotice() const { return m_bEnableOk && !m_bEnableCancel; }
};

// The question in a message box with Yes and No in the current language: true after Yes.
bool AskYesNo(const CString& strQuestion);
