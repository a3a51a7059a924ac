#include "screens/machine/wait_step_dlg.h"

#include "link/async_gui_socket.h"
#include "platform/virtual_keys.h"

namespace {
constexpr ULONGLONG kCoverOpenBit = 1ULL << 2;
constexpr ULONGLONG kCollisionBit = 1ULL << 3;
} // namespace

CWaitStepDlg::CWaitStepDlg(UINT nIDTemplate, WaitStepTiming timing) : CDialog(nIDTemplate), m_timing(timing)
{
}

BOOL CWaitStepDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyLanguage();
    InitSteps();
    m_nStep = 0;
    // The first step runs one period after the dialog is shown, never from here.
    ArmStepTimer();
    return TRUE;
}

void CWaitStepDlg::ArmStepTimer()
{
    SetTimer(m_timing.nStepTimer, m_timing.nStepPeriod);
}

void CWaitStepDlg::OnTimer(UINT_PTR nIDEvent)
{
    const bool bRetry = m_timing.bBusyRetry && nIDEvent == TIMER_STEP_RETRY;
    if (bRetry || nIDEvent == m_timing.nStepTimer) {
        KillTimer(nIDEvent);
        if (m_timing.bBusyRetry && Protocol().m_bBusy == 1) {
            SetTimer(TIMER_STEP_RETRY, TIMER_STEP_RETRY_PERIOD);
        } else {
            RunStep();
            // Harmless after OnOK or OnCancel: the dialog ends before the next tick.
            if (m_timing.bRearmAfterStep)
                ArmStepTimer();
        }
    }
    CDialog::OnTimer(nIDEvent);
}

void CWaitStepDlg::OnDestroy()
{
    CDialog::OnDestroy();
    KillTimer(m_timing.nStepTimer);
    KillTimer(TIMER_STEP_RETRY);
}

BOOL CWaitStepDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

bool CWaitStepDlg::MachineFaultOrLinkDown()
{
    const ULONGLONG ullErrorWord = Link().GetMachineStatus().m_ErrorWord;
    return (ullErrorWord & kCoverOpenBit) != 0 || (ullErrorWord & kCollisionBit) != 0 || g_guiSocket.m_bConnected == 0;
}

int CWaitStepDlg::WriteStart(WORD wAddress, BYTE byValue)
{
    const BYTE abyData[4] = {byValue, 0, 0, 0};
    return Protocol().WriteRegister(wAddress, abyData, sizeof abyData);
}
