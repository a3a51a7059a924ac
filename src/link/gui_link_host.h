#pragma once
// What the controller link needs from the main dialog, which owns the protocol, the machine
// status and the tab pages, and reaches the print road and the job screens. The main dialog
// implements it and stores itself in g_pLinkHost during its initialisation.

#include "link/link_run_state.h"
#include "link/machine_status.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

class CGuiProtocol;

// Windows whose controls the decoders write texts into.
enum class LinkPage {
    MainDialog,
    PrinterInformationTab,
    ShipTab,
    ManagerSettingTab,
    SettingTab,
};

class CGuiLinkHost {
public:
    virtual ~CGuiLinkHost() = default;

    // The main dialog's window: its timers, its posted messages and its controls.
    virtual void SetLinkTimer(UINT_PTR nIDEvent, UINT nElapse) = 0;
    virtual void KillLinkTimer(UINT_PTR nIDEvent) = 0;
    virtual void PostLinkMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void SetPageItemText(LinkPage page, int nID, const CString& strText) = 0;
    virtual void EnableMainItem(int nID, BOOL bEnable) = 0;

    // Members the link reads and fills.
    virtual CGuiProtocol& GetGuiProtocol() = 0;
    virtual CMachineStatus& GetMachineStatus() = 0;
    virtual CLinkRunState& GetLinkRunState() = 0;
    virtual ControlTabReplies& GetControlTabReplies() = 0;
    virtual CalibrationTabReplies& GetCalibrationTabReplies() = 0;
    virtual ShipTabReplies& GetShipTabReplies() = 0;
    virtual SettingTabReplies& GetSettingTabReplies() = 0;
    virtual TestTabReplies& GetTestTabReplies() = 0;

    // The status panel: UpdateErrorIndicator makes m_ErrorWordShown equal to m_ErrorWord,
    // UpdateInkLevelIndicators copies m_InkBlock into m_InkBlockShown.
    virtual void UpdateErrorIndicator() = 0;
    virtual void UpdateStatusIcons() = 0;
    virtual void UpdateMachineStatusPanel() = 0;
    virtual void UpdateInkLevelIndicators() = 0;
    // The RUN lamp 1315 shows the run image or the link-down image.
    virtual void ShowRunLamp(BOOL bRun) = 0;

    // Stores the alarm word in m_ErrorLogRecord and appends the record to the alarm log
    // (CLog2Tab::AppendErrorLog on m_tabLog2).
    virtual void AppendErrorLog(ULONGLONG ullAlarmWord) = 0;

    // Job screens and print road.
    virtual BOOL IsJobTabJobActive() = 0;                 // m_bJobActive of CJobTab
    virtual BOOL IsPrintFromPrintTab() = 0;               // g_bPrintFromPrintTab
    virtual DWORD GetJobLength() = 0;                     // CBandEngineC1A::m_nJobLength
    virtual void SetProgressPercent(int nPercent) = 0;    // CBandEngineC1A::m_nProgressPercent
    virtual void SetCurrentJobProgress(int nPercent) = 0; // progress field of g_pCurJob
    virtual void UpdateProgressText() = 0;                // CJobTab::UpdateProgressText
    virtual void SetSpeedStartTime() = 0;
    virtual void SetSpeedEndTime() = 0;
    virtual int GetUnitSystem() = 0; // g_nUnitSystem
    virtual int GetModelType() = 0;  // g_nModelType

    // The print output engine's hand-over flags (g_printOutput).
    virtual void SetStepDone() = 0;      // CPrintOutput::m_bStepDone = 1
    virtual void SetNextAllowed() = 0;   // CPrintOutput::m_bNextAllowed = 1
    virtual void SetResendRequest() = 0; // CPrintOutput::m_bResendRequest = 1
};

extern CGuiLinkHost* g_pLinkHost;
