#pragma once
// A main dialog as far as the screens see it: it holds the applied values and the page values
// as plain members, records the log lines, the saves and the close requests, and installs
// itself as g_pScreenHost for its life. The controller link's side is the link test host.

#include "platform/message_box.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace screentest {

class CTestScreenHost : public CScreenHost {
public:
    CTestScreenHost();
    ~CTestScreenHost() override;
    CTestScreenHost(const CTestScreenHost&) = delete;
    CTestScreenHost& operator=(const CTestScreenHost&) = delete;

    MainDialogSettings& MainSettings() override { return settings; }
    const ModelLimits& Limits() override { return limits; }
    void SaveSettings() override { ++nSaves; }
    INT_PTR KeyPadInput(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton, CString strUnit,
                        int nDecimals) override;
    int ClampToSetting(const char* pszSetting, int nValue) override;

    SettingTabValues& SettingTab() override { return setting; }
    ShipTabValues& ShipTab() override { return ship; }
    ControlTabValues& ControlTab() override { return control; }
    CalibrationTabValues& CalibrationTab() override { return calibration; }
    AdjustmentTabValues& AdjustmentTab() override { return adjustment; }
    JobTabValues& JobTab() override { return job; }
    JobHistoryTabValues& JobHistoryTab() override { return jobHistory; }
    PrintTabValues& PrintTab() override { return print; }
    // A test that shows the manager settings page sets the factory page it forwards to.
    CShipPage& ShipPage() override { return *pShipPage; }
    // The calibration page's shared buttons: recorded as screens run, unless a test sets the page.
    CCalibrationPage& CalibrationPage() override { return pCalibrationPage ? *pCalibrationPage : m_calibrationPage; }

    DWORD& ErrorMask() override { return dwErrorMask; }
    ErrorLogValues& ErrorLog() override { return errorLog; }
    PrintJobValues& PrintJob() override { return printJob; }
    // A test of the print tab's users sets the page they reach.
    CPrintTab& PrintPage() override { return *pPrintPage; }
    // As the print tab's reset: counted, and the page's print no longer runs.
    void ResetPrintTabPrintState() override
    {
        ++nPrintTabResets;
        print.m_bPrintRunning = 0;
        print.m_bPrintPaused = 0;
    }
    void SetJobStartTime() override { ++nJobStarts; }
    void SetJobEndTime() override { ++nJobEnds; }
    CJobHistoryFile& JobHistoryFile() override { return jobHistoryFile; }
    void StartInkUsageThread() override { ++nInkScans; }
    void EnableMainButton(UINT nID, BOOL bEnable) override { mainButtons[nID] = bEnable; }
    void ShowPauseButton(BOOL bResume) override { bPauseButtonResume = bResume; }
    void ShowPauseLamp(BOOL bLit) override { bPauseLampLit = bLit; }
    BOOL IsWasteTankFull() override { return bWasteTankFull; }

    HBITMAP StatusImage(UINT nID) override;
    void CloseProgram(int bAsk) override { closeRequests.push_back(bAsk); }
    void WriteLog(const CString& strLine) override { logLines.push_back(strLine); }
    CInkRefillLog& InkRefillLog() override { return inkRefillLog; }
    void PrintTabLeftMarginChanged() override { ++nPrintTabMarginShown; }
    void PrintTabSpeedChanged() override { ++nPrintTabSpeedShown; }
    void SystemSetupApplied() override { ++nSystemSetupsApplied; }
    // The readiness check answers checkMachineReady (unset: 0, ready).
    int CheckMachineReadyToPrint() override
    {
        ++nReadyChecks;
        return checkMachineReady ? checkMachineReady() : 0;
    }

    MainDialogSettings settings;
    ModelLimits limits;
    SettingTabValues setting;
    ShipTabValues ship;
    ControlTabValues control;
    CalibrationTabValues calibration;
    AdjustmentTabValues adjustment;
    JobTabValues job;
    JobHistoryTabValues jobHistory;
    PrintTabValues print;
    CShipPage* pShipPage = nullptr;
    CPrintTab* pPrintPage = nullptr;
    int nPrintTabResets = 0;
    CCalibrationPage* pCalibrationPage = nullptr;
    DWORD dwErrorMask = 0;
    ErrorLogValues errorLog;
    PrintJobValues printJob;
    CJobHistoryFile jobHistoryFile;
    CInkRefillLog inkRefillLog;
    int nPrintTabMarginShown = 0;
    int nPrintTabSpeedShown = 0;

    // The limits ClampToSetting keeps, by registry value name; other names pass unchanged.
    std::map<std::string, std::pair<int, int>> settingLimits;

    int nSaves = 0;
    std::vector<int> closeRequests;
    int nFirmwareDownloads = 0;
    BOOL bFirmwareDownloadEnds = FALSE; // what the next firmware download reports
    int nLanguageSelections = 0;        // the language dialog with the restart question
    int nSystemSetupsApplied = 0;
    std::vector<CString> logLines;
    int nJobStarts = 0;
    int nJobEnds = 0;
    int nInkScans = 0;
    std::map<UINT, BOOL> mainButtons; // the last state each main-dialog button was given
    BOOL bPauseButtonResume = FALSE;
    BOOL bPauseLampLit = FALSE;
    BOOL bWasteTankFull = FALSE;
    // The screens of other libraries (screens/host/screen_openers.h) are this host's for its
    // life: each is recorded, by name in screensRun where it has no record of its own, and
    // answers nScreenResult; the print control dialogs answer what runPrintPauseWait and
    // runPrintCancelWait give (the real dialogs, or an answer; unset, IDCANCEL), the print
    // frequency dialog runPrintFrequency (unset: nScreenResult). A test that needs another
    // opener puts its own with a ScopedScreenOpener.
    std::vector<std::string> screensRun;
    INT_PTR nScreenResult = IDCANCEL;
    std::function<INT_PTR(int)> runPrintPauseWait;
    std::function<INT_PTR(int, int)> runPrintCancelWait;
    std::vector<int> pauseWaits;
    std::vector<std::pair<int, int>> cancelWaits;
    std::vector<UINT> calibUserButtons;
    int nReadyChecks = 0;
    std::function<int()> checkMachineReady;
    struct CalibPrint {
        CString strTitle;
        int nPattern;
        int nPassMode;
        int nCalibValue; // the ship page's set when the print opened
        bool operator==(const CalibPrint&) const = default;
    };
    std::vector<CalibPrint> calibPrints;
    std::function<INT_PTR(int (&)[kPrintFrequencies])> runPrintFrequency;

private:
    INT_PTR RecordScreen(const char* pszName)
    {
        screensRun.emplace_back(pszName);
        return nScreenResult;
    }

    class CRecordedCalibrationPage : public CCalibrationPage {
    public:
        explicit CRecordedCalibrationPage(CTestScreenHost& host) : m_host(host) {}
        void OnBnClickedFactorySet() override { m_host.RecordScreen("factory setup"); }
        void OnBnClickedCalibTable() override { m_host.RecordScreen("calibration table"); }
        void OnBnClickedCSpeed() override { m_host.RecordScreen("calibration c-speed"); }

    private:
        CTestScreenHost& m_host;
    };
    CRecordedCalibrationPage m_calibrationPage{*this};

    CScreenHost* m_pPrevious;
    std::vector<std::unique_ptr<ScopedScreenOpener>> m_openers;
    std::map<UINT, HBITMAP> m_images;
};

} // namespace screentest
