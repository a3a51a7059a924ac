/*
 * Shows the controller's alarms as blinking lamps and carries out the clear. Two paths run side by
 * side: the blink timer copies the alarm word from the link and draws from that copy, and the step
 * does the register traffic. The copy joins them, as the step uses it to decide on the refill read
 * and sends it back as the content of the clear. Clicks on Error Clear only set a request for the
 * step, which then ends the dialog with OK or Cancel by the outcome.
 */
#include "screens/machine/error_disp_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "platform/byte_order.h"
#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/host/status_images.h"
#include "screens/machine/error_lamps.h"
#include "screens/machine/stop_left_motions.h"
#include "text/texts.h"

#include <cstring>

namespace {

// Red and grey are the status panel's lamps; yellow is the display's own.
constexpr UINT kLampYellow = 258;

// Labels wide enough for the longest alarm name ("Head Drive IC Overheat").
constexpr short kWidth = 210;
// The lowest lamp row, 15, lies at y = 150 and the buttons span 165 to 181, so another row would
// run into them.
constexpr short kHeight = 188;
constexpr short kLeftColumn = 10;
constexpr short kRightColumn = 110;
constexpr short kLabelWidth = 86;
constexpr short kRowPitch = 10;

// A cover opened or a collision stops a print-tab job on the controller.
constexpr ULONGLONG kPrintStopAlarms = AlarmMask(AlarmBit::CoverOpen) | AlarmMask(AlarmBit::CollisionSensor);

// A lamp and its label for each alarm bit, then the buttons.
std::vector<DialogControl> ErrorDispControls()
{
    std::vector<DialogControl> controls;
    for (const ErrorLamp& lamp : kErrorLampTable) {
        const short x = lamp.bRightColumn ? kRightColumn : kLeftColumn;
        const auto y = static_cast<short>(kRowPitch * lamp.nRow);
        const auto xLabel = static_cast<short>(x + 12);
        controls.push_back(LTEXT("#210", lamp.nLamp, x, y, 10, 9, SS_BITMAP));
        controls.push_back(lamp.pszText ? LTEXT(lamp.pszText, lamp.nLabel, xLabel, y, kLabelWidth, 8)
                                        : LTEXT(lamp.pszKeptText, lamp.nLabel, xLabel, y, kLabelWidth, 8).Kept());
    }
    controls.push_back(DEFPUSHBUTTON(g_strErrorClear, IDOK, 30, 165, 60, 16));
    controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 100, 165, 60, 16));
    return controls;
}

const DialogTemplateRegistrar kRegisterErrorDisp({
    .id = IDD_ERROR_DISP_DLG,
    .captionText = g_strError,
    .cx = kWidth,
    .cy = kHeight,
    .pointSize = 8,
    .swallowEnterEscape = true,
    .controls = ErrorDispControls(),
});

} // namespace

CErrorDispDlg::CErrorDispDlg(CWnd*) : CWaitStepDlg(IDD_ERROR_DISP_DLG)
{
}

const MessageMap* CErrorDispDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_CONTROLLER_CLICKED<&CErrorDispDlg::OnBnClickedErrorClear>(IDOK),
        ON_BN_CLICKED<&CErrorDispDlg::OnBnClickedCancel>(IDCANCEL),
        ON_MESSAGE<&CErrorDispDlg::OnShowRefillOvertime>(WM_SHOW_REFILL_OVERTIME),
    });
    return &map;
}

void CErrorDispDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    for (int nBit = 0; nBit < kErrorLamps; ++nBit)
        DDX_Control(pDX, static_cast<int>(kErrorLampTable[nBit].nLamp), m_stcLamp[nBit]);
}

// The order matters: the bitmaps must be loaded before ShowDark uses the grey one, and the alarm
// word copied before the blinking starts, as the first lit picture is drawn from the copy.
void CErrorDispDlg::InitSteps()
{
    m_hBmpLampRed = LoadLamp(kLampRed);
    m_hBmpLampGrey = LoadLamp(kLampGrey);
    m_hBmpLampYellow = LoadLamp(kLampYellow);
    ShowDark();
    CopyErrorWord();
    // The display opens with its lamps lit.
    StartBlink(*this);
    m_bRefillActive = 0;
    m_bRefillDlgPending = 0;
    m_bClearRequest = 0;
}

void CErrorDispDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    // The timer stops before the bitmaps are freed, so no later tick draws with freed handles.
    KillTimer(TIMER_LAMP_BLINK);
    FreeLamps();
    m_hBmpLampRed = m_hBmpLampGrey = m_hBmpLampYellow = nullptr;
}

void CErrorDispDlg::CopyErrorWord()
{
    // Kept as little-endian bytes because ErrorClear sends this very buffer to the controller.
    StoreLE64(m_ErrorWordCopy, Link().GetMachineStatus().m_ErrorWord);
}

