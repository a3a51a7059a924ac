#pragma once
// CPrintTab: the print page of the main dialog. The operator opens one RTL file on its RTL
// page (an inner tab) and prints it with the page's margins, copies and interleave choice;
// Start starts, pauses and resumes the print, Cancel cancels it after a question. The page
// shows and edits its own entries (PrintTabValues); its start copies them into the console's
// job parameter block (g_printTab), which the job tab and the test print tab fill with their
// own jobs' values before they start.

#include "platform/image_list.h"
#include "platform/progress_ctrl.h"
#include "platform/tab_ctrl.h"
#include "platform/tool_tip.h"
#include "print/engine/print_output.h"
#include "screens/head/image_view_dlg.h"
#include "screens/host/job_tab_values.h"
#include "screens/host/screen_page.h"
#include "screens/jobs/rtl_color1_tab.h"

constexpr UINT IDD_PRINT_TAB = 130;

constexpr UINT IDC_PRINT_INNER_TAB = 1019;
constexpr UINT IDC_PRINT_INTERLEAVE1 = 1027;
constexpr UINT IDC_PRINT_INTERLEAVE2 = 1028;
constexpr UINT IDC_PRINT_LEFT_MARGIN = 1167;
constexpr UINT IDC_PRINT_TOP_MARGIN = 1168;
constexpr UINT IDC_PRINT_RIGHT_MARGIN = 1169;
constexpr UINT IDC_PRINT_BACK_COPY_NUMBER = 1179;
constexpr UINT IDC_PRINT_BACK_COPY_MARGIN = 1180;
constexpr UINT IDC_PRINT_SIDE_COPY_NUMBER = 1189;
constexpr UINT IDC_PRINT_SIDE_COPY_MARGIN = 1182;
constexpr UINT IDC_PRINT_START = 1181;
constexpr UINT IDC_PRINT_CANCEL = 1183;
constexpr UINT IDC_PRINT_COPY_COUNT = 1184;
constexpr UINT IDC_PRINT_IMAGE_VIEW = 1188;
constexpr UINT IDC_RTL_ERROR_CHECK = 1191;
constexpr UINT IDC_PRINT_PROGRESS = 1331;
constexpr UINT IDC_PRINT_PROGRESS_TEXT = 1332;

// The states of a print for SetUiState and CRtlColor1Tab::SetPrintState.
constexpr int kPrintUiIdle = 1;
constexpr int kPrintUiPrinting = 2;
constexpr int kPrintUiPaused = 3;
constexpr int kPrintUiStopped = 4;

class CPrintTab : public CScreenPage, public PrintTabValues {
public:
    explicit CPrintTab(CWnd* pParent = nullptr);
    ~CPrintTab() override;

    // The inner tab and its page built again, the page's texts.
    void OnLanguageChanged() override;
    // The values into the controls, whenever the tab is shown.
    void OnTabActivated() override;

    // ---- the page (print_tab.cpp) ----
    void CreatePages();
    void RefreshValues();
    // Every value of the job block from the page's entries, and a blank job-list row, for a
    // print of the page's file (the test print's too).
    void SetJobBlock();
    // The margins across from the page's entries, which may change during a pause.
    void TakeMarginsAcross();
    // 1 idle, 2 printing, 3 paused, 4 stopped: the parameter controls of the page and the main
    // dialog's machine buttons; any other value changes nothing.
    void SetUiState(int nState);
    // The RTL page's captions in the current language, and its texts: without a file, or of
    // the file that prints.
    void ApplyRtlTabLanguage();
    // Whether the "RTL Error Check" box is ticked (the stored setting while the page has no
    // window).
    bool IsRtlErrorCheckOn() const;
    void EnableStart(BOOL bEnable);
    // The interleave boxes: nInterleave 1 ticks "Interleave 1", 2 "Interleave 2", any other
    // value neither; the choice read back from them (1, 2 or 0).
    void ShowInterleave(int nInterleave);
    int InterleaveOfBoxes() const;

    // ---- a print of the page's file (print_tab_print.cpp) ----
    void OnBnClickedStart();
    // Starts the print when none runs (and then records its start time), else pauses or
    // resumes it. A start's caller has run CheckPrintMayStart and filled the job block.
    void StartOrPause();
    // 0 when the print was started; -1 when a check, the parameters or the engine refused.
    int StartPrint();
    void SelectPassMode();
    int CheckPrintWidth();
    int StartEngine();
    int ReloadJobHeader();
    void PauseResumePrint();
    void OnBnClickedCancel();
    // 1 when the print was cancelled.
    int ConfirmCancel();
    // A quit signal: the print ends as after a confirmed cancel, without the question and the
    // box.
    void CancelOnQuit();
    // After a cancel that failed, the page shows the job as it then is.
    void ShowJobAfterFailedCancel();
    // The print ended on this side, unpaused: the engine's cancel, the buffers and readers.
    int CancelPrint(CPrintOutput::CancelNotice notice = CPrintOutput::CancelNotice::kShown);
    void ResetPrintState();
    // The controller reported the end of the print.
    void OnPrintEnd();
    // An error on the print road ended the print: the page returns to idle as after a cancel.
    void OnPrintStopped();
    void FreeJobBuffers();
    void CloseJobReaders();

    CToolTipCtrl m_toolTip;
    CRtlColor1Tab m_rtlPageC1A;
    CRtlColor1Tab m_rtlPageC1B; // never has a window: its reader feeds band engine B
    CWnd* m_pCurPage = nullptr;
    int m_bPausedForCancel = 0; // the Cancel button paused the print itself
    CImageViewDlg m_dlgImageView;
    CImageList m_imgTab2;
    CTabCtrl m_ctrlInnerTab;
    CProgressCtrl m_ctrlProgress;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDestroy() override;

    void OnBnClickedLeftMargin();
    void OnBnClickedTopMargin();
    void OnBnClickedRightMargin();
    void OnBnClickedBackCopyNumber();
    void OnBnClickedBackCopyMargin();
    void OnBnClickedSideCopyNumber();
    void OnBnClickedSideCopyMargin();
    void OnBnClickedInterleave1();
    void OnBnClickedInterleave2();
    void OnBnClickedImageView();
    void OnTcnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);

private:
    void EnableItem(UINT nID, BOOL bEnable);
    void ShowStartCaption(const char* const* pszCaption);
    // The running print paused (lamp lit, Resume offered, the paused controls) or printing.
    void ShowPrintPaused(bool bPaused);
    // The page in state 2 (printing: running, Pause and Cancel offered) or in state 1 or 4
    // (not running: Start offered, Cancel off), unpaused.
    void ShowPrintRun(int nState);
};
