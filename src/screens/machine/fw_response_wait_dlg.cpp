/*
 * Runs a two-phase handshake from a step timer that it arms again itself after each try. RunStep
 * sends the handshake byte until a write is replied to, then BeginPhase gives the answer phase a
 * fresh count and start time, and reads follow until the byte comes back. Each phase ends in
 * failure when either its tries or its elapsed time are used up.
 */
#include "screens/machine/fw_response_wait_dlg.h"

#include "link/async_gui_socket.h"
#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "platform/ctime.h"
#include "text/texts.h"

#include <algorithm>

namespace {

constexpr UINT IDC_FW_RESPONSE_TEXT = 1473;
constexpr UINT IDC_FW_RESPONSE_PROGRESS = 1318;
constexpr int kTriesPerPhase = 50;
constexpr BYTE kHandshakeByte = 0x55;

constexpr int kStepSend = 0;
constexpr int kStepAnswer = 10;

const WaitDialogRegistrar kRegisterFwResponse({
    .id = IDD_FW_RESPONSE_WAIT_DLG,
    .captionText = g_strFirmwareResponse,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitFirmwareResponse, IDC_FW_RESPONSE_TEXT), WaitProgressBar(IDC_FW_RESPONSE_PROGRESS)},
});

} // namespace

CFwResponseWaitDlg::CFwResponseWaitDlg(CWnd*)
    : CWaitStepDlg(IDD_FW_RESPONSE_WAIT_DLG, WaitStepTiming{.bBusyRetry = false, .bRearmAfterStep = false})
{
}

void CFwResponseWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FW_RESPONSE_PROGRESS, m_progress);
}

void CFwResponseWaitDlg::InitSteps()
{
    // Cleared so that a 0x55 left from an earlier handshake cannot pass for the answer to this
    // one.
    Link().GetMachineStatus().m_byFwHandshake = 0;
    BeginPhase(kStepSend);
    m_progress.SetRange(0, kTriesPerPhase);
    m_progress.SetPos(0);
    UpdateData(FALSE);
}

void CFwResponseWaitDlg::BeginPhase(int nStep)
{
    m_nStep = nStep;
    m_nTryCount = 0;
    m_ullPhaseStart = GetTickCount64();
}

bool CFwResponseWaitDlg::PhaseTimeSpent()
{
    // A transaction that waited for its reply took ticks of the phase with it.
    const ULONGLONG nTicks = (GetTickCount64() - m_ullPhaseStart) / TIMER_STEP_PERIOD;
    // The larger of the two counts wins, so the count never goes back. With 100 ms ticks, a third
    // try that ends 1230 ms into the phase raises the count from 3 to 12, and 5000 ms spends the
    // phase.
    m_nTryCount = static_cast<int>(std::max<ULONGLONG>(static_cast<ULONGLONG>(m_nTryCount), nTicks));
    return m_nTryCount >= kTriesPerPhase;
}

void CFwResponseWaitDlg::FailPhase()
{
    // The step still names the phase that failed: no write was taken while sending, or no correct
    // answer came afterwards.
    AfxMessageBox(m_nStep == kStepSend ? g_strFirmwareNotResponding[g_nLanguage]
                                       : g_strFirmwareDoesNotWorkPlease[g_nLanguage],
                  MB_OK);
    OnCancel();
}

void CFwResponseWaitDlg::RunStep()
{
    // The bar shows the try about to be made, 1 on the first tick, and falls back to 1 when the
    // answer phase starts.
    m_progress.SetPos(m_nTryCount + 1);
    ++m_nTryCount;
    // The phase's last tick sends nothing, so a phase makes at most 49 attempts.
    if (m_nTryCount >= kTriesPerPhase) {
        FailPhase();
        return;
    }
    // Resent only within the phase's ticks: the wait ends one reply time-out after them.
    const CResendUntil resendUntil(Protocol(), m_ullPhaseStart + ULONGLONG{kTriesPerPhase} * TIMER_STEP_PERIOD);
    if (m_nStep == kStepSend) {
        const BYTE abyData[4] = {kHandshakeByte, 0, 0, 0};
        if (Protocol().WriteRegisterNoCount(REG_FW_HANDSHAKE_SEND, abyData, sizeof abyData) == TRANSACTION_REPLIED) {
            BeginPhase(kStepAnswer);
        } else {
            // A refused handshake: start the command link afresh.
            g_guiSocket.HardClose();
            g_guiSocket.ConnectToController();
        }
    } else if (m_nStep == kStepAnswer) {
        // A reply alone is not enough: the controller may answer the read before the byte is
        // there, so any other value leads to another try.
        if (Protocol().ReadRegisterNoCount(REG_FW_HANDSHAKE_REPLY, 4) == TRANSACTION_REPLIED
            && Link().GetMachineStatus().m_byFwHandshake == kHandshakeByte) {
            OnOK();
            return;
        }
    }
    // After a change of phase this sees the new start time, so the answer phase is not charged for
    // the time spent sending.
    if (PhaseTimeSpent()) {
        FailPhase();
        return;
    }
    // The constructor turned automatic re-arming off, so without this call the tries would stop;
    // the paths that close the dialog return before it.
    ArmStepTimer();
}
