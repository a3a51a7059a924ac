#pragma once
// CScreenHost: what the screens and the calibration code use of the main dialog, which
// implements it and stores itself in g_pScreenHost at the start of its initialisation. The
// controller link's side (the protocol, the machine status, the replies the link stores for
// the pages) is the link's own host, reached through screens/host/screen_link.h.
//
// Members are grouped by concern. A screen that needs more of the main dialog adds a member
// to its group (or a value to a page's values struct) and implements it in CHelmoDlg and in
// the screens' test host (tests/screens/support/test_screen_host.h). The host holds only what
// is the main dialog's own; a screen of another library is opened through the registry of
// screens/host/screen_openers.h.

#include "platform/cstring.h"
#include "platform/gdi_objects.h"
#include "platform/win_types.h"
#include "screens/host/adjustment_tab_values.h"
#include "screens/host/calibration_tab_values.h"
#include "screens/host/control_tab_values.h"
#include "screens/host/error_log_values.h"
#include "screens/host/ink_refill_log.h"
#include "screens/host/job_history_file.h"
#include "screens/host/job_tab_values.h"
#include "screens/host/main_dialog_values.h"
#include "screens/host/setting_tab_values.h"
#include "screens/host/ship_tab_values.h"

class CPrintTab;
class CWnd;

class CScreenHost {
public:
    virtual ~CScreenHost() = default;

    // Settings: the applied values of the main dialog and the model's limits. Every change
    // a screen makes to an applied value is followed by SaveSettings (CHelmoDlg::SaveSettings
    // with 1).
    virtual MainDialogSettings& MainSettings() = 0;
    virtual const ModelLimits& Limits() = 0;
    virtual void SaveSettings() = 0;
    // The numeric key pad (CHelmoDlg::KeyPadInput): IDOK, IDCANCEL, or -1.
    virtual INT_PTR KeyPadInput(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton, CString strUnit,
                                int nDecimals)
        = 0;
    // A value read from a settings file, within the limits of the registry setting of that name
    // (unchanged when there is none).
    virtual int ClampToSetting(const char* pszSetting, int nValue) = 0;

    // Pages: the values of the tab pages that other screens read and hand over.
    virtual SettingTabValues& SettingTab() = 0;
    virtual ShipTabValues& ShipTab() = 0;
    virtual ControlTabValues& ControlTab() = 0;
    virtual CalibrationTabValues& CalibrationTab() = 0;
    virtual AdjustmentTabValues& AdjustmentTab() = 0;
    virtual JobTabValues& JobTab() = 0;
    virtual JobHistoryTabValues& JobHistoryTab() = 0;
    virtual PrintTabValues& PrintTab() = 0;
    // The factory settings page itself, whose edit copy and file and tool buttons the manager
    // settings page shares.
    virtual CShipPage& ShipPage() = 0;
    // The calibration page itself, whose Factory Set and Calib. Table the control page shares.
    virtual CCalibrationPage& CalibrationPage() = 0;

    // Machine status that the main dialog keeps besides the link's: the alarm bits gathered
    // for the error display (CHelmoDlg::BuildErrorMask).
    virtual DWORD& ErrorMask() = 0;
    // The alarm log's handle and the record being written (the log page's operations).
    virtual ErrorLogValues& ErrorLog() = 0;

    // The job and print side: the accounting of the job being printed.
    virtual PrintJobValues& PrintJob() = 0;
    // The print tab itself, whose RTL pages load every job's file and whose start the test
    // print uses.
    virtual CPrintTab& PrintPage() = 0;
    // The print tab back to idle after a machine error ended its print
    // (CPrintTab::ResetPrintState), for the error display, which cannot see the page.
    virtual void ResetPrintTabPrintState() = 0;
    // The job's start, after the start succeeded (CHelmoDlg::SetJobStartTime), and its end
    // or cancel (CHelmoDlg::SetJobEndTime): the end accounts a started job once, its totals
    // and, for a job of the job list, its history record; a repeated end adds nothing.
    virtual void SetJobStartTime() = 0;
    virtual void SetJobEndTime() = 0;
    // The main dialog's handle of the job history file, which the job end appends to.
    virtual CJobHistoryFile& JobHistoryFile() = 0;
    // The ink-usage scan of the job file that the print tab's c1a reader opened, with the
    // current job row's copies and the "Max Drop" drop sizes.
    virtual void StartInkUsageThread() = 0;
    // The main dialog's buttons of a running job: a machine button on or off, the Pause button
    // (1018) with the Pause or, while the job is paused, the Resume caption and face, and the
    // pause lamp (1324).
    virtual void EnableMainButton(UINT nID, BOOL bEnable) = 0;
    virtual void ShowPauseButton(BOOL bResume) = 0;
    virtual void ShowPauseLamp(BOOL bLit) = 0;
    virtual BOOL IsWasteTankFull() = 0;

    // The readiness check of a calibration print that a page below the calibration library
    // opens (the factory settings page's Test Print): 0, the machine may print; else its
    // refusal has been shown.
    virtual int CheckMachineReadyToPrint() = 0;

    // The main window: its shared status images (by bitmap id, loaded once) and its close
    // (CHelmoDlg::CloseProgram; with bAsk the operator confirms first).
    virtual HBITMAP StatusImage(UINT nID) = 0;
    virtual void CloseProgram(int bAsk) = 0;

    // The ink refill log stream of the ink code dialog (the main dialog's m_pInkRefillLogFile).
    virtual CInkRefillLog& InkRefillLog() = 0;
    // The print tab's left margin button shows the page's m_nRtlLeftMargin again.
    virtual void PrintTabLeftMarginChanged() = 0;
    // The print tab's C-Speed and F-Speed buttons show the calibration values again.
    virtual void PrintTabSpeedChanged() = 0;

    // After the system setup's OK: the main dialog shows what depends on the applied setup
    // again (the test page's front take-up buttons, the status icons).
    virtual void SystemSetupApplied() = 0;

    // The run-time log: one complete line, "\n" included, written as it stands.
    virtual void WriteLog(const CString& strLine) = 0;
    // The same from a format and its arguments (the format is the program's own text).
    template <class... Args>
    void Log(const char* pszFormat, const Args&... args)
    {
        CString strLine;
        strLine.Format(pszFormat, args...);
        WriteLog(strLine);
    }
};

extern CScreenHost* g_pScreenHost;

// The main dialog's host; only valid while g_pScreenHost is set.
inline CScreenHost& Host()
{
    return *g_pScreenHost;
}
