/*
 * Walks the operator through a carriage release as a small state machine. RunStep does one step at
 * each call: it starts the release, polls until the carriage is free, then shows the encoder
 * position until a request comes. The button handler only sets m_bHomeCheckRequest, and RunStep
 * does the register writes. A machine fault or a lost link ends the dialog with Cancel from
 * whatever step it is in.
 */
#include "screens/machine/carriage_rel_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/host/controller_press.h"
#include "text/texts.h"

namespace {

// A close box besides Home Check: the release is awaited without limit.
const WaitDialogRegistrar kRegisterCarriageRel({
    .id = IDD_CARRIAGE_REL_DLG,
    .captionText = g_strCarriageRelease_2,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText("Static"), PUSHBUTTON(g_strHomeCheck, IDC_CARRIAGE_HOME_CHECK, 45, 46, 70, 18)},
});

// The numbers are not the running order: the steps go 0, 20, 1.
enum Step { kStepRelease = 0, kStepPosition = 1, kStepReleased = 20 };

} // namespace

CCarriageRelDlg::CCarriageRelDlg(CWnd*) : CWaitStepDlg(IDD_CARRIAGE_REL_DLG)
{
}

const MessageMap* CCarriageRelDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROLLER_CLICKED<&CCarriageRelDlg::OnBnClickedHomeCheck>(IDC_CARRIAGE_HOME_CHECK),
    });
    return &map;
}

void CCarriageRelDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

void CCarriageRelDlg::InitSteps()
{
    m_strStatus.Empty();
    UpdateData(FALSE);
    m_bHomeCheckRequest = 0;
    // The button stays greyed until the release is over, so a request cannot come before
    // kStepPosition.
    GetDlgItem(IDC_CARRIAGE_HOME_CHECK)->EnableWindow(FALSE);
}

void CCarriageRelDlg::OnBnClickedHomeCheck()
{
    m_bHomeCheckRequest = 1;
    // Greyed at once, so the button gives one request per run.
    GetDlgItem(IDC_CARRIAGE_HOME_CHECK)->EnableWindow(FALSE);
}

void CCarriageRelDlg::RunStep()
{
    if (MachineFaultOrLinkDown()) {
        OnCancel();
        return;
    }
    switch (m_nStep) {
    case kStepRelease:
        if (WriteStart(REG_CARRIAGE_RELEASE_START) != TRANSACTION_REPLIED)
            OnCancel();
        // Set after a refused start as well, so a further call would poll and not write the start
        // again.
        m_nStep = kStepReleased;
        break;
    case kStepReleased: {
        // The state reads 1 once released; a failed read counts as released, so the
        // operator can always send the carriage home.
        const DoneOutcome released
            = PollDone(REG_CARRIAGE_RELEASE_STATE, Link().GetControlTabReplies().m_nCarriageReleaseState);
        if (released != DoneOutcome::Done && released != DoneOutcome::ReadFailed)
            break;
        m_nStep = kStepPosition;
        GetDlgItem(IDC_CARRIAGE_HOME_CHECK)->EnableWindow(TRUE);
        break;
    }
    case kStepPosition:
        if (m_bHomeCheckRequest == 0) {
            // A failed read leaves the last position on display, and the next call reads again.
            if (Protocol().ReadRegister(REG_CARRIAGE_RELEASE_VALUE, 4) == TRANSACTION_REPLIED) {
                m_strStatus.Format(g_strEncoderPosotionMm[g_nLanguage],
                                   Link().GetCalibrationTabReplies().m_nCarriageReleaseValue);
                UpdateData(FALSE);
            }
            break;
        }
        // The carriage goes home on its own; the dialog does not wait for it.
        WriteStart(REG_CARRIAGE_HOME_CHECK);
        OnOK();
        break;
    default: break;
    }
}
