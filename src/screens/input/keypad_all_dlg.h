#pragma once
// CKeyPadAllDlg: the on-screen text keyboard (template 164). One line of at most 64
// characters: letters, digits, the space and the symbols of the five enabled symbol keys.
// The entry starts empty; after IDOK m_strInput holds the text.

#include "platform/dialog.h"
#include "platform/edit.h"
#include "screens/input/keypad_all_keys.h"

#include <utility>

constexpr UINT IDD_KEYPAD_ALL_DLG = 164;

class CKeyPadAllDlg : public CDialog {
public:
    explicit CKeyPadAllDlg(CWnd* pParent = nullptr);

    CString m_strInput;
    CString m_strTitle;
    signed char m_nKeyCount = 0;
    char m_szKeyBuf[256] = {};
    BYTE m_bShift = 0;
    CEdit m_edtInput;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // Each character key adds its character for the current Shift state.
    template <UINT nID>
    void OnBnClickedKey()
    {
        const KeyPadAllKey* pKey = FindKeyPadAllKey(nID);
        AppendKey(m_bShift ? pKey->chShiftOn : pKey->chShiftOff);
    }
    void OnBnClickedSpace();
    void OnBnClickedShift();
    void OnBnClickedBackspace();

    void AppendKey(char ch);
    void RefreshEntry();
    void UpdateKeyCaptions();

private:
    template <std::size_t... I>
    static MessageMap BuildMessageMap(const MessageMap* pBase, std::index_sequence<I...>);
};
