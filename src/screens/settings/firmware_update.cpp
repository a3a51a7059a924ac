/*
 * Opens the firmware download dialog and, when it succeeds, saves the settings before the program
 * is closed with CloseProgram(0). When it does not succeed, the program is closed with
 * CloseProgram(1) if the command link is down; with the link still up, nothing further happens.
 */
#include "screens/settings/firmware_update.h"

#include "link/async_gui_socket.h"
#include "platform/ctime.h"
#include "platform/message_box.h"
#include "platform/wnd.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "text/texts.h"

namespace {
constexpr DWORD kCloseWaitMs = 100;
} // namespace

void RunControllerFirmwareUpdate(CWnd* pCloseFirst)
{
    if (OpenScreen(kFirmwareDownloadOpener)) {
        Host().SaveSettings();
        AfxMessageBox(g_strPleaseRunProgramAgain[g_nLanguage], MB_OK);
        if (pCloseFirst)
            pCloseFirst->PostMessage(WM_CLOSE);
        Sleep(kCloseWaitMs);
        Host().CloseProgram(0);
    } else if (g_guiSocket.m_bConnected == 0) {
        AfxMessageBox(g_strGuiCommunicationHasBeenDisconnected[g_nLanguage], MB_OK);
        Host().CloseProgram(1);
    }
}
