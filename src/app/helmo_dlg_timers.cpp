#include "app/helmo_dlg.h"

#include "core/log_file.h"
#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "link/link_messages.h"
#include "link/link_timing.h"
#include "link/register_map.h"
#include "platform/message_box.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "text/texts.h"

namespace {

constexpr int kStatusBlocks = 3;

} // namespace

void CHelmoDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Every timer is a one-shot; the periodic ones arm themselves again.
    switch (nIDEvent) {
    case TIMER_PRINT_TICK:
        // Killed while the pump runs, so a message box inside it never lets a step re-enter.
        KillTimer(TIMER_PRINT_TICK);
        if (g_nPrintInterface == 1)
            g_printOutput.PumpPcie();
        else if (g_nPrintInterface == 2)
            g_printOutput.PumpUsb();
        SetTimer(TIMER_PRINT_TICK, kPrintTickMs);
        break;
    case TIMER_JOB_CLIENT_CONNECT: KillTimer(TIMER_JOB_CLIENT_CONNECT); break;
    case TIMER_GUI_RECONNECT:
        KillTimer(TIMER_GUI_RECONNECT);
        g_guiSocket.HardClose();
        g_guiSocket.ConnectToController();
        break;
    case TIMER_PCI_RECONNECT:
        KillTimer(TIMER_PCI_RECONNECT);
        g_pciSocket.HardClose();
        g_pciSocket.ConnectToController();
        break;
    case TIMER_RUN_BLINK:
        KillTimer(TIMER_RUN_BLINK);
        SetTimer(TIMER_RUN_BLINK, kRunBlinkMs);
        break;
    case TIMER_WARNING_BLINK:
        KillTimer(TIMER_WARNING_BLINK);
        BlinkWarningIndicators();
        SetTimer(TIMER_WARNING_BLINK, kWarningBlinkMs);
        break;
    case TIMER_REPLY_TIMEOUT:
        KillTimer(TIMER_REPLY_TIMEOUT);
        m_guiProtocol.m_bTimedOut = 1;
        break;
    case TIMER_STATUS_TIMEOUT:
        KillTimer(TIMER_STATUS_TIMEOUT);
        CheckLinkAlive();
        break;
    case TIMER_STATUS_POLL:
        KillTimer(TIMER_STATUS_POLL);
        CheckLinkAlive();
        break;
    default: break;
    }
    CDialog::OnTimer(nIDEvent);
}

void CHelmoDlg::CheckLinkAlive()
{
    // A pending transaction is no missed status request: try again later.
    if (m_guiProtocol.m_bBusy != 0) {
        SetTimer(TIMER_STATUS_POLL, kStatusPollMs);
        return;
    }
    if (m_bLinkRun != 1)
        return;
    if (++m_nAliveRetry > kAliveRetryLimit) {
        OnLinkLost();
        return;
    }
    m_guiProtocol.RequestStatus(static_cast<WORD>(REG_STATUS_BLOCK + m_nStatusReqIndex), kStatusRequestLength);
    m_nStatusReqIndex = static_cast<BYTE>((m_nStatusReqIndex + 1) % kStatusBlocks);
    SetTimer(TIMER_STATUS_TIMEOUT, kStatusTimeoutMs);
}

void CHelmoDlg::OnLinkLost()
{
    m_nAliveRetry = 0;
    m_bLinkRun = 0;
    m_bRunLamp = 0;
    ShowRunLamp(FALSE);
    g_logFile.Write("RUN : OFF.\n");
    // The socket stays open; a later transaction reconnects it.
    g_guiSocket.m_bConnected = 0;
    g_guiSocket.m_nBytesSent = 0;
    g_guiSocket.m_nBytesBufferSize = 0;
    // A job cannot go on without the controller: it ends as after an error of the print road,
    // and then the link loss is handled as when the console is idle. Its end sets the machine
    // buttons of its screen, so they are disabled after it.
    if (m_tabJob.m_bJobActive == 1 || g_printOutput.m_nState != kJobStateIdle)
        g_printOutput.StopJobOnLinkLoss();
    EnableMachineButtons(FALSE, false);
    SaveSettings(1);
    if (m_bFirmwareUpdating != 0)
        return;
    g_logFile.Write("The GUI communication has been disconnected. Exit the program and please re-run.\n");
    AfxMessageBox(g_strGuiCommunicationHasBeenDisconnected[g_nLanguage], MB_OK);
    CloseProgram(1);
}
