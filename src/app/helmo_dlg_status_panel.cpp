/*
 * Keeps the main dialog's status pictures in step with the machine. UpdateMachineStatusPanel walks
 * a table that pairs each current value with the one last shown and repaints only the differences,
 * while the sub tank and main tank updates repaint their whole rows. Pictures go through
 * ShowStatusImage, which takes its bitmap from the cache that StatusImage fills on first use;
 * LoadStatusImages fills it beforehand and sets the starting pictures. UpdateInkLevelIndicators
 * also marks the empty main tanks, and BlinkWarningIndicators alternates the pictures of those
 * marked.
 */
#include "app/helmo_dlg.h"

#include "app/status_panel_tables.h"
#include "platform/win_app.h"
#include "print/engine/print_globals.h"
#include "text/texts.h"

#include <cstring>
#include <iterator>

namespace {

constexpr ULONGLONG kAlarmNone = 0;
constexpr int kStatusIconBits = 8;

// The control and its lit picture are template arguments, so each instance has the plain
// two-argument signature that PanelPair::pfnPaint needs.
template <UINT nLamp, UINT nImageOn>
void PaintLamp(CHelmoDlg& dlg, int nValue)
{
    dlg.ShowStatusImage(nLamp, nValue != 0 ? nImageOn : kLampGrey);
}

void PaintStateLook(CHelmoDlg& dlg, UINT nLamp, UINT nLabel, UINT nButton, const StateLook& look)
{
    dlg.ShowStatusImage(nLamp, look.nLamp);
    dlg.SetDlgItemText(static_cast<int>(nLabel), look.pszLabel[g_nLanguage]);
    // A negative nFace means the state brings no face of its own, and the button keeps the one it
    // has.
    if (look.nFace >= 0)
        dlg.ShowButtonFace(nButton, static_cast<FaceSet>(look.nFace));
}

void PaintBeltCleaning(CHelmoDlg& dlg, int nState)
{
    PaintStateLook(dlg, IDC_BELT_CLEANING_LAMP, IDC_BELT_CLEANING_LABEL, IDC_BELT_CLEANING_BUTTON,
                   BeltCleaningLook(nState));
}

void PaintRoller(CHelmoDlg& dlg, int nState)
{
    PaintStateLook(dlg, IDC_ROLLER_LAMP, IDC_ROLLER_LABEL, IDC_ROLLER_BUTTON, RollerLook(nState));
}

void PaintSpiral(CHelmoDlg& dlg, int bOn)
{
    dlg.ShowStatusImage(IDC_SPIRAL_LAMP, bOn != 0 ? kLampGreen : kLampGrey);
    // The button offers the opposite of the present state: while the spiral is on, its face is the
    // one for switching off.
    dlg.ShowButtonFace(IDC_SPIRAL_BUTTON, bOn != 0 ? FACE_SPIRAL_OFF : FACE_SPIRAL_ON);
}

void PaintPause(CHelmoDlg& dlg, int bPause)
{
    if (bPause != 0) {
        dlg.ShowStatusImage(IDC_PAUSE_LAMP, kLampGreen);
        return;
    }
    // A job the operator paused keeps its lamp lit when the controller's bit drops.
    const int bOperatorPaused = g_bPrintFromPrintTab == 0 ? dlg.m_tabJob.m_bJobPaused : dlg.m_tabPrint.m_bPrintPaused;
    if (bOperatorPaused == 0)
        dlg.ShowStatusImage(IDC_PAUSE_LAMP, kLampGrey);
}

void PaintDryer(CHelmoDlg& dlg, int bExist)
{
    dlg.SetPageItemText(LinkPage::PrinterInformationTab, IDC_DRYER_TEXT,
                        (bExist != 0 ? g_strExist : g_strNoExist)[g_nLanguage]);
}

// One row of the panel: where the new value is read, where the value last painted is kept, and the
// painter called when the two differ. A further indicator needs only a row here with its two
// fields.
struct PanelPair {
    int CMachineStatus::*pCurrent;
    int CHelmoDlg::*pShown;
    void (*pfnPaint)(CHelmoDlg& dlg, int nValue);
};

// In the order the panel takes them.
const PanelPair kPanelPairs[] = {
    {&CMachineStatus::m_nBeltCleanState, &CHelmoDlg::m_nBeltCleanStateShown, PaintBeltCleaning},
    {&CMachineStatus::m_nRollerState, &CHelmoDlg::m_nRollerStateShown, PaintRoller},
    {&CMachineStatus::m_bSpiralOn, &CHelmoDlg::m_bSpiralOnShown, PaintSpiral},
    {&CMachineStatus::m_bMainInkEmpty, &CHelmoDlg::m_bMainInkEmptyShown, PaintLamp<1322, kLampRed>},
    {&CMachineStatus::m_bCollisionSensor, &CHelmoDlg::m_bCollisionSensorShown, PaintLamp<1325, kLampRed>},
    {&CMachineStatus::m_bPauseLamp, &CHelmoDlg::m_bPauseLampShown, PaintPause},
    {&CMachineStatus::m_bCapping, &CHelmoDlg::m_bCappingShown, PaintLamp<1323, kLampGreen>},
    {&CMachineStatus::m_bMediaEnd, &CHelmoDlg::m_bMediaEndShown, PaintLamp<1318, kLampRed>},
    {&CMachineStatus::m_bCoverOpen, &CHelmoDlg::m_bCoverOpenShown, PaintLamp<1321, kLampRed>},
    {&CMachineStatus::m_bMiswinder, &CHelmoDlg::m_bMiswinderShown, PaintLamp<1327, kLampRed>},
    {&CMachineStatus::m_bWrinkle, &CHelmoDlg::m_bWrinkleShown, PaintLamp<1328, kLampRed>},
    {&CMachineStatus::m_bDryerExist, &CHelmoDlg::m_bDryerExistShown, PaintDryer},
};

} // namespace

