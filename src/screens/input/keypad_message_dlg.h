#pragma once
// CKeyPadMessageDlg: the key pads' notice that a typed value lies outside its limits
// (template 155), three centred lines filled by the opener. The pads ignore its result.

#include "platform/dialog.h"

constexpr UINT IDD_KEYPAD_MESSAGE_DLG = 155;

class CKeyPadMessageDlg : public CDialog {
public:
    explicit CKeyPadMessageDlg(CWnd* pParent = nullptr);

    CString m_strNotice;
    CString m_strValue;
    CString m_strRange;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
