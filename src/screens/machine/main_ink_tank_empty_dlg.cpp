/*
 * Shows which main ink tanks are empty by polling a warning word from the controller and giving a
 * picture to the indicator of each bit that is set. InitSteps loads the pictures, RunStep reads
 * the word and draws on each tick, and OnDestroy frees the pictures. The OK button only raises a
 * flag, which RunStep acts on, so the dialog is closed from the step code whether the operator or
 * a cleared warning word ends it.
 */
#include "screens/machine/main_ink_tank_empty_dlg.h"

#include "link/register_map.h"
#include "platform/bitmap.h"
#include "platform/static_ctrl.h"
#include "platform/win_app.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_INK_GROUP = 1490;
constexpr int kDisperseInk = 1;

// The warning word's bit of each colour, its indicator and its ink (V stands in for B with
// the disperse ink).
struct TankLamp {
    int nBit;
    UINT nIndicator;
    PanelInk ink;
    PanelInk disperseInk;
};
// Bits and indicators run in different orders: a warning word of 0x0006 has bits 1 and 2 set,
// which lights 1587 (K) and 1126 (R).
const TankLamp kTankLamps[] = {
    {0, 1125, PanelInk::Y, PanelInk::Y},   {2, 1126, PanelInk::R, PanelInk::R}, {4, 1127, PanelInk::O, PanelInk::O},
    {6, 1128, PanelInk::M, PanelInk::M},   {1, 1587, PanelInk::K, PanelInk::K}, {3, 1588, PanelInk::B, PanelInk::V},
    {5, 1589, PanelInk::Gy, PanelInk::Gy}, {7, 1133, PanelInk::C, PanelInk::C},
};
// Left-to-right order on the dialog. 1132 has no entry in kTankLamps, so ShowEmptyTanks leaves it
// without a picture.
constexpr UINT kIndicators[] = {1125, 1126, 1127, 1128, 1587, 1588, 1589, 1133, 1132};

std::vector<DialogControl> TankControls()
{
    std::vector<DialogControl> controls{GROUPBOX(g_strInk, IDC_INK_GROUP, 6, 6, 198, 40)};
    short x = 14;
    // Nine indicators 21 units apart start at 14, so the last spans 182 to 198 and stays inside
    // the group box, which ends at 204.
    for (UINT nID : kIndicators) {
        controls.push_back(LTEXT("", nID, x, 22, 16, 16, SS_BITMAP));
        x += 21;
    }
    controls.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 75, 54, 60, 18));
    return controls;
}

const DialogTemplateRegistrar kRegisterMainInkTankEmpty({
    .id = IDD_MAIN_INK_TANK_EMPTY_DLG,
    .captionText = g_strMainInkTankEmpty,
    .cx = 210,
    .cy = 80,
    .swallowEnterEscape = true,
    .controls = TankControls(),
});

} // namespace

CMainInkTankEmptyDlg::CMainInkTankEmptyDlg(CWnd*) : CWaitStepDlg(IDD_MAIN_INK_TANK_EMPTY_DLG)
{
}

const MessageMap* CMainInkTankEmptyDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CMainInkTankEmptyDlg::OnBnClickedOk>(IDOK),
    });
    return &map;
}

void CMainInkTankEmptyDlg::InitSteps()
{
    UINT anIds[kLampBitmaps];
    for (int i = 0; i < kPanelInks; ++i) {
        anIds[2 * i] = kInkImages[i].nLittle;
        anIds[2 * i + 1] = kInkImages[i].nFull;
    }
    // The ink pairs fill the entries below nExtra and the two further pairs fill the last four, so
    // the array is full. A picture added here needs kLampBitmaps raised too.
    const int nExtra = 2 * kPanelInks;
    anIds[nExtra] = kSecondOrangeIcons[0];
    anIds[nExtra + 1] = kSecondOrangeIcons[1];
    anIds[nExtra + 2] = kWhiteGreenIcons[0];
    anIds[nExtra + 3] = kWhiteGreenIcons[1];
    for (int i = 0; i < kLampBitmaps; ++i)
        m_hBmpLamps[i] = static_cast<HBITMAP>(
            LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(anIds[i]), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    m_bOk = 0;
}

void CMainInkTankEmptyDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    // This object owns the loaded bitmaps. Clearing each handle keeps a second pass from deleting
    // it again.
    for (HBITMAP& hBitmap : m_hBmpLamps) {
        if (hBitmap)
            DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
}

// Works on the word last stored, so it can also run after a failed read. The factor 2 picks the
// first picture of an ink's pair, the nLittle one that InitSteps put at the even index.
void CMainInkTankEmptyDlg::ShowEmptyTanks()
{
    const WORD wWarning = Machine().m_wWarning;
    const bool bDisperse = Host().ShipTab().m_nKindOfInk == kDisperseInk;
    for (const TankLamp& lamp : kTankLamps)
        if (wWarning & (1u << lamp.nBit))
            if (auto* pIndicator = static_cast<CStatic*>(GetDlgItem(static_cast<int>(lamp.nIndicator))))
                pIndicator->SetBitmap(m_hBmpLamps[2 * static_cast<int>(bDisperse ? lamp.disperseInk : lamp.ink)]);
}

void CMainInkTankEmptyDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        // A failed read is polled again at the next tick with the word last stored.
        Protocol().ReadRegister(REG_MAIN_INK_TANK_STATUS, 4);
        ShowEmptyTanks();
        m_nStep = 1;
        break;
    default:
        if (m_bOk) {
            OnOK();
            break;
        }
        // Both conditions are needed: after a failed read the stored word may be an old zero,
        // which must not close the dialog.
        if (Protocol().ReadRegister(REG_MAIN_INK_TANK_STATUS, 4) == TRANSACTION_REPLIED && Machine().m_wWarning == 0)
            OnOK();
        ShowEmptyTanks();
        break;
    }
}

// A press before the first step is kept, as step 0 does not look at the flag and the following
// step does.
void CMainInkTankEmptyDlg::OnBnClickedOk()
{
    m_bOk = 1;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}
