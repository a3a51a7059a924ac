/*
 * Lists the error log, appends records to it and exports it as CSV. All of these go through one
 * file pointer kept in the host's error log data: each operation opens the file, does its work and
 * closes it again. The list is filled from the file by LoadErrorLog, while AppendErrorLog writes
 * to the file alone, so a new record appears in the list only after another load.
 */
#include "screens/machine/log2_tab.h"

#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "platform/record_file.h"
#include "screens/host/csv_export.h"
#include "screens/host/screen_host.h"

namespace {

const PageTemplateRegistrar kRegisterLog2Tab({
    .id = IDD_LOG2_TAB,
    .controls = {
        CONTROL("", IDC_ERROR_LOG_LIST, ControlClass::ListView,
                LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 5, 5, 546, 256),
        // The page's texts are English in every language.
        PUSHBUTTON("Export", IDC_ERROR_LOG_EXPORT, 248, 268, 60, 20).Kept(),
    },
});

struct LogColumn {
    const char* pszTitle;
    int nWidth;
};

constexpr LogColumn kLogColumns[] = {
    {"No.", 100}, {"Date", 100}, {"Time", 120}, {"Event", 200}, {"Contents", 1000},
};

constexpr int kRowHeightPixels = 30;

// Returns a reference, so opening and closing through it change the host's own pointer.
FILE*& LogFile()
{
    return Host().ErrorLog().m_pErrorLogFile;
}

} // namespace

CLog2Tab::CLog2Tab(CWnd* pParent) : CScreenPage(IDD_LOG2_TAB, pParent)
{
}

const MessageMap* CLog2Tab::GetMessageMap() const
{
    static const MessageMap map = CScreenPage::GetMessageMap()->With({
        ON_BN_CLICKED<&CLog2Tab::OnBnClickedExport>(IDC_ERROR_LOG_EXPORT),
    });
    return &map;
}

void CLog2Tab::DoDataExchange(CDataExchange* pDX)
{
    CScreenPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ERROR_LOG_LIST, m_listLog);
}

BOOL CLog2Tab::OnInitDialog()
{
    CScreenPage::OnInitDialog();
    m_pExportFile = nullptr;
    int nColumn = 0;
    for (const LogColumn& column : kLogColumns) {
        m_listLog.InsertColumn(nColumn, column.pszTitle, LVCFMT_LEFT, column.nWidth);
        ++nColumn;
    }
    m_listLog.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // A small image of the row's height makes the rows that high.
    m_imgRowHeight.Create(1, kRowHeightPixels, ILC_COLORDDB, 1, 0);
    m_listLog.SetImageList(&m_imgRowHeight, LVSIL_SMALL);
    LVCOLUMN centred;
    // Only the format is marked as valid, so SetColumn keeps the column's title and width.
    centred.mask = LVCF_FMT;
    centred.fmt = LVCFMT_CENTER;
    m_listLog.SetColumn(0, &centred);
    LoadErrorLog();
    return TRUE;
}

int CLog2Tab::OpenErrorLog(int bSeekToEnd)
{
    // The pointer is about to be overwritten, so a file still open is closed first.
    CloseErrorLog();
    LogFile() = platform::OpenRecordFile(kErrorLogPath, bSeekToEnd != 0);
    return LogFile() ? 0 : -1;
}

void CLog2Tab::CloseErrorLog()
{
    if (LogFile()) {
        std::fclose(LogFile());
        LogFile() = nullptr;
    }
}

int CLog2Tab::ClearErrorLog()
{
    CloseErrorLog();
    return platform::ClearRecordFile(kErrorLogPath) ? 0 : -1;
}

// Stamps only the time. The alarm word is whatever the host's record buffer already holds, so it
// must be stored there before the call.
int CLog2Tab::AppendErrorLog()
{
    BYTE* pRecord = Host().ErrorLog().m_ErrorLogRecord;
    SYSTEMTIME st;
    GetLocalTime(&st);
    StoreErrorLogTime(pRecord, st);
    if (OpenErrorLog(1) != 0) {
        AfxMessageBox("Error.log 파일을 열수 없습니다.", MB_OK);
        return -1;
    }
    const bool bWritten = platform::AppendWholeRecord(LogFile(), pRecord, kErrorLogRecordSize);
    CloseErrorLog();
    return bWritten ? 0 : -1;
}

void CLog2Tab::LoadErrorLog()
{
    if (OpenErrorLog(0) != 0)
        return;
    // Done only after the file has opened, so a failed open leaves the earlier rows in the list.
    m_listLog.DeleteAllItems();
    unsigned nRow = 0;
    for (const ErrorLogRecord& record : ReadErrorLogRecords(LogFile()))
        AddLogRow(++nRow, record);
    CloseErrorLog();
    GetDlgItem(IDC_ERROR_LOG_EXPORT)->EnableWindow(nRow >= 1);
    UpdateData(FALSE);
}

void CLog2Tab::AddLogRow(unsigned nRow, const ErrorLogRecord& record)
{
    CString strNumber;
    strNumber.Format("%d", nRow);
    // Rows count from 1 and list items from 0, so row 1 becomes item 0.
    const int nItem = m_listLog.InsertItem(static_cast<int>(nRow) - 1, strNumber);
    m_listLog.SetItemText(nItem, 1, ErrorLogDateText(record));
    m_listLog.SetItemText(nItem, 2, ErrorLogTimeText(record));
    m_listLog.SetItemText(nItem, 3, ErrorLogEventText(record));
    m_listLog.SetItemText(nItem, 4, GetAlarmText(record.ullAlarmWord));
}

void CLog2Tab::OnBnClickedExport()
{
    if (!ChooseCsvExportPath(m_strExportPath))
        return;
    if (ExportToFile() == 0)
        AfxMessageBox("Export OK.", MB_OK);
}

int CLog2Tab::ExportToFile()
{
    return WriteCsvExport(m_strExportPath, [this](FILE* fp) {
        // ExportErrorLogCsv writes through this member, which is valid only during this callback.
        m_pExportFile = fp;
        const bool bWritten = ExportErrorLogCsv() == 0;
        m_pExportFile = nullptr; // the export's writer closes it
        return bWritten;
    });
}

// Needs m_pExportFile set. It reads the log file again instead of the list, so the export can hold
// records the list does not show yet.
int CLog2Tab::ExportErrorLogCsv()
{
    if (OpenErrorLog(0) != 0) {
        AfxMessageBox("log does not exist.", MB_OK);
        return -1;
    }
    bool bWritten = std::fputs(kErrorLogCsvHeader, m_pExportFile) >= 0;
    int nRow = 0;
    // The write stands to the left of the old result, so later lines are still tried after a
    // failure, yet one failed line makes the whole export fail.
    for (const ErrorLogRecord& record : ReadErrorLogRecords(LogFile()))
        bWritten = std::fputs(ErrorLogCsvLine(++nRow, record), m_pExportFile) >= 0 && bWritten;
    CloseErrorLog();
    UpdateData(FALSE);
    return bWritten ? 0 : -1;
}