bool CErrorDispDlg::CopyHas(ULONGLONG ullAlarms) const
{
    // True when at least one of the given alarms is set, not only when all are.
    return (LoadLE64(m_ErrorWordCopy) & ullAlarms) != 0;
}

void CErrorDispDlg::OnTimer(UINT_PTR nIDEvent)
{
    OnBlinkTimer(*this, nIDEvent);
    CWaitStepDlg::OnTimer(nIDEvent);
}

void CErrorDispDlg::OnBlinkTick()
{
    CopyErrorWord();
    // The pending flag keeps later ticks from posting again while the dialog is waiting or open.
    // m_bRefillActive comes from the step, so the alarm bit alone does not open it.
    if (CopyHas(AlarmMask(AlarmBit::RefillOvertime)) && m_bRefillDlgPending == 0 && m_bRefillActive == 1) {
        m_bRefillDlgPending = 1;
        PostMessage(WM_SHOW_REFILL_OVERTIME, 0, 0);
    }
}

LRESULT CErrorDispDlg::OnShowRefillOvertime(WPARAM, LPARAM)
{
    m_dlgRefillOvertime.DoModal();
    // Cleared only after the dialog has closed. If the alarm and the refill status still hold
    // then, the next tick opens it again.
    m_bRefillDlgPending = 0;
    return 0;
}

void CErrorDispDlg::ShowDark()
{
    for (CStatic& lamp : m_stcLamp)
        lamp.SetBitmap(m_hBmpLampGrey);
}

void CErrorDispDlg::ShowLit()
{
    const DWORD dwMask = g_pScreenHost ? Host().ErrorMask() : 0;
    const ULONGLONG ullWord = LoadLE64(m_ErrorWordCopy);
    for (int nBit = 0; nBit < kErrorLamps; ++nBit) {
        // An active alarm wins over a gathered one: with bit 5 in both the word and the mask and
        // bit 16 in the mask alone, lamp 5 turns red and lamp 16 yellow. Lamps in neither are not
        // touched and keep the grey of ShowDark.
        if ((ullWord >> nBit) & 1)
            m_stcLamp[nBit].SetBitmap(m_hBmpLampRed);
        else if ((dwMask >> nBit) & 1)
            m_stcLamp[nBit].SetBitmap(m_hBmpLampYellow);
    }
    // Such an alarm during a print-tab job has stopped it on the controller: the page goes back
    // to idle, once, as the reset clears its running flag.
    if (g_pScreenHost && Host().PrintTab().m_bPrintRunning == 1 && CopyHas(kPrintStopAlarms))
        Host().ResetPrintTabPrintState();
}

void CErrorDispDlg::RunStep()
{
    StopLeftMotions();
    if (CopyHas(AlarmMask(AlarmBit::RefillOvertime))) {
        // Without a reply the last known refill state stays; only an answered read or the end of
        // the alarm changes it.
        if (Protocol().ReadRegister(REG_REFILL_STATUS, 4) == TRANSACTION_REPLIED)
            m_bRefillActive = Link().GetMachineStatus().m_wRefillStatus != 0 ? 1 : 0;
    } else {
        m_bRefillActive = 0;
    }
    if (m_bClearRequest == 1) {
        if (g_pScreenHost)
            Host().ErrorMask() = 0;
        ErrorClear();
    }
}

void CErrorDispDlg::EnableButtons(BOOL bEnable)
{
    GetDlgItem(IDOK)->EnableWindow(bEnable);
    GetDlgItem(IDCANCEL)->EnableWindow(bEnable);
}

// Each way out ends the dialog, so the request flag needs no reset here. The resend setting
// belongs to the shared protocol object and must be back at 1 on each path before the dialog ends.
void CErrorDispDlg::ErrorClear()
{
    EnableButtons(FALSE);
    CGuiProtocol& protocol = Protocol();
    // A lost reply fails the clear at once instead of sending it again.
    protocol.m_bResendOnTimeout = 0;
    // Sends the alarms as last copied; one that arrived since is not in the word.
    if (protocol.WriteRegister(REG_ERROR_CLEAR, m_ErrorWordCopy, sizeof m_ErrorWordCopy) != TRANSACTION_REPLIED) {
        protocol.m_bResendOnTimeout = 1;
        EnableButtons(TRUE);
        OnCancel();
        return;
    }
    const TransactionResult read = protocol.ReadRegister(REG_ERROR_WORD, 8);
    protocol.m_bResendOnTimeout = 1;
    EnableButtons(TRUE);
    // The reply has to be checked as well as the word: after a failed read the link still holds an
    // older word, which says nothing about the clear.
    if (read == TRANSACTION_REPLIED && Link().GetMachineStatus().m_ErrorWord == 0)
        OnOK();
    else
        OnCancel();
}

void CErrorDispDlg::OnBnClickedErrorClear()
{
    // The clear is done by the next step, outside this click.
    m_bClearRequest = 1;
}

void CErrorDispDlg::OnBnClickedCancel()
{
    OnCancel();
}
