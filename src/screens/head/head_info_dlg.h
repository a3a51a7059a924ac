#pragma once
// CHeadInfoDlg: the eight heads' serials, voltages, delay selects and drive numbers read from
// the controller record by record, listed, and exported as CSV.

#include "platform/list_ctrl.h"
#include "screens/head/head_info_text.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HEAD_INFO_DLG = 437;
constexpr UINT IDC_HEAD_INFO_LIST = 1594;
constexpr UINT IDC_HEAD_INFO_EXPORT = 1681;

class CHeadInfoDlg : public CWaitStepDlg {
public:
    explicit CHeadInfoDlg(CWnd* pParent = nullptr);

    CListCtrl m_listHeadInfo;
    int m_nReadAddr = 0;
    int m_nLastAddr = 0;
    HeadInfoRow m_strCells;
    CString m_strExportPath;

    // 0 when the file was written whole, -1 when it could not be.
    int ExportCsv();

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
    void OnBnClickedExport();

    void FillList();
    void FormatRow(const char* pszHead, const HeadInfoRecord& record);
};
