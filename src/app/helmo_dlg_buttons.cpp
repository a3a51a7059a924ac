/*
 * Answers the main dialog's buttons and the posted alarm and event messages. The machine buttons
 * share RunMachineButton, which finds the button's table entry, makes the checks and runs its
 * action. Alarms reach the operator through one error display, opened by the Error button or by
 * OnErrorChanged, which first holds a running job where the alarm calls for it.
 */
#include "app/helmo_dlg.h"

#include "core/log_file.h"
#include "app/machine_buttons.h"
#include "link/alarm_bits.h"
#include "platform/installation.h"
#include "platform/message_box.h"
#include "platform/paint_dc.h"
#include "platform/shell.h"
#include "print/engine/print_globals.h"
#include "screens/host/ready_checks.h"
#include "screens/machine/error_disp_dlg.h"
#include "screens/machine/event_disp_dlg.h"
#include "screens/machine/head_side_checks.h"
#include "text/texts.h"

namespace {

// Every alarm is gathered for the error display; the servo SRDY alarm alone pauses no job.
constexpr ULONGLONG kPauselessAlarms = AlarmMask(AlarmBit::ServoSrdy);

} // namespace

// An id without a table entry, or a nonzero result of CheckLinkUp, ends the press before anything
// is run or logged. The head-side check applies only to entries that ask for it.
void CHelmoDlg::RunMachineButton(UINT nButton)
{
    const MachineButton* pButton = FindMachineButton(nButton);
    if (!pButton || CheckLinkUp() != 0)
        return;
    if (pButton->refusal == ButtonRefusal::HeadSide && RefusesHeadSideAction())
        return;
    // The entry chooses whether its line is written before or after the action; a refused press
    // writes neither.
    if (pButton->pszLog && pButton->logWhen == LogWhen::Before)
        g_logFile.Write(pButton->pszLog);
    pButton->pfnRun(*this);
    if (pButton->pszLog && pButton->logWhen == LogWhen::After)
        g_logFile.Write(pButton->pszLog);
}

// clang-format off
void CHelmoDlg::OnBnClickedBeltCleaning() { RunMachineButton(1006); }
// The number passed here is the key into the button table and must match an entry there, or the
// press does nothing.
void CHelmoDlg::OnBnClickedRollerUpDown() { RunMachineButton(1004); }
void CHelmoDlg::OnBnClickedSpiralOnOff() { RunMachineButton(1009); }
void CHelmoDlg::OnBnClickedHeadCleaning() { RunMachineButton(1011); }
void CHelmoDlg::OnBnClickedPurgePosition() { RunMachineButton(1013); }
void CHelmoDlg::OnBnClickedCarriageRelease() { RunMachineButton(1026); }
void CHelmoDlg::OnBnClickedBeltHome() { RunMachineButton(1016); }
void CHelmoDlg::OnBnClickedHeadGap() { RunMachineButton(1014); }
void CHelmoDlg::OnBnClickedNozzleTest() { RunMachineButton(1617); }
// clang-format on

void CHelmoDlg::OnBnClickedKeyboard()
{
    // ShellExecute reports success as a value above 32; a lower one is an error code, such as 2
    // for a file not found, and leads to the message below.
    if (reinterpret_cast<std::intptr_t>(ShellExecute(nullptr, "open", "osk.exe", nullptr, nullptr, SW_SHOW)) > 32)
        return;
    // The program is an installation choice: name the one that is missing.
    CString strMsg;
    strMsg.Format("The on-screen keyboard \"%s\" cannot be started: it is not installed.\n"
                  "Install it, or name another program in the installation setting OnScreenKeyboard.",
                  CInstallationSettings::Instance().GetString("OnScreenKeyboard").GetString());
    AfxMessageBox(strMsg);
}

void CHelmoDlg::OnBnClickedExit()
{
    PostMessage(WM_CLOSE);
}

// Bits are added and not replaced, so an alarm that has since gone stays in the mask for the
// display.
void CHelmoDlg::BuildErrorMask()
{
    m_dwErrorMask |= static_cast<DWORD>(m_ErrorWord & kAllAlarmsMask);
}

void CHelmoDlg::RunErrorDisplay()
{
    CErrorDispDlg dlgError;
    dlgError.DoModal();
}

LRESULT CHelmoDlg::OnErrorChanged(WPARAM, LPARAM)
{
    // With SRDY alone the masked word is 0 and the job runs on; SRDY together with another alarm
    // leaves a bit set and pauses it. The paused flags are checked because the same routines also
    // resume, and a second alarm must not reach a job already held.
    if (m_ErrorWord != 0) {
        // Any alarm but the servo SRDY holds the running job of the tab that owns it before the
        // display opens.
        if ((m_ErrorWord & ~kPauselessAlarms) != 0) {
            if (g_bPrintFromPrintTab == 0 && m_tabJob.m_bJobActive == 1 && m_tabJob.m_bJobPaused == 0)
                m_tabJob.PauseResumePrint(1);
            else if (g_bPrintFromPrintTab == 1 && m_tabPrint.m_bPrintRunning == 1 && m_tabPrint.m_bPrintPaused == 0)
                m_tabPrint.PauseResumePrint();
        }
        BuildErrorMask();
        RunErrorDisplay();
    }
    // Also when the word had gone back to 0: the next alarm may be raised again.
    m_bErrorDlgOpen = 0;
    return 0;
}

LRESULT CHelmoDlg::OnEventNotify(WPARAM, LPARAM)
{
    if (m_byEventFlags != 0) {
        CEventDispDlg dlgEvent;
        dlgEvent.DoModal();
    }
    return 0;
}

void CHelmoDlg::OnBnClickedError()
{
    // Set while the modal display is open and cleared after it, since a flag left at 1 would hold
    // back the next alarm.
    m_bErrorDlgOpen = 1;
    BuildErrorMask();
    RunErrorDisplay();
    m_bErrorDlgOpen = 0;
}

void CHelmoDlg::OnPaint()
{
    // The base class makes its own paint context, so CPaintDC is created only for the minimised
    // window.
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Centres the icon, with the 1 rounding an odd gap up: a width of 101 and an icon of 32 give
    // 70 / 2 = 35.
    const int x = (rc.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}
