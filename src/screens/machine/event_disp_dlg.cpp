#include "screens/machine/event_disp_dlg.h"

#include "link/gui_link_host.h"
#include "platform/bitmap.h"
#include "platform/dialog_template.h"
#include "platform/win_app.h"
#include "screens/host/status_images.h"
#include "screens/machine/error_disp_dlg.h"
#include "screens/machine/stop_left_motions.h"

namespace {

constexpr BYTE kMainInkTankEmpty = 0x01;
constexpr BYTE kWhiteCirculation = 0x02;

DialogTemplate MakeEventDispTemplate()
{
    DialogTemplate t;
    t.id = IDD_EVENT_DISP_DLG;
    t.caption = "Event";
    t.cx = 190;
    t.cy = 160;
    t.font = "Microsoft Sans Serif";
    t.pointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.controls = {
        LTEXT("#210", IDC_EVENT_LAMP_INK, 10, 10, 10, 9, SS_BITMAP),
        // Up to the lamp beside it, so that its caption shows whole.
        PUSHBUTTON("Main Ink Tank Empty", IDC_EVENT_MAIN_INK_TANK_EMPTY, 22, 7, 76, 14),
        LTEXT("#210", IDC_EVENT_LAMP_WHITE, 100, 10, 10, 9, SS_BITMAP),
        LTEXT("White Circulation", 1337, 112, 10, 70, 8),
        DEFPUSHBUTTON("Event Clear", IDOK, 30, 137, 60, 16),
        PUSHBUTTON("Cancel", IDCANCEL, 100, 137, 60, 16),
    };
    return t;
}

const DialogTemplateRegistrar kRegisterEventDisp(MakeEventDispTemplate());

HBITMAP LoadLamp(UINT nID)
{
    return static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

} // namespace

CEventDispDlg::CEventDispDlg(CWnd*) : CWaitStepDlg(IDD_EVENT_DISP_DLG)
{
}

const MessageMap* CEventDispDlg::GetMessageMap() const
{
    static const MessageMap map(CWaitStepDlg::GetMessageMap(), {
        ON_BN_CLICKED<&CEventDispDlg::OnBnClickedEventClear>(IDOK),
        ON_BN_CLICKED<&CEventDispDlg::OnBnClickedCancel>(IDCANCEL),
    });
    return &map;
}

void CEventDispDlg::InitSteps()
{
    m_hBmpLampBlue = LoadLamp(kLampBlue);
    m_hBmpLampGrey = LoadLamp(kLampGrey);
    ShowLamp(IDC_EVENT_LAMP_INK, m_hBmpLampGrey);
    ShowLamp(IDC_EVENT_LAMP_WHITE, m_hBmpLampGrey);
    m_bBlinkOn = 1;
    m_nBlinkCount = 0;
    UpdateEvents();
    UpdateLamps();
    m_bEventGone = 0;
    SetTimer(TIMER_LAMP_BLINK, TIMER_LAMP_BLINK_PERIOD);
}

void CEventDispDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    KillTimer(TIMER_LAMP_BLINK);
    for (HBITMAP h : {m_hBmpLampBlue, m_hBmpLampGrey})
        if (h)
            DeleteObject(h);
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
    if (nIDEvent == TIMER_LAMP_BLINK) {
        KillTimer(TIMER_LAMP_BLINK);
        UpdateEvents();
        if (++m_nBlinkCount >= 2) {
            m_nBlinkCount = 0;
            UpdateLamps();
        }
        SetTimer(TIMER_LAMP_BLINK, TIMER_LAMP_BLINK_PERIOD);
    }
    CWaitStepDlg::OnTimer(nIDEvent);
}

void CEventDispDlg::UpdateLamps()
{
    if (m_bBlinkOn == 0) {
        m_bBlinkOn = 1;
        ShowLamp(IDC_EVENT_LAMP_INK, m_hBmpLampGrey);
        ShowLamp(IDC_EVENT_LAMP_WHITE, m_hBmpLampGrey);
        return;
    }
    m_bBlinkOn = 0;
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
