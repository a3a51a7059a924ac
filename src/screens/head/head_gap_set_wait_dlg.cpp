/*
 * Runs the gap set as a sequence of steps driven by ticks. OnInitDialog picks the first step from
 * the mode and the reference flag. RunStep then works in pairs: one step writes a start command
 * and the next polls the matching done register on each tick. The reference pair leads on into the
 * gap pair, while the gap and thickness pairs end the dialog with OK.
 */
#include "screens/head/head_gap_set_wait_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGapSetWait({
    .id = IDD_HEAD_GAP_SET_WAIT_DLG,
    .captionText = g_strHeadGapSet_2,
    .controls = {WaitText("Wait... (Gap Reference Position)")},
});

enum Step {
    kStepRefStart = 0,
    kStepRefDone = 1,
    kStepGapSetStart = 10,
    kStepGapSetDone = 11,
    kStepThicknessStart = 50,
    kStepThicknessDone = 51,
};
constexpr int kThicknessMode = 1;

} // namespace

CHeadGapSetWaitDlg::CHeadGapSetWaitDlg(CWnd*) : CWaitStepDlg(IDD_HEAD_GAP_SET_WAIT_DLG)
{
}

void CHeadGapSetWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

HeadGapValues CHeadGapSetWaitDlg::Values() const
{
    return HeadGapValues{m_nGapSet, m_nGapRef, m_nGap0Ref, m_nThickness, m_nGapDelta};
}

void CHeadGapSetWaitDlg::ShowStatus(const char* const* pszText)
{
    // The texts are arrays indexed by language; UpdateData(FALSE) then copies the string to the
    // control through DoDataExchange.
    m_strStatus = pszText[g_nLanguage];
    UpdateData(FALSE);
}

BOOL CHeadGapSetWaitDlg::OnInitDialog()
{
    // The base starts at step 0; the first tick is a period away.
    CWaitStepDlg::OnInitDialog();
    // The mode is tested first, so a thickness set starts at step 50 whatever m_bRefDone holds.
    if (m_nMode == kThicknessMode)
        m_nStep = kStepThicknessStart;
    else if (m_bRefDone)
        m_nStep = kStepGapSetStart;
    ShowStatus(m_nStep == kStepRefStart ? g_strWaitGapReferencePosition_2 : g_strWaitGapSetPosition);
    return TRUE;
}

void CHeadGapSetWaitDlg::RunStep()
{
    const CalibrationTabReplies& replies = Link().GetCalibrationTabReplies();
    switch (m_nStep) {
    case kStepRefStart:
        // The step moves on before the write, so the next tick polls instead of sending the start
        // command again.
        m_nStep = kStepRefDone;
        WriteOrCancel(BuildHeadGapRefStart(0));
        // A new search outdates a gap set of an earlier one.
        m_bGapSetDone = 0;
        break;
    case kStepRefDone:
        if (AwaitDone(REG_HEAD_GAP_REF_DONE, replies.m_nHeadGapRefDone) == DoneOutcome::Done) {
            // Set before the gap set starts, so it stays 1 even if that part does not finish, and
            // a later run handed this flag begins at step 10.
            m_bRefDone = 1;
            ShowStatus(g_strWaitGapSetPosition);
            m_nStep = kStepGapSetStart;
        }
        break;
    case kStepGapSetStart:
        m_nStep = kStepGapSetDone;
        WriteOrCancel(BuildHeadGapSetStart(Values()));
        break;
    case kStepGapSetDone:
        if (AwaitDone(REG_HEAD_GAP_SET_DONE, replies.m_nHeadGapSetDone) == DoneOutcome::Done) {
            m_bGapSetDone = 1;
            OnOK();
        }
        break;
    case kStepThicknessStart:
        m_nStep = kStepThicknessDone;
        WriteOrCancel(BuildHeadGapThicknessStart(Values()));
        break;
    case kStepThicknessDone:
        if (AwaitDone(REG_HEAD_GAP_THICKNESS_DONE, replies.m_nHeadGapThicknessDone) == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}