HBITMAP CHelmoDlg::StatusImage(UINT nID)
{
    // The reference writes the loaded handle straight into the cache. A failed load leaves it
    // null, so the next request tries again.
    HBITMAP& hBitmap = m_hbmpStatus[nID];
    if (!hBitmap)
        hBitmap = static_cast<HBITMAP>(
            LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    return hBitmap;
}

void CHelmoDlg::ShowStatusImage(UINT nCtrl, UINT nImage)
{
    if (auto* pPicture = static_cast<CStatic*>(GetDlgItem(static_cast<int>(nCtrl))))
        pPicture->SetBitmap(StatusImage(nImage));
}

void CHelmoDlg::LoadStatusImages()
{
    for (UINT nLamp : {kLampGrey, kLampGreen, kLampRed, kLampBlue, kGaugeError})
        StatusImage(nLamp);
    for (const InkImageIds& ink : kInkImages) {
        StatusImage(ink.nLittle);
        StatusImage(ink.nFull);
        // An ink with no empty picture has no blink or level pictures to load either.
        if (ink.nEmpty == 0)
            continue;
        StatusImage(ink.nEmpty);
        StatusImage(ink.nEmptyBlink);
        for (UINT nLevel : ink.anLevel)
            StatusImage(nLevel);
    }

    ShowStatusImage(IDC_RUN_LAMP, kLampGrey);
    for (const SubTankIndicator& tank : kSubTankRow)
        ShowStatusImage(tank.nCtrl, InkImages(SubTankInk(tank.ink, m_tabShip.m_nKindOfInk)).nLittle);
    for (UINT nLamp : kPanelLamps)
        ShowStatusImage(nLamp, kLampGrey);
    for (const MainTankIndicator& tank : kMainTankRow)
        ShowStatusImage(tank.nCtrl, InkImages(tank.ink).nEmpty);
}

void CHelmoDlg::UpdateErrorIndicator()
{
    if (m_ErrorWordShown != m_ErrorWord)
        ShowStatusImage(IDC_ERROR_LAMP, m_ErrorWord == kAlarmNone ? kLampGrey : kLampRed);
    // Compared as a whole word, so a change from one alarm to another paints the same red lamp
    // again.
    m_ErrorWordShown = m_ErrorWord;
}

void CHelmoDlg::UpdateMachineStatusPanel()
{
    for (const PanelPair& pair : kPanelPairs) {
        const int nValue = this->*pair.pCurrent;
        if (nValue != this->*pair.pShown)
            pair.pfnPaint(*this, nValue);
        // Stored even when PaintPause leaves the lamp lit for an operator's pause; that painter
        // then runs again only after the controller's bit changes.
        this->*pair.pShown = nValue;
    }
}

void CHelmoDlg::UpdateStatusIcons()
{
    // A set bit is a low sub tank.
    for (int nBit = 0; nBit < kStatusIconBits; ++nBit) {
        const SubTankIndicator& tank = kSubTankRow[nBit];
        const InkImageIds& ink = InkImages(SubTankInk(tank.ink, m_tabShip.m_nKindOfInk));
        // With flags 0x05, bits 0 and 2 are set, so the first and third entries of kSubTankRow
        // show nLittle and the other six nFull.
        ShowStatusImage(tank.nCtrl, (m_dwStatusFlags >> nBit) & 1 ? ink.nLittle : ink.nFull);
    }
}

void CHelmoDlg::UpdateInkLevelIndicators()
{
    std::memcpy(m_InkBlockShown, m_InkBlock, sizeof m_InkBlockShown);
    // The marks are rebuilt from the new levels, so a refilled tank stops blinking.
    std::memset(m_abyInkEmptyBlink, 0, sizeof m_abyInkEmptyBlink);
    for (int i = 0; i < static_cast<int>(std::size(kMainTankRow)); ++i) {
        const InkImageIds& ink = InkImages(kMainTankRow[i].ink);
        const BYTE byLevel = m_InkBlock[i];
        // The error picture stands unless the level is in range: 0 is empty, 1 to kGaugeLevels
        // picks anLevel[level - 1], so level 3 shows anLevel[2], and anything higher stays an
        // error.
        UINT nImage = kGaugeError;
        if (byLevel == 0) {
            nImage = ink.nEmpty;
            m_abyInkEmptyBlink[i] = 1;
        } else if (byLevel <= kGaugeLevels) {
            nImage = ink.anLevel[byLevel - 1];
        }
        ShowStatusImage(kMainTankRow[i].nCtrl, nImage);
    }
}

void CHelmoDlg::BlinkWarningIndicators()
{
    // One phase serves all tanks, so the empty ones blink together. It flips before painting: from
    // 0 the first call shows nEmpty, the next nEmptyBlink.
    m_byInkBlinkPhase = m_byInkBlinkPhase == 0 ? 1 : 0;
    for (int i = 0; i < static_cast<int>(std::size(kMainTankRow)); ++i) {
        if (m_abyInkEmptyBlink[i] == 0)
            continue;
        const InkImageIds& ink = InkImages(kMainTankRow[i].ink);
        ShowStatusImage(kMainTankRow[i].nCtrl, m_byInkBlinkPhase == 0 ? ink.nEmptyBlink : ink.nEmpty);
    }
}
