/*
 * Decides whether a close request goes through, runs the power-down cleanings and takes down what
 * the dialog had started. Close requests meet in OnClose, which may refuse and leave the program
 * running; OnDestroy does the final work once the window is really going.
 */
#include "app/helmo_dlg.h"

#include "print/engine/dma_send_thread.h"
#include "app/ink_usage_thread.h"
#include "link/link_messages.h"
#include "platform/message_loop.h"
#include "platform/win_app.h"
#include "print/engine/print_interface.h"
#include "print/engine/usb_link.h"
#include "screens/machine/belt_clean_at_power_down_wait_dlg.h"
#include "screens/machine/cleaning_wait_dlg.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

// WM_CLOSE carries no argument, so the choice travels in a member. SendMessage returns only after
// the close request has been handled, questions and cleanings included.
void CHelmoDlg::CloseProgram(int bAsk)
{
    m_bAskBeforeExit = bAsk;
    CWnd* pMainWnd = AfxGetMainWnd();
    (pMainWnd ? pMainWnd : this)->SendMessage(WM_CLOSE);
}

void CHelmoDlg::OnClose()
{
    // A job of the job list must be ended or cancelled first.
    if (m_tabJob.m_bJobActive == 1)
        return;
    // Without the question the power-down cleanings are skipped too.
    if (m_bAskBeforeExit != 0) {
        CMessageDlg dlgAsk;
        dlgAsk.m_strMessage = g_strDoYouReallyWantExit[g_nLanguage];
        dlgAsk.m_strOkCaption = g_strYes[g_nLanguage];
        dlgAsk.m_strCancelCaption = g_strNo[g_nLanguage];
        if (dlgAsk.DoModal() != IDOK)
            return;
        // Each power-down cleaning has one chance per run, also when a close request comes
        // again while one of them runs.
        if (m_bRunLamp == 1) {
            if (m_bPowerDownCleaningDone == 0) {
                m_bPowerDownCleaningDone = 1;
                if (m_tabSetting.m_nHeadCleaningAtPowerDown == 1) {
                    CCleaningWaitDlg dlgCleaning;
                    dlgCleaning.DoModal();
                }
            }
            if (m_bPowerDownBeltCleaningDone == 0) {
                m_bPowerDownBeltCleaningDone = 1;
                if (m_tabSetting.m_nBeltCleaningAtPowerDown == 1) {
                    CBeltCleanAtPowerDownWaitDlg dlgBeltCleaning;
                    dlgBeltCleaning.DoModal();
                }
            }
        }
    }
    CDialog::OnClose();
}

void CHelmoDlg::OnDestroy()
{
    // The quit steps hold a pointer to this dialog, so they are emptied before anything is taken
    // down.
    platform::SetQuitSignalSteps({});
    CDialog::OnDestroy();
    SaveSettings(1);
    // Killing a timer that is not running does no harm, so the list need not follow which ones
    // were started.
    for (UINT_PTR nTimer :
         {TIMER_PRINT_TICK, TIMER_JOB_CLIENT_CONNECT, TIMER_STATUS_POLL, TIMER_REPLY_TIMEOUT, TIMER_STATUS_TIMEOUT,
          TIMER_RUN_BLINK, TIMER_WARNING_BLINK, TIMER_GUI_RECONNECT, TIMER_RTLHDR_RECONNECT})
        KillTimer(nTimer);
    g_usbLink.ShutdownUsb(this);
    // No worker of the print road outlives the window it reports to.
    StopDmaSendThread();
    StopInkUsageThread();
    // Cleared only after the workers have stopped, so that none of them finds a null pointer in
    // the middle of its work.
    g_pPrintInterfaceWindow = nullptr;
    g_pPrintJobScreens = nullptr;
    g_pPrintScreensHost = nullptr;
    m_inkRefillLog.CloseInkRefillLog();
    m_tabLog2.CloseErrorLog();
    m_jobHistoryFile.CloseJobHistoryFile();
}
