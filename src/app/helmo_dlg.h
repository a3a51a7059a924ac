#pragma once
// CHelmoDlg: the main dialog, the hub of the console. It lives for the whole run, owns the
// register protocol, the fifteen tab pages and two member dialogs, holds the machine status
// that the controller link fills and many settings, and drives the program's life with its
// timers and posted messages. The link reaches it as CGuiLinkHost, the print road as
// CPrintDataWindow, the screens as CScreenHost; the application's own code through g_pMainDlg.

#include "screens/calibration/adjustment_tab.h"
#include "screens/calibration/calibration_tab.h"
#include "screens/shell/firmware_dlg.h"
#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/link_run_state.h"
#include "link/machine_status.h"
#include "platform/bitmap.h"
#include "platform/ctime.h"
#include "platform/font.h"
#include "platform/gdi_objects.h"
#include "platform/image_list.h"
#include "platform/static_ctrl.h"
#include "platform/tab_ctrl.h"
#include "print/engine/print_data_window.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_job_screens.h"
#include "print/engine/print_screens.h"
#include "screens/head/ink_abc_code_dlg.h"
#include "screens/host/main_dialog_values.h"
#include "screens/host/screen_host.h"
#include "screens/host/status_images.h"
#include "screens/jobs/job_history_record.h"
#include "screens/jobs/job_history_tab.h"
#include "screens/jobs/job_tab.h"
#include "screens/jobs/print_tab.h"
#include "screens/jobs/printer_information_tab.h"
#include "screens/jobs/test_print_tab.h"
#include "screens/machine/control_tab.h"
#include "screens/test_pages/equipment_test_tab.h"
#include "screens/machine/log2_tab.h"
#include "screens/test_pages/test_tab.h"
#include "screens/settings/main_logo_tab.h"
#include "screens/settings/manager_setting_tab.h"
#include "screens/settings/setting_tab.h"
#include "screens/settings/ship_tab.h"
#include "text/language.h"

#include <cstdio>
#include <map>

constexpr UINT IDD_HELMO_DIALOG = 102;

// Custom messages of the main dialog that only the console's own screens post (the link's
// are in link/link_messages.h).
constexpr UINT WM_EVENT_NOTIFY = WM_USER + 12;    // 0x40C
constexpr UINT WM_USER_15 = WM_USER + 15;         // 0x40F
constexpr UINT WM_LOGO_CLICK = WM_USER + 18;      // 0x412
constexpr UINT WM_OPERATOR_LEVEL = WM_USER + 19;  // 0x413
constexpr UINT WM_FIRMWARE_UPDATE = WM_USER + 20; // 0x414
constexpr UINT WM_CONNECT_LINK = WM_USER + 22;    // 0x416
constexpr UINT WM_SYSTEM_LOADING = WM_USER + 23;  // 0x417

// Timers of the main dialog that the link does not arm; the id is also the period in ms.
constexpr UINT_PTR TIMER_PRINT_TICK = 10;
constexpr UINT_PTR TIMER_RUN_BLINK = 500;
constexpr UINT_PTR TIMER_WARNING_BLINK = 501;
constexpr UINT kPrintTickMs = static_cast<UINT>(TIMER_PRINT_TICK);
constexpr UINT kRunBlinkMs = static_cast<UINT>(TIMER_RUN_BLINK);
constexpr UINT kWarningBlinkMs = static_cast<UINT>(TIMER_WARNING_BLINK);

// Controls of dialog 102 that the main dialog's own code uses.
constexpr UINT IDC_MAIN_TAB = 1000;
constexpr UINT IDC_RUN_LAMP = 1315;
constexpr UINT IDC_ERROR_LAMP = 1136;
constexpr UINT IDC_ERROR_BUTTON = 1003;
constexpr UINT IDC_EXIT_BUTTON = 1007;
constexpr UINT IDC_STATUS_EDIT = 1616;
constexpr UINT IDC_ABORT_BUTTON = 1017;
constexpr UINT IDC_PAUSE_BUTTON = 1018;

constexpr int kStatusPictures = 13;

