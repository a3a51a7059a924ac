/*
 * Retries the opening of the print interface from a timer that each failed try arms again, until a
 * try succeeds and the dialog ends with OK. The progress bar only shows that ticks keep coming; it
 * does not measure how far the opening has got.
 */
#include "screens/machine/system_loading_wait_dlg.h"

#include "platform/data_exchange.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_SYSTEM_LOADING_PROGRESS = 1024;
constexpr UINT_PTR kRetryTimer = 300;
constexpr UINT kRetryMs = 300;
constexpr int kProgressEnd = 20;
constexpr int kTicksPerStep = 3;

const WaitDialogRegistrar kRegisterSystemLoading({
    .id = IDD_SYSTEM_LOADING_WAIT_DLG,
    .captionText = g_strSystemLoading,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strSystemLoading), WaitProgressBar(IDC_SYSTEM_LOADING_PROGRESS)},
});

} // namespace

// The base class does not rearm the timer here because RunStep does so itself, and only after a
// failed try.
CSystemLoadingWaitDlg::CSystemLoadingWaitDlg(CWnd*)
    : CWaitStepDlg(IDD_SYSTEM_LOADING_WAIT_DLG, WaitStepTiming{.nStepTimer = kRetryTimer,
                                                               .nStepPeriod = kRetryMs,
                                                               .bBusyRetry = false,
                                                               .bRearmAfterStep = false})
{
}

void CSystemLoadingWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
    DDX_Control(pDX, IDC_SYSTEM_LOADING_PROGRESS, m_progress);
}

void CSystemLoadingWaitDlg::InitSteps()
{
    m_nTick = 0;
    m_nProgressPos = 0;
    m_progress.SetRange(0, kProgressEnd);
    m_progress.SetPos(0);
}

void CSystemLoadingWaitDlg::RunStep()
{
    // The bar moves one step every third tick and starts over after the end.
    if (++m_nTick == kTicksPerStep) {
        m_nTick = 0;
        // Position 20 steps to 21 and becomes 1, not 0, so the bar is not empty again once it has
        // moved.
        if (++m_nProgressPos > kProgressEnd)
            m_nProgressPos = 1;
        m_progress.SetPos(m_nProgressPos);
    }
    if (g_printOutput.OpenPrintInterface(0) == 0) {
        // A full bar marks success wherever the count stood.
        m_progress.SetPos(kProgressEnd);
        OnOK();
        return;
    }
    ArmStepTimer();
}
