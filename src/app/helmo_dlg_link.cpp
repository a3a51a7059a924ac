#include "app/helmo_dlg.h"

#include "core/log_file.h"
#include "link/async_gui_socket.h"
#include "link/link_messages.h"
#include "link/link_timing.h"
#include "platform/message_loop.h"
#include "screens/machine/cleaning_wait_dlg.h"
#include "screens/machine/fw_response_wait_dlg.h"
#include "screens/machine/init_data_load_save_dlg.h"
#include "screens/machine/system_loading_wait_dlg.h"

#include <algorithm>
#include <utility>

namespace {

// Belt Cleaning, Roller Up/Down, Nozzle Test, Head Cleaning, Purge Position, Head Gap,
// Carriage Release, Belt Home, Keyboard; Spiral On/Off is enabled with them but never disabled.
constexpr int kMachineButtons[] = {1006, 1004, 1617, 1011, 1013, 1014, 1026, 1016, 1618};
constexpr int kSpiralButton = 1009;

} // namespace

LRESULT CHelmoDlg::OnConnectLink(WPARAM, LPARAM)
{
    g_guiSocket.ConnectToController();
    return 0;
}

LRESULT CHelmoDlg::OnSystemLoading(WPARAM, LPARAM)
{
    CSystemLoadingWaitDlg dlgLoading;
    if (dlgLoading.DoModal() == IDOK)
        g_pMainDlg->PostMessage(WM_CONNECT_LINK, 0, 0);
    else
        CloseProgram(0);
    return 0;
}

LRESULT CHelmoDlg::OnLinkConnected(WPARAM, LPARAM lParam)
{
    // The bring-up waits in modal dialogs where sockets go on: a controller that drops and
    // takes connections would start it again inside itself, deeper at each connection.
    if (m_bBringingUpLink) {
        // A new connection outweighs the home check's settings download.
        m_nHeldLinkConnect = std::max(m_nHeldLinkConnect, lParam + 1);
        return 0;
    }
    m_bBringingUpLink = true;
    BringUpLink(lParam);
    m_bBringingUpLink = false;
    const LPARAM nHeld = std::exchange(m_nHeldLinkConnect, 0);
    // A connection that was lost again meanwhile has nothing to bring up; its successor
    // reports itself.
    if (nHeld != 0 && g_guiSocket.m_bConnected == 1 && !platform::QuitSignalled())
        PostMessage(WM_LINK_CONNECTED, 0, nHeld - 1);
    return 0;
}

void CHelmoDlg::BringUpLink(LPARAM lParam)
{
    // A new connection of the command socket; the home check sends only the settings again.
    if (lParam == 1) {
        {
            CInitDataLoadSaveDlg dlgFirstLoad;
            dlgFirstLoad.DoModal();
        }
        CFwResponseWaitDlg dlgHandshake;
        if (dlgHandshake.DoModal() != IDOK) {
            CloseProgram(1);
            return;
        }
    }
    CInitDataLoadSaveDlg dlgLoad;
    if (dlgLoad.DoModal() != IDOK) {
        CloseProgram(1);
        return;
    }

    m_bLinkRun = 1;
    m_nStatusReqIndex = 0;
    SetTimer(TIMER_STATUS_POLL, kStatusPollMs);
    m_bRunLamp = 1;
    ShowRunLamp(TRUE);
    g_logFile.Write("RUN : ON.\n");
    SetTimer(TIMER_PRINT_TICK, kPrintTickMs);
    EnableMachineButtons(TRUE, true);

    // Only the first successful bring-up of a run may clean the heads.
    if (m_bPowerOnCleaningDone == 0) {
        m_bPowerOnCleaningDone = 1;
        if (m_tabSetting.m_nHeadCleaningAtPowerOn == 1) {
            CCleaningWaitDlg dlgCleaning;
            dlgCleaning.DoModal();
        }
    }
}

void CHelmoDlg::EnableMachineButtons(BOOL bEnable, bool bWithSpiral)
{
    for (int nID : kMachineButtons)
        EnableMainItem(nID, bEnable);
    if (bWithSpiral)
        EnableMainItem(kSpiralButton, bEnable);
}