class CHelmoDlg : public CDialog,
                  public CGuiLinkHost,
                  public CScreenHost,
                  public CPrintDataWindow,
                  public CPrintJobScreens,
                  public CPrintScreensHost,
                  public CMachineStatus,
                  public CLinkRunState,
                  public MainDialogSettings,
                  public ErrorLogValues,
                  public ModelLimits,
                  public PrintJobValues {
public:
    explicit CHelmoDlg(CWnd* pParent = nullptr);
    ~CHelmoDlg() override;

    // Settings (settings_store.cpp).
    void CreateRegistryKey();
    void LoadSettings();
    void SaveSettings(int bReadRtlCheckBox) override;
    void SetModelLimits();
    void SetWindowTitleByModel();
    // A registry that was there at start but could not be read is never written over during
    // the run: the values in memory are then the built-in ones. The refusal is said once.
    bool m_bSettingsUnread = false;
    bool m_bSettingsRefusalSaid = false;

    // The tab strip: 0 builds the pages once, 1 to 4 the tab set of level nSet - 1.
    void SetupTabs(int nSet);

    // The status panel's images and the machine buttons' faces, loaded once at start-up.
    void LoadStatusImages();
    void LoadBitmaps();
    // The faces of the current language on the machine buttons.
    void UpdateButtonBitmaps();
    // One tick of the main-tank blink: the gauges of empty tanks.
    void BlinkWarningIndicators();
    // Captions of the main dialog and the pages it re-captions, in the current language.
    void ApplyLanguage();
    // Gathers alarm bits 0 to 29 of the error word into m_dwErrorMask.
    void BuildErrorMask();

    // A status image into a picture of the dialog; the face of the current language on a button.
    void ShowStatusImage(UINT nCtrl, UINT nImage);
    void ShowButtonFace(UINT nButton, FaceSet face);
    // A status image by resource id, loaded on first use and shared with other screens.
    HBITMAP StatusImage(UINT nID) override;

    // The last steps after a quit signal, before the window goes: a running print ends as its
    // cancel ends it.
    void EndPrintOnQuit();

    // Closes the program; with bAsk the operator confirms first. OnClose has run on return.
    // Both the link and the screens ask for it.
    void CloseProgram(int bAsk) override;
    // The firmware download dialog m_dlgFirmware, run modally: TRUE when a download ran to
    // its end (the screens open it as kFirmwareDownloadOpener).
    BOOL RunFirmwareDownload();

    // A value typed on the numeric key pad: held times 10^nDecimals, nMin to nMax in the same
    // units; on OK stored in *pValue and shown on pButton. IDOK, IDCANCEL, or -1.
    INT_PTR KeyPadInput(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton, CString strUnit,
                        int nDecimals) override;

    HICON m_hIcon = nullptr;
    int m_bAskBeforeExit = 1;
    CGuiProtocol m_guiProtocol;
    BYTE m_nStatusReqIndex = 0;
    // The job history file's one handle, and the record of the job last ended.
    CJobHistoryFile m_jobHistoryFile;
    JobHistoryRecord m_JobHistoryRecord;

    CImageList m_imgTab;

    // Button faces, one bitmap per language slot, and the Exit and Language faces; other
    // screens borrow them.
    CBitmap m_bmpButton[kFaceSets][kLanguageSlots];
    CBitmap m_bmpExit;
    CBitmap m_bmpLanguage;

    CMainLogoTab m_tabMainLogo;
    CPrinterInformationTab m_tabPrinterInformation;
    CJobTab m_tabJob;
    CJobHistoryTab m_tabJobHistory;
    CSettingTab m_tabSetting;
    CAdjustmentTab m_tabAdjustment;
    CShipTab m_tabShip;
    CTestPrintTab m_tabTestPrint;
    CEquipmentTestTab m_tabEquipmentTest;
    CLog2Tab m_tabLog2;
    CManagerSettingTab m_tabManagerSetting;
    CPrintTab m_tabPrint;
    CControlTab m_tabControl;
    CCalibrationTab m_tabCalibration;
    CTestTab m_tabTest;

    CWnd* m_pActiveTab = nullptr;
    int m_nAccessLevel = 0;

    // Machine status shown by the status panel: the copies last painted (the current values
    // are those of CMachineStatus). 10 is a value no indication takes.
    int m_bWasteTankFull = 0;
    int m_nBeltCleanStateShown = 10;
    int m_nRollerStateShown = 10;
    int m_bSpiralOnShown = 10;
    int m_bMainInkEmptyShown = 10;
    int m_bCollisionSensorShown = 10;
    int m_bWasteTankFullShown = 10;
    int m_bPauseLampShown = 10;
    int m_bMediaEndShown = 10;
    int m_bCoverOpenShown = 10;
    int m_bMiswinderShown = 10;
    int m_bWrinkleShown = 10;
    int m_bCappingShown = 0;
    int m_bDryerExistShown = 0;
    BYTE m_abyInkEmptyBlink[9] = {};
    BYTE m_byInkBlinkPhase = 0;
    WORD m_wWarningShown = 0xFFFF;
    int m_bErrorLampOn = 0;
    DWORD m_dwErrorMask = 0;
    int m_bBlinkPhase = 0;
    int m_nInkBlockType = 1;

    CInkAbcCodeDlg m_dlgInkAbcCode;
    // "InkRefillLog.txt": its stream, path and the moment of the last refill line.
    CInkRefillLog m_inkRefillLog;
    CRect m_rcExitButton;
    CFirmwareDlg m_dlgFirmware;

    std::map<UINT, HBITMAP> m_hbmpStatus; // status images by resource id, loaded once
    CTabCtrl m_ctrlTab;
    CStatic m_stcStatus[kStatusPictures];

    int m_bPowerOnCleaningDone = 0;
    // A bring-up of the link waits in its dialogs: a connection arriving meanwhile is held
    // (its lParam + 1, 0 when none) and handled after it.
    bool m_bBringingUpLink = false;
    LPARAM m_nHeldLinkConnect = 0;
    int m_bPowerDownCleaningDone = 0;
    int m_bPowerDownBeltCleaningDone = 0;
    CFont m_fontStatus;
    int m_bPrintInterfaceOpened = 0;

    // CGuiLinkHost: what the controller link needs of the main dialog.
    void SetLinkTimer(UINT_PTR nIDEvent, UINT nElapse) override;
    void KillLinkTimer(UINT_PTR nIDEvent) override;
    void PostLinkMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetPageItemText(LinkPage page, int nID, const CString& strText) override;
    void EnableMainItem(int nID, BOOL bEnable) override;
    CGuiProtocol& GetGuiProtocol() override { return m_guiProtocol; }
    CMachineStatus& GetMachineStatus() override { return *this; }
    CLinkRunState& GetLinkRunState() override { return *this; }
    ControlTabReplies& GetControlTabReplies() override { return m_tabControl; }
    CalibrationTabReplies& GetCalibrationTabReplies() override { return m_tabCalibration; }
    ShipTabReplies& GetShipTabReplies() override { return m_tabShip; }
    SettingTabReplies& GetSettingTabReplies() override { return m_tabSetting; }
    TestTabReplies& GetTestTabReplies() override { return m_tabTest; }
    void UpdateErrorIndicator() override;
    void UpdateStatusIcons() override;
    void UpdateMachineStatusPanel() override;
    void UpdateInkLevelIndicators() override;
    void ShowRunLamp(BOOL bRun) override;
    void AppendErrorLog(ULONGLONG ullAlarmWord) override;
    BOOL IsJobTabJobActive() override { return m_tabJob.m_bJobActive; }
    BOOL IsPrintFromPrintTab() override;
    DWORD GetJobLength() override;
    void SetProgressPercent(int nPercent) override;
    void SetCurrentJobProgress(int nPercent) override;
    void UpdateProgressText() override;
    void SetSpeedStartTime() override;
    void SetSpeedEndTime() override;
    int GetUnitSystem() override;
    int GetModelType() override;
    void SetStepDone() override;
    void SetNextAllowed() override;
    void SetResendRequest() override;

    // CScreenHost: what the screens need of the main dialog (helmo_dlg_screen_host.cpp).
    MainDialogSettings& MainSettings() override { return *this; }
    const ModelLimits& Limits() override { return *this; }
    void SaveSettings() override { SaveSettings(1); }
    int ClampToSetting(const char* pszSetting, int nValue) override;
    SettingTabValues& SettingTab() override { return m_tabSetting; }
    ShipTabValues& ShipTab() override { return m_tabShip; }
    ControlTabValues& ControlTab() override { return m_tabControl; }
    CalibrationTabValues& CalibrationTab() override { return m_tabCalibration; }
    AdjustmentTabValues& AdjustmentTab() override { return m_tabAdjustment; }
    JobTabValues& JobTab() override { return m_tabJob; }
    JobHistoryTabValues& JobHistoryTab() override { return m_tabJobHistory; }
    PrintTabValues& PrintTab() override { return m_tabPrint; }
    CShipPage& ShipPage() override { return m_tabShip; }
    CCalibrationPage& CalibrationPage() override { return m_tabCalibration; }
    DWORD& ErrorMask() override { return m_dwErrorMask; }
    ErrorLogValues& ErrorLog() override { return *this; }
    PrintJobValues& PrintJob() override { return *this; }
    CPrintTab& PrintPage() override { return m_tabPrint; }
    void ResetPrintTabPrintState() override { m_tabPrint.ResetPrintState(); }
    void WriteLog(const CString& strLine) override;
    void SystemSetupApplied() override;
    CInkRefillLog& InkRefillLog() override { return m_inkRefillLog; }
    void PrintTabLeftMarginChanged() override;
    void PrintTabSpeedChanged() override;
    // The readiness check of the pages below the calibration library
    // (helmo_dlg_calibration_screens.cpp).
    int CheckMachineReadyToPrint() override;

    // The job print of the job list (helmo_dlg_job_print.cpp) and the accounting of every
    // job (helmo_dlg_job_time.cpp).
    void SetJobStartTime() override;
    void SetJobEndTime() override;
    CJobHistoryFile& JobHistoryFile() override { return m_jobHistoryFile; }
    // The record of the job that ended, the running totals grown by it, and for a job of the
    // job list the record appended.
    void BuildJobHistoryRecord();
    // m_JobHistoryRecord appended to the history file: 0, or -1 (and the operator told) when
    // the file could not be opened or written.
    int AppendJobHistory();
    void StartInkUsageThread() override;
    void EnableMainButton(UINT nID, BOOL bEnable) override { EnableMainItem(static_cast<int>(nID), bEnable); }
    void ShowPauseButton(BOOL bResume) override;
    void ShowPauseLamp(BOOL bLit) override;
    BOOL IsWasteTankFull() override { return m_bWasteTankFull; }

    // CPrintJobScreens: the job state machine's calls into the tab that started the job.
    void OnPrintTabPrintEnd() override;
    void OnJobTabPrintEnd() override;
    void OnPrintCancelled() override;
    void OnPrintStopped() override;

    // CPrintScreensHost: the band engines' calls into the pages.
    void UpdatePrintTabControls() override;
    void UpdateJobProgressText() override;
    void PumpOneMessage() override;
    // The speeds since the job's first pass and its remaining time, in the status box and the
    // window title (helmo_dlg_print_speed.cpp).
    void UpdatePrintSpeedText();
    // A job starts or ends: its measurement has no start yet, and the title no remaining time.
    void ResetPrintSpeed();

    // CPrintDataWindow: the USB device notices come to this window as WM_DEVICECHANGE.
    HDEVNOTIFY RegisterUsbDeviceNotices() override;
    void UnregisterUsbDeviceNotices(HDEVNOTIFY hNotify) override;
    BOOL IsPrintPaused() override;
    BYTE ControllerPrintState() override { return m_PrintState[0]; }
    int RunMessageDlg(const CString& strMessage, const CString& strOkCaption, const CString& strCancelCaption,
                      BOOL bOkEnabled, BOOL bCancelEnabled) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void OnPaint() override;

    LRESULT OnConnectLink(WPARAM wParam, LPARAM lParam);
    LRESULT OnSystemLoading(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkConnected(WPARAM wParam, LPARAM lParam);
    void BringUpLink(LPARAM lParam);
    LRESULT OnUser15(WPARAM wParam, LPARAM lParam);
    LRESULT OnErrorChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnEventNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnOperatorLevel(WPARAM wParam, LPARAM lParam);
    LRESULT OnFirmwareUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnLogoClick(WPARAM wParam, LPARAM lParam);
    // The head screens: the controller's home check request (helmo_dlg_head.cpp).
    LRESULT OnHomeCheckRequest(WPARAM wParam, LPARAM lParam);
    void OnTcnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);

    void OnBnClickedError();
    void OnBnClickedBeltCleaning();
    void OnBnClickedRollerUpDown();
    void OnBnClickedSpiralOnOff();
    void OnBnClickedHeadCleaning();
    void OnBnClickedPurgePosition();
    void OnBnClickedCarriageRelease();
    void OnBnClickedBeltHome();
    void OnBnClickedHeadGap();
    void OnBnClickedNozzleTest();
    void OnBnClickedKeyboard();
    void OnBnClickedExit();
    // The running job-list job: Pause and Abort, and the machine's pause switch.
    void OnBnClickedPause();
    void OnBnClickedAbort();
    LRESULT OnJobStateChanged(WPARAM wParam, LPARAM lParam);

    // One keep-alive step: the next status request, or the link loss after 25 in a row.
    void CheckLinkAlive();
    void OnLinkLost();

private:
    // The machine button's refusals, log line and wait dialog (machine_buttons.h).
    void RunMachineButton(UINT nButton);
    // The heads are up, or the cover is open while the safety sensor is on: says so, true.
    void RunErrorDisplay();
    // A Ctrl- or Shift-click on the Exit button: the level or firmware request is posted.
    bool TakeExitGesture(const MSG& msg);
    // Shows a page of the tab control as the active one.
    void ShowActivePage(CWnd& page);
    // Shows the page of tab nIndex at the current level with its hooks; the model tab, or a
    // tab the level lacks, returns to level 0 and the model tab's page.
    void ShowTabPage(int nIndex);
    // Tab 0 selected and the logo page shown.
    void ReturnToLogoTab();
    void ResetMachineStatus();
    void EnableMachineButtons(BOOL bEnable, bool bWithSpiral);
    void EnsureJobHistoryFolder();
};

extern CHelmoDlg* g_pMainDlg;
