#pragma once
// A main dialog as far as the link's decoders see it, for the fuzz targets: it keeps what
// they store and does nothing else. Installed as g_pLinkHost while one input runs.

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"

class CFuzzLinkHost : public CGuiLinkHost {
public:
    CFuzzLinkHost() : m_pPrevious(g_pLinkHost) { g_pLinkHost = this; }
    ~CFuzzLinkHost() override { g_pLinkHost = m_pPrevious; }

    void SetLinkTimer(UINT_PTR, UINT) override {}
    void KillLinkTimer(UINT_PTR) override {}
    void PostLinkMessage(UINT, WPARAM, LPARAM) override {}
    void SetPageItemText(LinkPage, int, const CString&) override {}
    void EnableMainItem(int, BOOL) override {}

    CGuiProtocol& GetGuiProtocol() override { return protocol; }
    CMachineStatus& GetMachineStatus() override { return status; }
    CLinkRunState& GetLinkRunState() override { return run; }
    ControlTabReplies& GetControlTabReplies() override { return control; }
    CalibrationTabReplies& GetCalibrationTabReplies() override { return calibration; }
    ShipTabReplies& GetShipTabReplies() override { return ship; }
    SettingTabReplies& GetSettingTabReplies() override { return setting; }
    TestTabReplies& GetTestTabReplies() override { return test; }

    void UpdateErrorIndicator() override { status.m_ErrorWordShown = status.m_ErrorWord; }
    void UpdateStatusIcons() override {}
    void UpdateMachineStatusPanel() override {}
    void UpdateInkLevelIndicators() override {}
    void ShowRunLamp(BOOL) override {}
    void AppendErrorLog(ULONGLONG) override {}

    BOOL IsJobTabJobActive() override { return FALSE; }
    BOOL IsPrintFromPrintTab() override { return bPrinting; }
    DWORD GetJobLength() override { return dwJobLength; }
    void SetProgressPercent(int) override {}
    void SetCurrentJobProgress(int) override {}
    void UpdateProgressText() override {}
    void SetSpeedStartTime() override {}
    void SetSpeedEndTime() override {}
    int GetUnitSystem() override { return nUnitSystem; }
    int GetModelType() override { return 11; }

    void SetStepDone() override { ++nStepDone; }
    void SetNextAllowed() override { ++nNextAllowed; }
    void SetResendRequest() override { ++nResendRequest; }

    CGuiProtocol protocol;
    CMachineStatus status;
    CLinkRunState run;
    ControlTabReplies control;
    CalibrationTabReplies calibration;
    ShipTabReplies ship;
    SettingTabReplies setting;
    TestTabReplies test;
    BOOL bPrinting = FALSE;
    DWORD dwJobLength = 0;
    int nUnitSystem = 0;
    int nStepDone = 0;
    int nNextAllowed = 0;
    int nResendRequest = 0;

private:
    CGuiLinkHost* m_pPrevious;
};
