/*
 * Moves the head lift to its other position in two steps. The first tick reads the present state,
 * shows which way the heads will go and writes the command; the following ticks poll until the
 * lift has stopped, and then the dialog ends with OK. RunHeadLiftToggle wraps this for the screens
 * and sets the lift option, which is 0 otherwise.
 */
#include "screens/head/head_up_dn_wait_dlg.h"

#include "link/parameter_blocks.h"
#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/host/screen_openers.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadUpDnWait({
    .id = IDD_HEAD_UP_DN_WAIT_DLG,
    .captionText = g_strHeadUpDown_2,
    .controls = {WaitText("Wait...")},
});

constexpr int kHeadsUp = 0; // byte of the head lift state
constexpr int kLiftUp = 1;
constexpr int kLiftDown = 2;
constexpr int kEveryOpenersOption = 1;

const ScreenOpenerRegistrar kRegisterHeadLiftToggleOpener(kHeadLiftToggleOpener, [] { RunHeadLiftToggle(); });
} // namespace

CHeadUpDnWaitDlg::CHeadUpDnWaitDlg(CWnd*) : CWaitStepDlg(IDD_HEAD_UP_DN_WAIT_DLG)
{
}

void CHeadUpDnWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

void CHeadUpDnWaitDlg::InitSteps()
{
    m_strStatus = g_strWait[g_nLanguage];
    UpdateData(FALSE);
}

void CHeadUpDnWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0: {
        if (!ReadOrCancel(REG_HEAD_UPDOWN_STATE, 4))
            break;
        m_nStep = 1;
        // The direction comes from the state just read: a nonzero byte sends kLiftDown (2), a zero
        // byte kLiftUp (1).
        const bool bUp = Machine().m_HeadUpDownState[kHeadsUp] != 0;
        m_strStatus = (bUp ? g_strWaitHeadDown : g_strWaitHeadUp)[g_nLanguage];
        UpdateData(FALSE);
        WriteOrCancel(BuildHeadUpDownStart(bUp ? kLiftDown : kLiftUp, m_nLiftOption));
        break;
    }
    case 1:
        // Until the stop is reported the step stays at 1, and the next tick asks again.
        if (AwaitLiftStopped())
            OnOK();
        break;
    default: break;
    }
}

void RunHeadLiftToggle()
{
    CHeadUpDnWaitDlg dlg;
    dlg.m_nLiftOption = kEveryOpenersOption;
    dlg.DoModal();
}
