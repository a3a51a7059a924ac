#pragma once
// CRtlErrChkDlg: the "RTL File Error Check" window. It starts the whole-file check of the print
// tab's visible RTL page from a timer, so that it shows first, offers Cancel, and ends with OK
// when the file is sound, else with Cancel and the check's result in m_nResult (-1 a file
// error, -2 cancelled; 0 when Cancel came before the check began).

#include "platform/dialog.h"

constexpr UINT IDD_RTL_ERR_CHK_DLG = 195;
constexpr UINT IDC_RTL_ERR_CHK_STATUS = 1192;
constexpr UINT_PTR TIMER_RTL_CHECK = 100;

class CRtlColor1Tab;

class CRtlErrChkDlg : public CDialog {
public:
    // page: the RTL page whose file is checked (the print tab's visible one).
    explicit CRtlErrChkDlg(CRtlColor1Tab& page, CWnd* pParent = nullptr);

    CString m_strStatus; // set by the opener
    int m_nResult = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void OnBnClickedOk();
    void OnBnClickedCancel();

private:
    CRtlColor1Tab& m_page;
};
