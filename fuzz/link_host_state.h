#pragma once
// What a main dialog holds for the controller link, as the link's tests and fuzz targets
// stand it in: the members the link reads and fills, the job values it asks for and counts
// of the print output engine's flags it sets. How the rest is answered is each one's own.

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"

class CLinkHostState : public CGuiLinkHost {
public:
    CGuiProtocol& GetGuiProtocol() override { return protocol; }
    CMachineStatus& GetMachineStatus() override { return status; }
    CLinkRunState& GetLinkRunState() override { return run; }
    ControlTabReplies& GetControlTabReplies() override { return control; }
    CalibrationTabReplies& GetCalibrationTabReplies() override { return calibration; }
    ShipTabReplies& GetShipTabReplies() override { return ship; }
    SettingTabReplies& GetSettingTabReplies() override { return setting; }
    TestTabReplies& GetTestTabReplies() override { return test; }

    BOOL IsJobTabJobActive() override { return bJobActive; }
    BOOL IsPrintFromPrintTab() override { return bPrintFromPrintTab; }
    DWORD GetJobLength() override { return dwJobLength; }
    int GetUnitSystem() override { return nUnitSystem; }
    int GetModelType() override { return nModelType; }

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

    BOOL bJobActive = FALSE;
    BOOL bPrintFromPrintTab = FALSE;
    DWORD dwJobLength = 0;
    int nUnitSystem = 0;
    int nModelType = 11;
    int nStepDone = 0, nNextAllowed = 0, nResendRequest = 0;
};
