/*
 * Runs tables of condition, answer and message rows, where the answer's return value decides
 * whether the next row is tried. A row's message is a function called after its condition holds,
 * so the text is in the language set at that moment.
 */
#include "screens/host/ready_checks.h"

#include "link/async_gui_socket.h"
#include "platform/message_box.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

bool RefuseWith(const CString& strMessage)
{
    AfxMessageBox(strMessage, MB_OK);
    return false;
}

bool WarnWith(const CString& strMessage)
{
    AfxMessageBox(strMessage, MB_OK);
    return true;
}

bool Refused(const CString&)
{
    return false;
}

CString WinderQuestion()
{
    return CString("\r\n") + g_strWinderNotAutoMode[g_nLanguage] + "\r\n" + g_strDoYouWantPrint[g_nLanguage];
}

namespace {

// Shared by both tables below, so a down link is refused the same way in each.
const ReadyCheck<> kLinkUp{IsLinkDown, RefuseWith, TextOf<g_strGuiCommunicationHasBeenDisconnected>};

} // namespace

bool IsLinkDown()
{
    return g_guiSocket.m_bConnected == 0;
}

int CheckLinkUp()
{
    static const ReadyCheck<> kLinkChecks[] = {kLinkUp};
    return RunReadyChecks(kLinkChecks);
}

bool IsAnotherPrintActive()
{
    return Host().PrintTab().m_bPrintRunning == 1 || Host().JobTab().m_bJobActive == 1;
}

int CheckPrintMayStart()
{
    // With the link down and another print running, the operator sees the disconnect message
    // alone.
    static const ReadyCheck<> kPrintStartChecks[] = {
        kLinkUp,
        {IsAnotherPrintActive, RefuseWith, TextOf<g_strAnotherPrintRunning>},
    };
    return RunReadyChecks(kPrintStartChecks);
}

namespace ready_checks_detail {

bool GoesOn(ReadyAnswer pfnAnswer, CString (*pfnMessage)(), const char* pszLog)
{
    // Logged first, since the answer may wait in a message box.
    if (pszLog)
        Host().WriteLog(pszLog);
    return pfnAnswer(pfnMessage ? pfnMessage() : CString());
}

} // namespace ready_checks_detail
