#include "screens/machine/error_disp_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "platform/bitmap.h"
#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "platform/win_app.h"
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
constexpr short kHeight = 188;
constexpr short kLeftColumn = 10;
constexpr short kRightColumn = 110;
constexpr short kLabelWidth = 86;
constexpr short kRowPitch = 10;

constexpr int kRefillOvertimeBit = 4;
constexpr int kCoverOpenBit = 2;
constexpr int kCollisionBit = 3;

DialogTemplate MakeErrorDispTemplate()
{
    DialogTemplate t;
    t.id = IDD_ERROR_DISP_DLG;
    t.caption = "Error";
    t.cx = kWidth;
    t.cy = kHeight;
    t.font = "Microsoft Sans Serif";
    t.pointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    for (const ErrorLamp& lamp : kErrorLampTable) {
        const short x = lamp.bRightColumn ? kRightColumn : kLeftColumn;
        const auto y = static_cast<short>(kRowPitch * lamp.nRow);
        t.controls.push_back(LTEXT("#210", lamp.nLamp, x, y, 10, 9, SS_BITMAP));
        t.controls.push_back(LTEXT(lamp.pszTemplateText, lamp.nLabel, static_cast<short>(x + 12), y, kLabelWidth, 8));
    }
    t.controls.push_back(DEFPUSHBUTTON("Error Clear", IDOK, 30, 165, 60, 16));
    t.controls.push_back(PUSHBUTTON("Cancel", IDCANCEL, 100, 165, 60, 16));
    return t;
}

const DialogTemplateRegistrar kRegisterErrorDisp(MakeErrorDispTemplate());

HBITMAP LoadLamp(UINT nID)
{
    return static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

} // namespace

CErrorDispDlg::CErrorDispDlg(CWnd*) : CWaitStepDlg(IDD_ERROR_DISP_DLG)
{
}

const MessageMap* CErrorDispDlg::GetMessageMap() const
{
    static const MessageMap map(CWaitStepDlg::GetMessageMap(), {
        ON_BN_CLICKED<&CErrorDispDlg::OnBnClickedErrorClear>(IDOK),
        ON_BN_CLICKED<&CErrorDispDlg::OnBnClickedCancel>(IDCANCEL),
    });
    return &map;
}

void CErrorDispDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    for (int nBit = 0; nBit < kErrorLamps; ++nBit)
        DDX_Control(pDX, static_cast<int>(kErrorLampTable[nBit].nLamp), m_stcLamp[nBit]);
}

void CErrorDispDlg::ApplyLanguage()
{
    SetWindowText(g_strError[g_nLanguage]);
    SetDlgItemText(IDOK, g_strErrorClear[g_nLanguage]);
    SetDlgItemText(IDCANCEL, g_strCancel[g_nLanguage]);
    for (const ErrorLamp& lamp : kErrorLampTable)
        if (lamp.pszText)
            SetDlgItemText(static_cast<int>(lamp.nLabel), lamp.pszText[g_nLanguage]);
}

void CErrorDispDlg::InitSteps()
{
    m_hBmpLampRed = LoadLamp(kLampRed);
    m_hBmpLampGrey = LoadLamp(kLampGrey);
    m_hBmpLampYellow = LoadLamp(kLampYellow);
    ShowAllGrey();
    m_bBlinkOn = 1;
    m_nBlinkCount = 0;
    CopyErrorWord();
    // The display opens with its lamps lit.
    UpdateLamps();
    m_bRefillActive = 0;
    m_bClearRequest = 0;
    SetTimer(TIMER_LAMP_BLINK, TIMER_LAMP_BLINK_PERIOD);
}

void CErrorDispDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    KillTimer(TIMER_LAMP_BLINK);
    for (HBITMAP h : {m_hBmpLampRed, m_hBmpLampGrey, m_hBmpLampYellow})
        if (h)
            DeleteObject(h);
    m_hBmpLampRed = m_hBmpLampGrey = m_hBmpLampYellow = nullptr;
}

void CErrorDispDlg::CopyErrorWord()
{
    const ULONGLONG ullWord = Link().GetMachineStatus().m_ErrorWord;
    for (int k = 0; k < 8; ++k)
        m_ErrorWordCopy[k] = static_cast<BYTE>(ullWord >> (8 * k));
}

void CErrorDispDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_LAMP_BLINK) {
        KillTimer(TIMER_LAMP_BLINK);
        CopyErrorWord();
        // Two ticks make a half-period: lit for half a second, dark for half a second.
        if (++m_nBlinkCount >= 2) {
            m_nBlinkCount = 0;
            UpdateLamps();
        }
        SetTimer(TIMER_LAMP_BLINK, TIMER_LAMP_BLINK_PERIOD);
    }
    CWaitStepDlg::OnTimer(nIDEvent);
}

void CErrorDispDlg::ShowAllGrey()
{
    for (CStatic& lamp : m_stcLamp)
        lamp.SetBitmap(m_hBmpLampGrey);
}

void CErrorDispDlg::UpdateLamps()
{
    if (m_bBlinkOn == 0) {
        m_bBlinkOn = 1;
        ShowAllGrey();
        return;
    }
    m_bBlinkOn = 0;
    const DWORD dwMask = g_pScreenHost ? Host().ErrorMask() : 0;
    for (int nBit = 0; nBit < kErrorLamps; ++nBit) {
        if ((m_ErrorWordCopy[nBit / 8] >> (nBit % 8)) & 1)
            m_stcLamp[nBit].SetBitmap(m_hBmpLampRed);
        else if ((dwMask >> nBit) & 1)
            m_stcLamp[nBit].SetBitmap(m_hBmpLampYellow);
    }
}

void CErrorDispDlg::RunStep()
{
    StopLeftMotions();
    if ((m_ErrorWordCopy[0] >> kRefillOvertimeBit) & 1) {
        if (Protocol().ReadRegister(REG_REFILL_STATUS, 4) == 1)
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

void CErrorDispDlg::ErrorClear()
{
    EnableButtons(FALSE);
    CGuiProtocol& protocol = Protocol();
    // A lost reply fails the clear at once instead of sending it again.
    protocol.m_bResendOnTimeout = 0;
    const int nWrite = protocol.WriteRegister(REG_ERROR_CLEAR, m_ErrorWordCopy, sizeof m_ErrorWordCopy);
    if (nWrite != 1) {
        protocol.m_bResendOnTimeout = 1;
        EnableButtons(TRUE);
        OnCancel();
        return;
    }
    const int nRead = protocol.ReadRegister(REG_ERROR_WORD, 8);
    protocol.m_bResendOnTimeout = 1;
    EnableButtons(TRUE);
    if (nRead == 1 && Link().GetMachineStatus().m_ErrorWord == 0)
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
