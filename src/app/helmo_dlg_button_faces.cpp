/*
 * Loads the button images for each face and language slot and puts on the buttons the faces that
 * fit the language and the machine state. LoadBitmaps needs the dialog's controls to exist and
 * ends in UpdateButtonBitmaps, which loads nothing and can be repeated after a change.
 */
#include "app/helmo_dlg.h"

#include "app/status_panel_tables.h"
#include "platform/button.h"

namespace {

constexpr int kKoreanSlot = 1;

// The buttons whose face does not follow a machine state.
struct FixedFace {
    UINT nButton;
    FaceSet face;
};
const FixedFace kFixedFaces[] = {
    {1017, FACE_ABORT},    {1617, FACE_NOZZLE_TEST},      {1011, FACE_HEAD_CLEANING}, {1013, FACE_PURGE_POSITION},
    {1014, FACE_HEAD_GAP}, {1026, FACE_CARRIAGE_RELEASE}, {1016, FACE_BELT_HOME},     {1618, FACE_KEYBOARD},
};

constexpr int kRollerDown = 2;
constexpr int kBeltCleaningRear = 2;

} // namespace

void CHelmoDlg::LoadBitmaps()
{
    m_bmpExit.LoadBitmap(kExitFace);
    m_bmpLanguage.LoadBitmap(kLanguageFace);
    // Slot 1 is Korean; every other slot shows the English face.
    for (int nFace = 0; nFace < kFaceSets; ++nFace)
        for (int nSlot = 0; nSlot < kLanguageSlots; ++nSlot)
            m_bmpButton[nFace][nSlot].LoadBitmap(nSlot == kKoreanSlot ? kFaceImages[nFace].nKorean
                                                                      : kFaceImages[nFace].nEnglish);
    // Exit has one image for every language, so it is set once here and left out of
    // UpdateButtonBitmaps.
    if (auto* pExit = static_cast<CButton*>(GetDlgItem(IDC_EXIT_BUTTON)))
        pExit->SetBitmap(m_bmpExit);
    UpdateButtonBitmaps();
}

// The language number is used directly as the slot, so it must stay below kLanguageSlots. A button
// the dialog lacks is skipped.
void CHelmoDlg::ShowButtonFace(UINT nButton, FaceSet face)
{
    if (auto* pButton = static_cast<CButton*>(GetDlgItem(static_cast<int>(nButton))))
        pButton->SetBitmap(m_bmpButton[face][g_nLanguage]);
}

void CHelmoDlg::UpdateButtonBitmaps()
{
    for (const FixedFace& f : kFixedFaces)
        ShowButtonFace(f.nButton, f.face);
    // Only state 2 shows the down face; the 0 set at startup shows the up face.
    ShowButtonFace(IDC_ROLLER_BUTTON, m_nRollerState == kRollerDown ? FACE_ROLLER_DOWN : FACE_ROLLER_UP);
    ShowButtonFace(IDC_BELT_CLEANING_BUTTON,
                   m_nBeltCleanState == kBeltCleaningRear ? FACE_BELT_CLEANING_STATE2 : FACE_BELT_CLEANING);
    // The face is the opposite of the state: m_bSpiralOn at 0 shows FACE_SPIRAL_ON.
    ShowButtonFace(IDC_SPIRAL_BUTTON, m_bSpiralOn == 0 ? FACE_SPIRAL_ON : FACE_SPIRAL_OFF);
    // The Pause button shows Resume while the running job is paused.
    ShowButtonFace(IDC_PAUSE_BUTTON, IsPrintPaused() ? FACE_RESUME : FACE_PAUSE);
}
