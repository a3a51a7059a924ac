#pragma once
// CJobList: what the job tab keeps of the job list apart from its window: the rows in use,
// the print order, the selected row and its working copy, JobSet.bin, the folder search
// with its merge of saved settings, Order, All Clear Order, Job Setting and Delete.
// User-interface thread only; the technical messages go to message boxes.

#include "platform/files.h"
#include "screens/head/preview_picture.h"
#include "screens/jobs/job_item.h"
#include "screens/jobs/job_set_record.h"

#include <cstdio>
#include <string>

// What a search found of the job folder; the list is empty when either is set.
struct JobSearchOutcome {
    bool bFolderMissing = false;
    bool bNoRtlFile = false;
};

// The Delete button after Order.
enum class OrderDeleteButton { kEnable, kDisable, kUnchanged };

enum class JobSettingResult {
    kStored,
    kNoSelection,
    kNameRefused,  // the typed name is not a plain name that fits its field
    kRenameFailed, // the job file or its preview could not be renamed; nothing changed
};

class CJobList {
public:
    CJobList() = default;
    ~CJobList();
    CJobList(const CJobList&) = delete;
    CJobList& operator=(const CJobList&) = delete;

    // ---- JobSet.bin ----
    // Makes the folder of JobSet.bin when it is missing; a failure is shown and -1.
    int CreateJobSetFolder();
    // The file for reading into m_pJobSetFile: 0, or -1 with pResult telling a missing file
    // from one that is there but cannot be read.
    int OpenJobSetForRead(platform::LoadResult* pResult = nullptr);
    void CloseJobSet();
    // The whole file into the table, or nothing changes: -1 for a missing file, one that
    // cannot be read, a count outside 0 to 256 or a file shorter than its count. A load
    // orders no job. A file that is there but cannot be read or is refused is moved to
    // JobSet.bin.bad, logged and reported.
    int LoadJobSet();
    // The rows in use into g_arrJobSet and, through a temporary file, into JobSet.bin.
    int SaveJobSet();

    // ---- the table ----
    // Every row blank, none selected, nothing ordered.
    void BlankJobTable();
    // The job folder's "*.rtl" files (at most 256) into the table with their header
    // defaults, then the saved settings of the jobs known before; JobSet.bin is rewritten.
    JobSearchOutcome SearchJobFolder();
    // Saved settings back into the rows whose path and size match a record of the first
    // nSavedCount of g_arrJobSet; then the order numbers close up and the file is saved.
    int MergeSavedSettings(int nSavedCount);
    // Lowers the order numbers above each number that no row holds any more.
    void CloseOrderGaps();

    // ---- the selected row ----
    void ActivateRow(int nRow);
    // In or out of the print order by the status; m_selJob becomes a copy of the row.
    OrderDeleteButton OrderSelectedJob();
    // The row out of the print order, the jobs behind it one place up; its status is left.
    void TakeOutOfOrder(int nRow);
    // A job that failed to start or to print: Abort, out of the order, the others keep theirs.
    void FailOrderedJob(int nRow);
    // Every row out of the order; m_selJob loses its order too, its other edits stay.
    void AllClearOrder();
    // Stores m_selJob into its row under the typed name (without ".rtl") with the memo,
    // renaming the job file and its preview when the name changed; saves JobSet.bin.
    JobSettingResult StoreJobSetting(const CString& strTypedName, const CString& strMemo);
    // Deletes the selected row's job file and preview; failures are ignored.
    void DeleteSelectedJobFiles();

    bool HasOrderedRow() const;
    bool HasRowAboveStandby() const;

    FILE* m_pJobSetFile = nullptr;
    int m_nJobSetCount = 0; // records in the file at the last load
    int m_nJobCount = 0;    // rows in use
    int m_nOrderCount = 0;  // order numbers in use are 1 to m_nOrderCount
    int m_nCurOrderNo = 0;  // order number of the job being printed
    int m_nSelRow = -1;
    JobItem m_selJob; // working copy of the selected row

private:
    void KeepRefusedJobSet(const std::string& strWhy);
};

// A name typed for a job file (without ".rtl"): not empty, no separator, no "..", and its
// path in the job folder fits the record's path field.
bool IsAcceptableJobName(const CString& strFolder, const CString& strName);
