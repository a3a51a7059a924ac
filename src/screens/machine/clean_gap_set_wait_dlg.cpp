/*
 * Moves the unit out, waits for the operator and brings it home, one step for each RunStep call.
 * The start is written once, its done value is polled, and the button is then enabled; the press
 * is only a flag that RunStep picks up at a later call. The same pattern of start and poll then
 * runs for the way home, and its end closes the dialog with OK.
 */
#include "screens/machine/clean_gap_set_wait_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

namespace {

// A close box besides Home Check: the dialog polls without limit while the unit moves.
// The button is named by the mode (InitSteps).
const WaitDialogRegistrar kRegisterCleanGapSetWait({
    .id = IDD_CLEAN_GAP_SET_WAIT_DLG,
    .captionText = g_strWaitPurgePosition,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls
    = {WaitText(g_strWaitPurgePosition), PUSHBUTTON("Home Check", IDC_CLEAN_GAP_HOME_CHECK, 45, 46, 70, 18).Dynamic()},
});

enum Step { kStepGapSet = 0, kStepGapSetDone = 1, kStepOperator = 10, kStepHomeReturnDone = 11 };

} // namespace

CCleanGapSetWaitDlg::CCleanGapSetWaitDlg(CWnd*) : CWaitStepDlg(IDD_CLEAN_GAP_SET_WAIT_DLG)
{
}

const MessageMap* CCleanGapSetWaitDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CCleanGapSetWaitDlg::OnBnClickedHomeCheck>(IDC_CLEAN_GAP_HOME_CHECK),
    });
    return &map;
}

// m_nGapSetMode is not reset here: the caller sets it before DoModal, since it picks the button
// text now and goes out with the first start.
void CCleanGapSetWaitDlg::InitSteps()
{
    SetDlgItemText(IDC_CLEAN_GAP_HOME_CHECK, (m_nGapSetMode == 0 ? g_strHomeReturn : g_strHomeCheck)[g_nLanguage]);
    GetDlgItem(IDC_CLEAN_GAP_HOME_CHECK)->EnableWindow(FALSE);
    m_bHomeCheckRequest = 0;
}

void CCleanGapSetWaitDlg::OnBnClickedHomeCheck()
{
    m_bHomeCheckRequest = 1;
}

void CCleanGapSetWaitDlg::RunStep()
{
    if (MachineFaultOrLinkDown()) {
        OnCancel();
        return;
    }
    ControlTabReplies& replies = Link().GetControlTabReplies();
    switch (m_nStep) {
    case kStepGapSet:
        if (WriteStart(REG_CLEAN_GAP_SET_START, static_cast<BYTE>(m_nGapSetMode)) != TRANSACTION_REPLIED)
            OnCancel();
        m_nStep = kStepGapSetDone;
        break;
    case kStepGapSetDone:
        // A failed read is tried again at the next tick.
        if (PollDone(REG_CLEAN_GAP_SET_DONE, replies.m_nCleanGapSetDone) == DoneOutcome::Done) {
            // The first point where the button can be pressed, so no home return is asked for
            // while the unit still moves out.
            GetDlgItem(IDC_CLEAN_GAP_HOME_CHECK)->EnableWindow(TRUE);
            m_nStep = kStepOperator;
        }
        break;
    case kStepOperator:
        if (m_bHomeCheckRequest == 0)
            break;
        GetDlgItem(IDC_CLEAN_GAP_HOME_CHECK)->EnableWindow(FALSE);
        if (WriteStart(REG_CLEAN_HOME_RETURN_START) != TRANSACTION_REPLIED)
            OnCancel();
        m_nStep = kStepHomeReturnDone;
        break;
    case kStepHomeReturnDone:
        // Only Done leads to OK; after another outcome the step is left as it is.
        if (AwaitDone(REG_CLEAN_HOME_RETURN_DONE, replies.m_nCleanHomeReturnDone) == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}
