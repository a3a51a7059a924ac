/*
 * Steps through a start write, a poll, a second start write and a second poll, one step per timer
 * tick, with registers and texts taken from the TwoPhaseMove row. A derived class supplies only
 * the first write and, if needed, something to send before it.
 */
#include "screens/machine/two_phase_move_dlg.h"

#include "platform/data_exchange.h"
#include "text/texts.h"

namespace {
enum Step { kStepStart = 0, kStepDone = 10, kStepStart2 = 11, kStepDone2 = 12 };
} // namespace

// The row is kept by reference, so it must outlive the dialog.
CTwoPhaseMoveDlg::CTwoPhaseMoveDlg(UINT nIDTemplate, const TwoPhaseMove& move) : CWaitStepDlg(nIDTemplate), m_move(move)
{
}

void CTwoPhaseMoveDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

void CTwoPhaseMoveDlg::InitSteps()
{
    // The template's text stays until the first step shows the status.
    if (const DialogTemplate* pTemplate = FindDialogTemplate(GetTemplateID()))
        for (const DialogControl& c : pTemplate->controls)
            if (c.id == IDC_WAIT_STATUS)
                m_strStatus = c.text.c_str();
    UpdateData(FALSE);
}

void CTwoPhaseMoveDlg::ShowStatus(const char* const* pszText)
{
    // Each status is a table of texts indexed by the current language.
    m_strStatus = pszText[g_nLanguage];
    UpdateData(FALSE);
}

void CTwoPhaseMoveDlg::RunStep()
{
    // Checked before each step, so a fault also ends a move that is already being polled.
    if (m_move.bAbortCheck && MachineFaultOrLinkDown()) {
        OnCancel();
        return;
    }
    switch (m_nStep) {
    case kStepStart:
        BeforeFirstPhase();
        ShowStatus(m_move.pszMoveStart);
        if (WriteFirstStart() != TRANSACTION_REPLIED)
            OnCancel();
        m_nStep = kStepDone;
        break;
    case kStepDone:
        // The reference is obtained before the read but looked at after it, so it shows the new
        // reply. A failed read or the value 2 leaves the step unchanged, and the next tick polls
        // again.
        if (PollDone(m_move.wDone, m_move.pfnDone(Link())) == DoneOutcome::Done)
            m_nStep = kStepStart2;
        break;
    case kStepStart2:
        ShowStatus(m_move.pszMoveEnd);
        if (WriteStart(m_move.wStart2) != TRANSACTION_REPLIED)
            OnCancel();
        m_nStep = kStepDone2;
        break;
    case kStepDone2:
        if (PollDone(m_move.wDone2, m_move.pfnDone2(Link())) == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}
