/*
 * Shows which main ink tanks the controller's warning word marks, and closes when the word is
 * clear or the operator presses OK. InitSteps loads the lamp bitmaps into a map keyed by resource
 * id, ShowEmptyTanks puts them on the indicators and OnDestroy frees them. RunStep reads the
 * register and repaints; the OK button only sets m_bOk, which a later polling step turns into the
 * close.
 */
#include "screens/head/main_ink_tank_empty_dlg.h"

#include "link/register_map.h"
#include "platform/bitmap.h"
#include "platform/static_ctrl.h"
#include "platform/win_app.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_INK_GROUP = 1490;
constexpr int kDisperseInk = 1;

// The warning word's bit of each colour, its indicator and its grey lamp (the V lamp stands in
// for B with the disperse ink).
struct TankLamp {
    int nBit;
    UINT nIndicator;
    UINT nLamp;
    UINT nDisperseLamp;
};
const TankLamp kTankLamps[] = {
    {0, 1125, 177, 177}, {2, 1126, 392, 392}, {4, 1127, 185, 185}, {6, 1128, 171, 171},
    {1, 1587, 169, 169}, {3, 1588, 396, 512}, {5, 1589, 398, 398}, {7, 1133, 167, 167},
};
// The order is the one on the dialog, left to right. 1132 gets a place but has no row in
// kTankLamps, so ShowEmptyTanks sets no bitmap on it.
constexpr UINT kIndicators[] = {1125, 1126, 1127, 1128, 1587, 1588, 1589, 1133, 1132};

std::vector<DialogControl> TankControls()
{
    std::vector<DialogControl> controls{GROUPBOX(g_strInk, IDC_INK_GROUP, 6, 6, 198, 40)};
    // Nine indicators 21 units apart start at 14, so the last one starts at 182 and ends at 198,
    // inside the group box that ends at 204.
    short x = 14;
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
    static const MessageMap map(CWaitStepDlg::GetMessageMap(), {
        ON_BN_CLICKED<&CMainInkTankEmptyDlg::OnBnClickedOk>(IDOK),
    });
    return &map;
}

void CMainInkTankEmptyDlg::InitSteps()
{
    // The two lamp ids of a row are equal except for bit 3 (396 and 512). Without the contains
    // test the second load would overwrite the first handle, which could then no longer be
    // deleted.
    for (const TankLamp& lamp : kTankLamps)
        for (UINT nID : {lamp.nLamp, lamp.nDisperseLamp})
            if (!m_hbmpLamps.contains(nID))
                m_hbmpLamps[nID] = static_cast<HBITMAP>(LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID),
                                                                  IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    m_bOk = 0;
}

void CMainInkTankEmptyDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    // A failed LoadImage leaves a null entry in the map, which has nothing to delete.
    for (auto& [nID, hBitmap] : m_hbmpLamps)
        if (hBitmap)
            DeleteObject(hBitmap);
    m_hbmpLamps.clear();
}

void CMainInkTankEmptyDlg::ShowEmptyTanks()
{
    const WORD wWarning = Machine().m_wWarning;
    const bool bDisperse = Host().ShipTab().m_nKindOfInk == kDisperseInk;
    // A warning word of 0x0005 has bits 0 and 2 set and so lights indicators 1125 and 1126.
    for (const TankLamp& lamp : kTankLamps)
        if (wWarning & (1u << lamp.nBit))
            if (auto* pIndicator = static_cast<CStatic*>(GetDlgItem(static_cast<int>(lamp.nIndicator))))
                pIndicator->SetBitmap(m_hbmpLamps[bDisperse ? lamp.nDisperseLamp : lamp.nLamp]);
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
        // The request is tested before the register is read, so closing by OK does not depend on
        // the controller replying.
        if (m_bOk) {
            OnOK();
            break;
        }
        // A zero word counts only together with a reply in the same step; after a failed read it
        // would say nothing about the tanks now.
        if (Protocol().ReadRegister(REG_MAIN_INK_TANK_STATUS, 4) == TRANSACTION_REPLIED && Machine().m_wWarning == 0)
            OnOK();
        ShowEmptyTanks();
        break;
    }
}

void CMainInkTankEmptyDlg::OnBnClickedOk()
{
    m_bOk = 1;
    // The close waits for the next step, so the button is disabled to show that the press was
    // taken and to keep out a second one.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}
