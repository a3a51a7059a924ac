/*
 * Shows the inks whose refill has overrun and lets the operator reset that condition. RunStep goes
 * from a first read to a follow step that polls the refill status or, once OK was pressed, writes
 * the reset. Either way it then reaches a closing step that ends the dialog. Lamp pictures are
 * loaded when first needed, and their handles are kept in m_hbmpLamp until OnDestroy deletes them.
 */
#include "screens/machine/refill_overtime_dlg.h"

#include "link/register_map.h"
#include "platform/bitmap.h"
#include "platform/data_exchange.h"
#include "platform/win_app.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_INK_GROUP = 1490;
constexpr UINT kLampIds[kRefillLamps] = {1125, 1126, 1127, 1128, 1587, 1588, 1589, 1133, 1132};

std::vector<DialogControl> RefillOvertimeControls()
{
    std::vector<DialogControl> controls = {
        DEFPUSHBUTTON(g_strOk, IDOK, 52, 53, 50, 14),
        GROUPBOX(g_strInk, IDC_INK_GROUP, 14, 12, 127, 26),
    };
    // Lamps stand 13 units apart from 20, so the ninth spans 124 to 134 inside the group box,
    // which ends at 141.
    for (int i = 0; i < kRefillLamps; ++i)
        controls.push_back(LTEXT("", kLampIds[i], static_cast<short>(20 + 13 * i), 23, 10, 9, SS_BITMAP));
    return controls;
}

const DialogTemplateRegistrar kRegisterRefillOvertime({
    .id = IDD_REFILL_OVERTIME_DLG,
    .captionText = g_strRefillOvertime,
    .cx = 160,
    .cy = 80,
    .swallowEnterEscape = true,
    .controls = RefillOvertimeControls(),
});

// The refill status bit of each ink, its lamp (left to right) and its letter picture.
struct RefillLamp {
    int nBit;
    int nLamp;
    UINT nBitmap;
    UINT nVioletBitmap; // when the kind of ink makes head 5 violet
};
// Bits and lamp positions differ: a status of 0x0012 has bits 1 and 4 set, which lights lamp 4 (K)
// and lamp 2 (O).
const RefillLamp kRefillLampTable[] = {
    {0, 0, 177, 177}, // Y
    {2, 1, 392, 392}, // R
    {4, 2, 185, 185}, // O
    {6, 3, 171, 171}, // M
    {1, 4, 169, 169}, // K
    {3, 5, 396, 512}, // B, or V
    {5, 6, 398, 398}, // Gy
    {7, 7, 167, 167}, // C
};
constexpr int kVioletKindOfInk = 1;

constexpr int kStepFirstRead = 0;
constexpr int kStepFollow = 1;
constexpr int kStepClose = 10;

} // namespace

CRefillOvertimeDlg::CRefillOvertimeDlg(CWnd*) : CWaitStepDlg(IDD_REFILL_OVERTIME_DLG)
{
}

const MessageMap* CRefillOvertimeDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CRefillOvertimeDlg::OnBnClickedOk>(IDOK),
    });
    return &map;
}

void CRefillOvertimeDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    for (int i = 0; i < kRefillLamps; ++i)
        DDX_Control(pDX, static_cast<int>(kLampIds[i]), m_stcLamp[i]);
}

// Needs the lamp controls already attached by DoDataExchange. OK stays disabled until the first
// step has run.
void CRefillOvertimeDlg::InitSteps()
{
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_bResetRequest = 0;
    for (CStatic& lamp : m_stcLamp)
        lamp.SetBitmap(nullptr);
}

void CRefillOvertimeDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    // The lamps let go of their pictures before the bitmaps are deleted, so no control is left
    // holding a dead handle. Lamps without a window are skipped.
    for (CStatic& lamp : m_stcLamp)
        if (lamp.GetSafeHwnd())
            lamp.SetBitmap(nullptr);
    for (HBITMAP h : m_hbmpLamp)
        DeleteObject(h);
    m_hbmpLamp.clear();
}

// Each loaded handle is recorded for OnDestroy. After a failed load the null result leaves the
// lamp empty, so UpdateRefillLamps tries again on its next call.
HBITMAP CRefillOvertimeDlg::LetterBitmap(UINT nID)
{
    const auto h = static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (h)
        m_hbmpLamp.push_back(h);
    return h;
}

void CRefillOvertimeDlg::UpdateRefillLamps()
{
    const WORD wStatus = Link().GetMachineStatus().m_wRefillStatus;
    const bool bViolet = Host().ShipTab().m_nKindOfInk == kVioletKindOfInk;
    for (const RefillLamp& lamp : kRefillLampTable) {
        CStatic& stc = m_stcLamp[lamp.nLamp];
        // A lamp already lit keeps its picture.
        if (((wStatus >> lamp.nBit) & 1) == 0 || stc.GetBitmap())
            continue;
        stc.SetBitmap(LetterBitmap(bViolet ? lamp.nVioletBitmap : lamp.nBitmap));
    }
}

void CRefillOvertimeDlg::OnBnClickedOk()
{
    // The reset goes out at the next step.
    m_bResetRequest = 1;
}

void CRefillOvertimeDlg::RunStep()
{
    switch (m_nStep) {
    case kStepFirstRead:
        // The result is not checked: OK is enabled even if the read failed, so a reset can still
        // be requested.
        Protocol().ReadRegister(REG_REFILL_STATUS, 4);
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        UpdateRefillLamps();
        m_nStep = kStepFollow;
        break;
    case kStepFollow:
        // A pending reset takes the place of the status poll. The request stays set, so a write
        // that got no reply is repeated at the next tick.
        if (m_bResetRequest == 1) {
            if (WriteStart(REG_REFILL_OVERTIME_RESET) == TRANSACTION_REPLIED)
                m_nStep = kStepClose;
            break;
        }
        // The reply is tested first, since a zero left from an earlier read does not show that the
        // overrun has ended.
        if (Protocol().ReadRegister(REG_REFILL_STATUS, 4) == TRANSACTION_REPLIED
            && Link().GetMachineStatus().m_wRefillStatus == 0)
            m_nStep = kStepClose;
        UpdateRefillLamps();
        break;
    case kStepClose:
        // The dialog ends only after the error word has been refreshed; until a reply comes, this
        // step repeats.
        if (Protocol().ReadRegister(REG_ERROR_WORD, 8) == TRANSACTION_REPLIED) {
            m_bResetRequest = 0;
            OnOK();
        }
        break;
    default: break;
    }
}
