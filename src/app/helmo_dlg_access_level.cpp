/*
 * Turns a Ctrl or Shift click on the Exit button into a posted message and handles both messages:
 * one raises or drops the operator's access level, the other runs the firmware download.
 * TakeExitGesture only recognises the click; the work is done later from the message queue.
 * Neither handler does anything while a job of the job list is active.
 */
#include "app/access_code_keys.h"
#include "app/helmo_dlg.h"
#include "link/async_gui_socket.h"
#include "platform/access_code.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "text/texts.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/input/message_dlg.h"

namespace {

constexpr int kLogoTab = 0;

// The access level whose code was typed, 0 for none; the codes are compared in their order.
// Each comparison derives a slow hash, so the operator sees the busy cursor meanwhile.
int LevelOfCode(const CString& strTyped)
{
    const CWaitCursor wait;
    for (const AccessCodeSetting& code : kAccessCodeSettings)
        if (platform::CheckAccessCode(code.pszKey, strTyped))
            return code.nLevel;
    // 0 means no match to the caller, so a table entry needs a level above 0 to be accepted.
    return 0;
}

void ShowPasswordIncorrect()
{
    CMessageDlg dlgMessage;
    dlgMessage.m_strMessage = g_strPasswordIncorrect[g_nLanguage];
    dlgMessage.m_strOkCaption = g_strOk[g_nLanguage];
    dlgMessage.m_strCancelCaption = g_strCancel[g_nLanguage];
    dlgMessage.m_bEnableOk = 1;
    dlgMessage.m_bEnableCancel = 0;
    dlgMessage.DoModal();
}

} // namespace

bool CHelmoDlg::TakeExitGesture(const MSG& msg)
{
    if (msg.message != WM_LBUTTONDOWN)
        return false;
    POINT pt{};
    GetCursorPos(&pt);
    // m_rcExitButton is kept in client coordinates, so the cursor's screen position is converted
    // before the comparison.
    ScreenToClient(&pt);
    if (!m_rcExitButton.PtInRect(pt))
        return false;
    // Exactly Ctrl, or exactly Shift, beside the left button; both together is a plain click.
    const WPARAM keys = msg.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL);
    if (keys == (MK_LBUTTON | MK_CONTROL)) {
        PostMessage(WM_OPERATOR_LEVEL, 0, 0);
        return true;
    }
    if (keys == (MK_LBUTTON | MK_SHIFT)) {
        PostMessage(WM_FIRMWARE_UPDATE, 0, 0);
        return true;
    }
    return false;
}

// Selecting a tab from code sends no change notification, so the old page is hidden and the logo
// page shown by hand.
void CHelmoDlg::ReturnToLogoTab()
{
    m_ctrlTab.SetCurSel(kLogoTab);
    if (m_pActiveTab)
        m_pActiveTab->ShowWindow(SW_HIDE);
    ShowActivePage(m_tabMainLogo);
}

LRESULT CHelmoDlg::OnOperatorLevel(WPARAM, LPARAM)
{
    if (m_tabJob.m_bJobActive == 1)
        return 0;
    // With a level already raised, the same gesture drops it without asking for a code.
    if (m_nAccessLevel > 0) {
        ReturnToLogoTab();
        m_nAccessLevel = 0;
        SetupTabs(1);
        return 0;
    }

    CKeyPadPasswordDlg dlgPassword;
    if (dlgPassword.DoModal() != IDOK)
        return 0;
    const int nLevel = LevelOfCode(dlgPassword.m_strInput);
    if (nLevel == 0) {
        ShowPasswordIncorrect();
        return 0;
    }
    ReturnToLogoTab();
    m_nAccessLevel = nLevel;
    // SetupTabs takes the level plus one: level 2 gives SetupTabs(3), and the return to level 0
    // above gives SetupTabs(1).
    SetupTabs(nLevel + 1);
    UpdateData(FALSE);
    return 0;
}

LRESULT CHelmoDlg::OnFirmwareUpdate(WPARAM, LPARAM)
{
    if (m_tabJob.m_bJobActive == 1)
        return 0;
    // A failed download closes the program only when the link is lost as well; with the link still
    // up the program simply goes on.
    if (RunFirmwareDownload()) {
        SaveSettings(1);
        AfxMessageBox(g_strPleaseRunProgramAgain[g_nLanguage], MB_OK);
        PostMessage(WM_CLOSE);
    } else if (!g_guiSocket.m_bConnected) {
        AfxMessageBox(g_strGuiCommunicationHasBeenDisconnected[g_nLanguage], MB_OK);
        CloseProgram(1);
    }
    return 0;
}
