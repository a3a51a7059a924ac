#pragma once
// CKeyPadPasswordDlg: the digit pad for access codes (template 159). It collects up to
// eight digits, masked, and hands them back as text; the opener judges them. After IDOK
// m_strInput holds 0 to 8 digits; after IDCANCEL it is empty.

#include "platform/dialog.h"
#include "platform/edit.h"
#include "screens/input/keypad_keys.h"

constexpr UINT IDD_KEYPAD_PASSWORD_DLG = 159;

class CKeyPadPasswordDlg : public CDialog {
public:
    explicit CKeyPadPasswordDlg(CWnd* pParent = nullptr);

    CString m_strInput;
    signed char m_nKeyCount = 0;
    char m_szKeyBuf[20] = {};
    CString m_strTitle;
    CEdit m_edtInput;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;

    void OnBnClickedOk();
    void OnBnClickedCancel();
    // "1" to "9" and "0".
    void OnBnClickedDigit(UINT nID) { AppendKey(DigitOfButton(nID)); }
    void OnBnClickedClr();
    void OnBnClickedDel();

    void AppendKey(char chDigit);
    void RefreshEntry();

private:
    void EmptyEntry();
};
