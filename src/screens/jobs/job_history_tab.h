#pragma once
// CJobHistoryTab: the job history page of the main dialog. It lists the records of
// "JobHistory.lst" oldest or newest first, shows the selected record with its job file's
// header and preview, deletes one record (the file rewritten whole) or all of them, and
// exports the history as CSV. The page keeps no copy of the records: each display, deletion
// and export reads the file again through the main dialog's history-file handle.

#include "platform/image_list.h"
#include "platform/list_ctrl.h"
#include "platform/static_ctrl.h"
#include "screens/host/job_tab_values.h"
#include "screens/host/screen_page.h"
#include "screens/jobs/job_history_record.h"
#include "screens/jobs/job_thumbnail.h"

#include <cstdio>
#include <vector>

constexpr UINT IDD_JOB_HISTORY_TAB = 447;

constexpr UINT IDC_HISTORY_LIST = 1601;
constexpr UINT IDC_HISTORY_TOTAL = 1009;
constexpr UINT IDC_HISTORY_DELETE = 1680;
constexpr UINT IDC_HISTORY_DELETE_ALL = 1017;
constexpr UINT IDC_HISTORY_EXPORT = 1681;

class CJobHistoryTab : public CScreenPage, public JobHistoryTabValues {
public:
    explicit CJobHistoryTab(CWnd* pParent = nullptr);

    // The headings and the texts the page composes, in the new language.
    void OnLanguageChanged() override;
    void OnTabActivated() override { ReloadList(); }

    // The list read again, row 0's record shown.
    void ReloadList();
    // The list rebuilt from the file in the display order, then the record of nRow shown.
    // A file that cannot be opened changes nothing.
    void FillList(int nRow);
    // Whole records of the file into m_nRecordCount (0 when it cannot be opened).
    void CountRecords();
    // The record displayed at list row nRow in the details panel: 0, or -1 (the panel kept)
    // when there is none or the file cannot be read.
    int ShowRecord(int nRow);
    void AddHistoryRow(int nRow, const JobHistoryRecord& record);
    void ShowRecordDetails(const JobHistoryRecord& record, int bPicture);
    void LoadThumbnail(const CString& strJobPath);

    // The CSV goes to a temporary file beside m_strExportPath, renamed over it when whole.
    int ExportToFile();
    // The history's records onto m_pExportFile, the stream of the export being written.
    int ExportCsv();

    CListCtrl m_listHistory;
    CStatic m_stcThumbnail;
    int m_nSelRow = -1;
    int m_nHistoryCount = 0;
    int m_nRecordCount = 0;
    CString m_strExportPath;
    FILE* m_pExportFile = nullptr; // open only while an export writes
    FILE* m_pSaveAsFile = nullptr; // open only while a deletion rewrites the file

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedDelete();
    void OnBnClickedDeleteAll();
    void OnBnClickedExport();
    // Every move of the list's selection selects the row's record and shows it.
    void OnLvnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNMCustomdrawList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHdnItemclickList(NMHDR* pNMHDR, LRESULT* pResult);

private:
    // The file index of the record displayed at a list row (the order counted first).
    int RecordIndexOfRow(int nRow);
    // Every record of the file but the one at nIndex, rewritten whole: false when the file
    // could not be read or replaced.
    bool RewriteWithout(int nIndex);
    void ClearRecordDetails();

    CImageList m_imgRowHeight;
    CJobPreview m_preview;
    int m_nShownRow = -1; // the list row whose record the panel shows
};
