#pragma once
// CLog2Tab: the alarm log page of the main dialog. It appends the status decoder's records
// to Error.log, lists the file's records with their alarm texts each time the page is
// shown, and exports them as CSV. Error.log is never kept open between operations.

#include "platform/cstring.h"
#include "platform/image_list.h"
#include "platform/list_ctrl.h"
#include "screens/host/screen_page.h"
#include "screens/machine/error_log_record.h"

#include <cstdio>

constexpr UINT IDD_LOG2_TAB = 471;
constexpr UINT IDC_ERROR_LOG_LIST = 1594;
constexpr UINT IDC_ERROR_LOG_EXPORT = 1681;

class CLog2Tab : public CScreenPage {
public:
    explicit CLog2Tab(CWnd* pParent = nullptr);

    // The main dialog's record, its alarm word already in place, time-stamped and appended:
    // 0, or -1 when Error.log could not be opened or written.
    int AppendErrorLog();
    int OpenErrorLog(int bSeekToEnd);
    void CloseErrorLog();
    int ClearErrorLog();
    void LoadErrorLog();
    void AddLogRow(unsigned nRow, const ErrorLogRecord& record);
    static CString GetAlarmText(ULONGLONG ullAlarmWord) { return AlarmText(ullAlarmWord); }

    // The CSV goes to a temporary file beside m_strExportPath, renamed over it when whole.
    int ExportToFile();
    // Error.log's records onto m_pExportFile, the stream of the export being written.
    int ExportErrorLogCsv();

    void OnTabActivated() override { LoadErrorLog(); }

    CListCtrl m_listLog;
    CString m_strExportPath;
    FILE* m_pExportFile = nullptr;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedExport();

private:
    CImageList m_imgRowHeight;
};
