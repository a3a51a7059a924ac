#pragma once
// CJobTab: the job list page of the main dialog. It lists the RTL files of the job folder
// with their settings, status, print order and progress, shows the selected job's header
// information, settings and preview, and edits a working copy of the selected job that Job
// Setting stores. The table and JobSet.bin are CJobList's; the page shows them.

#include "platform/image_list.h"
#include "platform/list_ctrl.h"
#include "platform/static_ctrl.h"
#include "print/engine/print_output.h"
#include "screens/host/job_tab_values.h"
#include "screens/host/screen_page.h"
#include "screens/jobs/job_list.h"
#include "screens/jobs/job_setting_edits.h"
#include "screens/jobs/job_thumbnail.h"

constexpr UINT IDD_JOB_TAB = 446;

constexpr UINT IDC_JOB_LIST = 1601;
constexpr UINT IDC_JOB_SEARCH = 1003;
constexpr UINT IDC_JOB_ORDER = 1004;
constexpr UINT IDC_JOB_SETTING = 1005;
constexpr UINT IDC_JOB_ALL_CLEAR_ORDER = 1015;
constexpr UINT IDC_JOB_DELETE = 1016;
constexpr UINT IDC_JOB_PRINT = 1017;
constexpr UINT IDC_JOB_COUNT = 1009;
constexpr UINT IDC_JOB_NAME = 1187;
constexpr UINT IDC_JOB_MEMO = 1603;
constexpr UINT IDC_JOB_STATUS = 1610;
constexpr UINT IDC_JOB_THUMBNAIL = 1163;
constexpr UINT IDC_JOB_COUNTER = 1018;
constexpr UINT IDC_JOB_LENGTH = 1019;
constexpr UINT IDC_JOB_MAIN = 1006;
constexpr UINT IDC_JOB_SUB = 1614;
constexpr UINT IDC_JOB_MARGIN = 1169;
constexpr UINT IDC_JOB_DIRECTION = 1615;
constexpr UINT IDC_JOB_PRINT_MODE = 1138;
constexpr UINT IDC_JOB_COLOR_BAND = 1012;
constexpr UINT IDC_JOB_LOCATION = 1013;

// How the start of one ordered job went.
enum class JobStart {
    kStarted,
    kJobFailed,      // the job itself cannot print (too wide, its file): the run goes on
    kMachineRefused, // the print interface or the parameters failed: the run ends
};

class CJobTab : public CScreenPage, public JobTabValues, public CJobList {
public:
    explicit CJobTab(CWnd* pParent = nullptr);

    // The list's headings and the texts the page composes, in the new language; the
    // working copy keeps its edits.
    void OnLanguageChanged() override;
    // The list again from the table, the selection kept.
    void OnTabActivated() override;

    // Every row of the list and the job count.
    void FillJobList();
    int ShowRtlInfo(JobItem job);
    // The settings panel and the preview.
    int ShowJobSettings(JobItem job);
    void SelectFirstJob();
    void SelectJob(int nRow);
    void ClearJobTable();
    void ResetJobList();
    void ActivateJobRow(int nRow);
    void ShowThumbnail(const CString& strJobPath);
    static CString GetStatusText(int nStatus);

    // ---- printing the ordered jobs (job_tab_print.cpp) ----
    // 0 when the machine may print, else -1 after the message of the first check that refused.
    int CheckPrintReady();
    // The current job's width and margin against the machine: 0, or -1 after the message.
    int CheckPrintWidth();
    // Picks the row of the order number as the current job and writes its print-start block;
    // -1 when no row has it.
    int LogPrintStart(int nOrderNo);
    // The current job's width checked, its parameters sent, its file opened and the engine
    // started; when it did not start, no job is active.
    JobStart StartJob();
    void SelectJobVariant();
    int OpenJobAndStartEngine();
    int OpenJobFiles();
    void StopPrintUi();
    // The job state machine: the controller has reported the end of the current job.
    void OnPrintEnd();
    void StartNextJob();
    // The ordered job of m_nCurOrderNo started; a job that cannot start leaves the order and
    // the next one is tried. The run ends when none is left or the machine refused.
    void StartOrderedJob();
    void CloseJobReaders();
    void UpdateProgressText();
    // The main dialog's machine buttons: 1 idle, 2 printing, 3 paused, 4 stopped.
    void SetPrintUiState(int nState);
    void MarkOrderedJobsWaiting();
    // An error on the print road stopped the job: the page returns to idle as after a cancel.
    void OnPrintStopped();

    // ---- pause, resume and abort (job_tab_pause.cpp) ----
    // 1 pauses, any other value resumes.
    void PauseResumePrint(int nPause);
    // 1 when the job was cancelled.
    int AbortPrint();
    // A quit signal: the job ends as after a confirmed abort, without the question and the
    // box, and JobSet.bin is saved.
    void CancelOnQuit();
    void OnPrintCancelled();
    void MarkWaitingJobsAborted();

    CListCtrl m_listJob;
    CStatic m_stcThumbnail;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy() override;

    void OnBnClickedSearch();
    void OnBnClickedJobSetting();
    void OnBnClickedOrder();
    void OnBnClickedAllClearOrder();
    void OnBnClickedDelete();
    void OnBnClickedCounter();
    void OnBnClickedLength();
    void OnBnClickedMain();
    void OnBnClickedSub();
    void OnBnClickedMargin();
    void OnBnClickedPrintDirection();
    void OnBnClickedPrintMode();
    void OnBnClickedColorBand();
    void OnBnClickedLocation();
    void OnNMClickJobList(NMHDR* pNMHDR, LRESULT* pResult);
    // Every move of the list's selection makes the selected row the current job.
    void OnLvnItemchangedJobList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNMCustomdrawJobList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBnClickedPrint();

private:
    // The settings buttons' common entry: false when they change nothing.
    bool BeginSettingEdit();
    void RunJobPad(JobPad pad, UINT nButton);
    void SetRepeatModeOfSelection(int nRepeatMode);
    // The status and order columns of every row, after the order changed.
    void ShowOrderColumns();
    void ShowRowTexts(int nRow);
    void MarkSelectedRow();
    void EnableItem(UINT nID, bool bEnable);
    // Delete, Job Setting and the settings buttons of the current job; off, Order too.
    void EnableRowButtons(bool bEnable);
    // The panels with no job selected: the blank row's settings, the header statics empty.
    void ShowNoSelection();
    bool Ask(const char* const* pszQuestion);
    // The status column of one row, or of every row.
    void ShowStatusText(int nRow);
    void ShowStatusTexts();
    // The selected row shown again in the panels, as the table holds it.
    void ShowSelectionAgain();
    // The run is over: the list usable as after a cancel, the machine buttons idle; bCompleted
    // logs its end and says so.
    void EndRun(bool bCompleted);
    // Search, the list and the selected row's buttons as after a cancel.
    void UnlockJobList();
    // The current job failed: it shows Abort and leaves the order.
    void FailCurrentJob();
    // Print is on while a row holds an order number and no job runs.
    void UpdatePrintButton();
    // The job is no longer active and the Pause and Abort buttons are off.
    void EndJobButtons();
    // The paused or running job: its flag, the Pause button and lamp, the machine buttons, its row.
    void ShowJobPaused(bool bPaused);
    // After a cancel that failed, the page shows the job as it then is.
    void ShowJobAfterFailedCancel();
    // The controller has been told to stop: the job ends on this side.
    void EndCancelledJob(CPrintOutput::CancelNotice notice);

    CImageList m_imgRowHeight;
    CJobPreview m_preview;
    int m_nPrintedInRun = 0; // jobs of the present run printed to their end
};
