/*
 * Shows the controller's event flags as two blinking lamps and closes itself when they are all
 * clear. InitSteps loads the lamp pictures and starts the blinker, whose ticks call OnBlinkTick to
 * copy the flags into m_byEvents; ShowLit and the tank button work from that copy. The wait-step
 * timer drives RunStep separately, and the two meet only in m_bEventGone, which a tick sets and
 * the next step turns into OnOK.
 */
#include "screens/machine/event_disp_dlg.h"

#include "link/gui_link_host.h"
#include "platform/dialog_template.h"
#include "screens/host/controller_press.h"
#include "screens/host/status_images.h"
#include "screens/machine/main_ink_tank_empty_dlg.h"
#include "screens/machine/stop_left_motions.h"

namespace {

constexpr BYTE kMainInkTankEmpty = 0x01;
constexpr BYTE kWhiteCirculation = 0x02;

// The display has no texts of its own in the text tables: it reads the same in every language.
const DialogTemplateRegistrar kRegisterEventDisp({
    .id = IDD_EVENT_DISP_DLG,
    .caption = "Event",
    .captionText = kKeptCaption,
    .cx = 190,
    .cy = 160,
    .pointSize = 8,
    .swallowEnterEscape = true,
    .controls = {
        LTEXT("#210", IDC_EVENT_LAMP_INK, 10, 10, 10, 9, SS_BITMAP),
        // Up to the lamp beside it, so that its caption shows whole.
        PUSHBUTTON("Main Ink Tank Empty", IDC_EVENT_MAIN_INK_TANK_EMPTY, 22, 7, 76, 14).Kept(),
        LTEXT("#210", IDC_EVENT_LAMP_WHITE, 100, 10, 10, 9, SS_BITMAP),
        LTEXT("White Circulation", 1337, 112, 10, 70, 8).Kept(),
        DEFPUSHBUTTON("Event Clear", IDOK, 30, 137, 60, 16).Kept(),
        PUSHBUTTON("Cancel", IDCANCEL, 100, 137, 60, 16).Kept(),
    },
});

} // namespace

CEventDispDlg::CEventDispDlg(CWnd*) : CWaitStepDlg(IDD_EVENT_DISP_DLG)
{
}

const MessageMap* CEventDispDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CEventDispDlg::OnBnClickedEventClear>(IDOK),
        ON_BN_CLICKED<&CEventDispDlg::OnBnClickedCancel>(IDCANCEL),
        ON_CONTROLLER_CLICKED<&CEventDispDlg::OnBnClickedMainInkTankEmpty>(IDC_EVENT_MAIN_INK_TANK_EMPTY),
    });
    return &map;
}

void CEventDispDlg::InitSteps()
{
    m_hBmpLampBlue = LoadLamp(kLampBlue);
    m_hBmpLampGrey = LoadLamp(kLampGrey);
    ShowDark();
    // The flags are copied before StartBlink because StartBlink calls ShowLit at once, and ShowLit
    // reads m_byEvents.
    UpdateEvents();
    StartBlink(*this);
    // Cleared last, since UpdateEvents above sets it when no event stands at opening; the display
    // then closes only after a later blink tick finds the flags at zero.
    m_bEventGone = 0;
}

void CEventDispDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    KillTimer(TIMER_LAMP_BLINK);
    FreeLamps();
    // These are copies of handles that FreeLamps has just deleted, so they must not stay set.
    m_hBmpLampBlue = m_hBmpLampGrey = nullptr;
}

void CEventDispDlg::ShowLamp(UINT nLamp, HBITMAP hBitmap)
{
    if (auto* pLamp = static_cast<CStatic*>(GetDlgItem(static_cast<int>(nLamp))))
        pLamp->SetBitmap(hBitmap);
}

void CEventDispDlg::UpdateEvents()
{
    m_byEvents = Link().GetMachineStatus().m_byEventFlags;
    if (m_byEvents == 0)
        m_bEventGone = 1;
}

void CEventDispDlg::OnTimer(UINT_PTR nIDEvent)
{
    // The result is not used: the base class gets the blink timer's ticks as well as its own.
    OnBlinkTimer(*this, nIDEvent);
    CWaitStepDlg::OnTimer(nIDEvent);
}

void CEventDispDlg::OnBlinkTick()
{
    UpdateEvents();
}

void CEventDispDlg::ShowDark()
{
    ShowLamp(IDC_EVENT_LAMP_INK, m_hBmpLampGrey);
    ShowLamp(IDC_EVENT_LAMP_WHITE, m_hBmpLampGrey);
}

// Lights only the lamps whose bit is set and leaves the others as ShowDark painted them: flags
// 0x02 light the white lamp alone, 0x03 light both. A bit that clears while its lamp is lit shows
// only at the next dark half-period.
void CEventDispDlg::ShowLit()
{
    if (m_byEvents & kMainInkTankEmpty)
        ShowLamp(IDC_EVENT_LAMP_INK, m_hBmpLampBlue);
    if (m_byEvents & kWhiteCirculation)
        ShowLamp(IDC_EVENT_LAMP_WHITE, m_hBmpLampBlue);
}

void CEventDispDlg::RunStep()
{
    StopLeftMotions();
    if (m_bEventGone == 1)
        OnOK();
}

void CEventDispDlg::OnBnClickedEventClear()
{
    // Nothing is sent: the controller clears its events itself.
    OnOK();
}

void CEventDispDlg::OnBnClickedCancel()
{
    OnCancel();
}

void CEventDispDlg::OnBnClickedMainInkTankEmpty()
{
    if (!(m_byEvents & kMainInkTankEmpty))
        return;
    CMainInkTankEmptyDlg dlg;
    dlg.DoModal();
}
