#pragma once
// CKeyPadHeadVoltDlg: the key pad for one head voltage with one decimal and its on/off
// state (template 198). The opener sets m_strTitle, m_strUnit, m_dMin, m_dMax, m_dCurrent
// and m_nOnOff; after IDOK m_dValue and m_nOnOff hold the result.

#include "platform/dialog.h"
#include "platform/edit.h"
#include "screens/input/keypad_entry.h"

constexpr UINT IDD_KEYPAD_HEAD_VOLT_DLG = 198;

class CKeyPadHeadVoltDlg : public CDialog {
public:
    explicit CKeyPadHeadVoltDlg(CWnd* pParent = nullptr);

    CEdit m_edtCurrent;
    CString m_strCurrent;
    CEdit m_edtInput;
    CString m_strInput;
    CString m_strMin;
    CString m_strMax;
    CString m_strRangeMark;
    CString m_strOnOff;
    CString m_strTitle;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    double m_dCurrent = 0.0;
    double m_dValue = 0.0;
    CKeyPadEntry m_entry;
    int m_nOnOff = 0;
    CString m_strUnit;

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
    void OnBnClickedClear();
    void OnBnClickedDel();
    void OnBnClickedMin();
    void OnBnClickedMax();
    void OnBnClickedVoltOn();
    void OnBnClickedVoltOff();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    LRESULT OnFocusEntry(WPARAM wParam, LPARAM lParam);

    void UpdateEntry();
    void RefreshEntry();

private:
    // The entry emptied, one decimal and no sign.
    void EmptyEntry();
    // The entry in tenths, read exactly.
    long long ReadEntry() const;
    void Preset(double dSource);
    void SetOnOff(int nOnOff);
};
