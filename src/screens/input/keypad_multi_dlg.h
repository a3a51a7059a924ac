#pragma once
// CKeyPadMultiDlg: the numeric key pad (template 375) behind KeyPadInputRun. In integer
// mode (m_nDecimals 0) it works on m_nMin, m_nMax, m_nCurrent and gives m_nValue; with 1
// to 3 decimals on m_dMin, m_dMax, m_dCurrent and gives m_dValue. OK takes the entry only
// inside the limits, else the out-of-range notice shows and the pad stays open.

#include "platform/dialog.h"
#include "screens/input/keypad_entry.h"

constexpr UINT IDD_KEYPAD_MULTI_DLG = 375;

class CKeyPadMultiDlg : public CDialog {
public:
    explicit CKeyPadMultiDlg(CWnd* pParent = nullptr);

    CString m_strTitle;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    int m_nMin = 0;
    int m_nMax = 0;
    double m_dCurrent = 0.0;
    double m_dValue = 0.0;
    int m_nCurrent = 0;
    int m_nValue = 0;
    CKeyPadEntry m_entry;
    CString m_strInput;
    CString m_strUnit;
    CString m_strCurrent;
    CString m_strMin;
    CString m_strMax;
    int m_nDecimals = 0;
    // -1 when a minus can be typed, else 1.
    int m_nSignMode = 1;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    // "1" to "9"; "0" is AppendZero.
    void OnBnClickedDigit(UINT nID);
    void AppendDigit(char chDigit);
    void AppendZero();
    void OnBnClickedPoint();
    void OnBnClickedMinus();
    void OnBnClickedClear();
    void OnBnClickedDel();
    void OnBnClickedMin();
    void OnBnClickedMax();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    LRESULT OnFocusEntry(WPARAM wParam, LPARAM lParam);

    void UpdateEntry();
    void RefreshEntry();

private:
    bool IsDecimalMode() const { return m_nDecimals > 0; }
    // L: the most characters an entry takes, its minus included.
    int EntryLimit() const;
    // The entry emptied, with the rules of the decimals and the sign.
    void EmptyEntry();
    // Reads the entry into m_nValue or m_dValue; the value in units of 10^-m_nDecimals.
    long long ParseEntry();
    bool IsInRange() const;
    void PresetLimit(bool bMax);
};
