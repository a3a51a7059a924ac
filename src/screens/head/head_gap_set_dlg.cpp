/*
 * Lets the operator set the head gap and media thickness, by a gap set at a new carriage position
 * or by moving the heads from where they are. The handlers compare the entered values with
 * m_nCurGap and m_nPrevThickness, the values last reached, and turn the result into conditions for
 * the button table. A carriage move closes the second way and clears the done flags.
 * RunHeadGapSetDlg copies the settings in, and back after OK.
 */
#include "screens/head/head_gap_set_dlg.h"

#include "screens/head/head_gap_entry.h"
#include "screens/head/head_gap_set_wait_dlg.h"
#include "screens/head/head_gap_move_gap_wait_dlg.h"
#include "screens/head/head_value_texts.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "screens/host/screen_openers.h"
#include "text/texts.h"

namespace {

constexpr int kGapSetMin = 10; // 1.0 mm
// The gap and thickness limits are in tenths of a millimetre: the gap set runs from 1.0 to 9.0 mm,
// the thickness from 0 to 15.0 mm.
constexpr int kGapSetMax = 90;
constexpr int kThicknessMin = 0;
constexpr int kThicknessMax = 150;
constexpr int kGapSetMode = 0;
constexpr int kThicknessMode = 1;

// The order here is the column order of kStates, and its length is the row width that the base
// class uses.
constexpr UINT kButtons[] = {IDOK,
                             IDCANCEL,
                             IDC_HEAD_BASE_MOVE,
                             IDC_HEAD_GAP_DOWN_GAP_SET,
                             IDC_HEAD_GAP_MOVE_GAP,
                             IDC_HEAD_GAP_THICKNESS,
                             IDC_HEAD_GAP_THICKNESS_SET,
                             IDC_HEAD_GAP_REF};
constexpr int kColumns = sizeof kButtons / sizeof kButtons[0];

// Rows in the order of HeadGapEvent. A carriage move ends Move Gap and the thickness for
// good: nothing turns them on again without the conditions that need no move yet.
constexpr ButtonCell kStates[static_cast<int>(HeadGapEvent::Count)][kColumns] = {
    // OK          Cancel       Move                          Down - Gap Set         Move Gap                 1073   Thickness - Set          1196
    {kOff, kOn, kOn, kOff, kOff, kOn, kOn, kOff},                                                  // Opening
    {kOff, OnIf(kNoWayOn), kKeep, OnIf(kGapSetRedo), OnIf(kMoveGapPossible), kKeep, kKeep, kKeep}, // GapSetEntered
    {kKeep, kKeep, OnIfElseOff(kBasePosChanged), kKeep, kKeep, kKeep, kKeep, kKeep},               // BasePosEntered
    {OnIf(kThicknessChanged), OnIf(kThicknessChanged), kKeep, kKeep, kKeep, kKeep, OnIf(kThicknessChanged),
     kKeep},                                                                       // ThicknessEntered
    {kOff, kOn, OffIf(kHeadUpOk), OnIf(kCarriageMoveOk), kOff, kOff, kOff, kKeep}, // CarriageMoved
    {kOff, kOn, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},                         // RefDone
    {kOn, kOff, kKeep, kOff, kKeep, kKeep, kKeep, kKeep},                          // GapSetDone
    {kOn, kOff, kKeep, kKeep, OffIf(kWaitOk), kKeep, kKeep, kKeep},                // MoveGapDone
    {kOn, kOff, kKeep, kOff, kOff, kKeep, kOff, kKeep},                            // ThicknessSetDone
    {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},                      // RefSearchDone
};

const DialogTemplateRegistrar kRegisterHeadGapSet(
    HeadGapScreenTemplate({.id = IDD_HEAD_GAP_SET_DLG, .captionText = g_strHeadGapSet, .swallowEnterEscape = true},
                          {
                              {GROUPBOX(g_strHeadGap, 1404, 153, 5, 160, 104)},
                              HeadGapValueRow(g_strHeadGapSet, 1477, IDC_HEAD_GAP_SET, 1835, 16),
                              HeadGapValueRow(g_strHeadGapRef, 1456, IDC_HEAD_GAP_REF, 1836, 40),
                              {PUSHBUTTON(g_strDownGapSet, IDC_HEAD_GAP_DOWN_GAP_SET, 161, 66, 72, 36),
                               PUSHBUTTON(g_strMoveGap_2, IDC_HEAD_GAP_MOVE_GAP, 237, 66, 72, 36),
                               GROUPBOX(g_strMediaThickness_2, 1595, 153, 112, 160, 67)},
                              HeadGapValueRow(g_strMediaThickness_2, 1553, IDC_HEAD_GAP_THICKNESS, 1837, 124),
                              {PUSHBUTTON(g_strThicknessSet, IDC_HEAD_GAP_THICKNESS_SET, 161, 150, 148, 24)},
                          }));

// Registered during static initialisation, so the screen can be opened through kHeadGapSetOpener.
const ScreenOpenerRegistrar kRegisterHeadGapSetOpener(kHeadGapSetOpener, [] { return RunHeadGapSetDlg(); });
} // namespace

CHeadGapSetDlg::CHeadGapSetDlg(CWnd*)
    : CHeadGapBaseDlg(IDD_HEAD_GAP_SET_DLG, kButtons,
                      std::span<const ButtonCell>(&kStates[0][0], sizeof kStates / sizeof kStates[0][0]))
{
}

const MessageMap* CHeadGapSetDlg::GetMessageMap() const
{
    static const MessageMap map = CHeadGapBaseDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CHeadGapSetDlg::OnBnClickedGapSet>(IDC_HEAD_GAP_SET),
        ON_BN_CLICKED<&CHeadGapSetDlg::OnBnClickedThickness>(IDC_HEAD_GAP_THICKNESS),
        ON_CONTROLLER_CLICKED<&CHeadGapSetDlg::OnBnClickedDownGapSet>(IDC_HEAD_GAP_DOWN_GAP_SET),
        ON_CONTROLLER_CLICKED<&CHeadGapSetDlg::OnBnClickedMoveGap>(IDC_HEAD_GAP_MOVE_GAP),
        ON_CONTROLLER_CLICKED<&CHeadGapSetDlg::OnBnClickedThicknessSet>(IDC_HEAD_GAP_THICKNESS_SET),
        // OK runs the end sequence and stores the values; Cancel stays the way out.
        ON_CONTROLLER_CLICKED<&CHeadGapSetDlg::OnOK>(IDOK),
    });
    return &map;
}

BOOL CHeadGapSetDlg::OnInitDialog()
{
    // Move Gap and the thickness are allowed until the first attempt at a carriage move;
    // OnCarriageMoveEnded clears this flag even when the move fails, and only a new opening sets
    // it again.
    m_bMoveGapAllowed = 1;
    m_bRefDone = 0;
    m_bGapSetDone = 0;
    return CHeadGapBaseDlg::OnInitDialog();
}

HeadGapValues CHeadGapSetDlg::Values() const
{
    HeadGapValues v;
    v.m_nGapSet = m_nGapSet;
    v.m_nGapRef = m_nGapRef;
    v.m_nGap0Ref = m_nGap0Ref;
    v.m_nThickness = m_nThickness;
    return v;
}

void CHeadGapSetDlg::ShowValues()
{
    CHeadGapBaseDlg::ShowValues();
    SetDlgItemText(IDC_HEAD_GAP_SET, GapText(m_nGapSet));
    SetDlgItemText(IDC_HEAD_GAP_REF, GapText(m_nGapRef));
    SetDlgItemText(IDC_HEAD_GAP_THICKNESS, GapText(m_nThickness));
}

void CHeadGapSetDlg::OnBnClickedGapSet()
{
    const int nOld = m_nGapSet;
    EnterHeadGapLength(g_strHeadGapSet[g_nLanguage], &m_nGapSet, kGapSetMin, kGapSetMax, GetDlgItem(IDC_HEAD_GAP_SET),
                       HeldLength::Tenths);
    ShowValues();
    unsigned nHolding = 0;
    // A gap set already done no longer fits once the value changes: set at 2.0 mm and then typed
    // as 2.5, it must be done again. Clearing the flag makes the next wait start with the gap set
    // as not done.
    if (m_bGapSetDone && m_nGapSet != nOld) {
        m_bGapSetDone = 0;
        nHolding |= kGapSetRedo;
    }
    // Compared with the gap the heads are at, not with the previous entry: at 20, typing 25 makes
    // a move possible, and typing 20 again does not raise the condition.
    if (m_bMoveGapAllowed && m_nGapSet != m_nCurGap)
        nHolding |= kMoveGapPossible;
    // OK goes off: with no other way on, Cancel must stay to leave by.
    const auto isOn = [this](UINT nID) { return GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); };
    // The button states are read before ApplyStates changes them. Down - Gap Set, Move Gap or
    // Thickness - Set may still be on from an earlier event, and each of them is a way on.
    if (!(nHolding & (kGapSetRedo | kMoveGapPossible)) && !isOn(IDC_HEAD_GAP_DOWN_GAP_SET)
        && !isOn(IDC_HEAD_GAP_MOVE_GAP) && !isOn(IDC_HEAD_GAP_THICKNESS_SET))
        nHolding |= kNoWayOn;
    ApplyStates(HeadGapEvent::GapSetEntered, nHolding);
}

void CHeadGapSetDlg::OnBnClickedThickness()
{
    const INT_PTR nResult = EnterHeadGapLength(g_strMediaThickness_2[g_nLanguage], &m_nThickness, kThicknessMin,
                                               kThicknessMax, GetDlgItem(IDC_HEAD_GAP_THICKNESS), HeldLength::Tenths);
    ShowValues();
    // A change counts against the thickness last set, not the last one typed. Without all three
    // conditions the row leaves the buttons as they are.
    const bool bChanged = nResult == IDOK && m_nThickness != m_nPrevThickness && m_bMoveGapAllowed;
    ApplyStates(HeadGapEvent::ThicknessEntered, bChanged ? kThicknessChanged : 0u);
}

void CHeadGapSetDlg::OnCarriageMoveEnded(bool, bool bMoved)
{
    // A new position needs its own reference search and gap set.
    if (bMoved) {
        m_bRefDone = 0;
        m_bGapSetDone = 0;
    }
    m_bMoveGapAllowed = 0;
}

// Both modes need these fields. The done flags go in so that the wait knows what has been done at
// this position; the thickness fields are left to the caller that uses them.
void CHeadGapSetDlg::PrepareGapSetWait(CHeadGapSetWaitDlg& dlg, int nMode) const
{
    dlg.m_nMode = nMode;
    dlg.m_bRefDone = m_bRefDone;
    dlg.m_bGapSetDone = m_bGapSetDone;
    dlg.m_nGapSet = m_nGapSet;
    dlg.m_nGapRef = m_nGapRef;
    dlg.m_nGap0Ref = m_nGap0Ref;
}

void CHeadGapSetDlg::OnBnClickedDownGapSet()
{
    CHeadGapSetWaitDlg dlg;
    PrepareGapSetWait(dlg, kGapSetMode);
    // What was done counts, however the wait ended.
    dlg.DoModal();
    m_bRefDone = dlg.m_bRefDone;
    m_bGapSetDone = dlg.m_bGapSetDone;
    // The order matters when both flags are set: the RefDone row turns OK off and Cancel on, and
    // the GapSetDone row then reverses that. With the reference alone done, OK stays off.
    if (m_bRefDone)
        ApplyStates(HeadGapEvent::RefDone);
    if (m_bGapSetDone)
        ApplyStates(HeadGapEvent::GapSetDone);
}

void CHeadGapSetDlg::OnBnClickedMoveGap()
{
    CHeadGapMoveGapWaitDlg dlg;
    // The sign gives the direction: from 20 to 25 the difference is 5, from 25 to 20 it is -5.
    dlg.m_nGapDelta = m_nGapSet - m_nCurGap;
    const bool bMoved = dlg.DoModal() == IDOK;
    // The current gap follows only a move that ended with OK, so another try after a failure sends
    // the same difference.
    if (bMoved)
        m_nCurGap = m_nGapSet;
    ApplyStates(HeadGapEvent::MoveGapDone, bMoved ? kWaitOk : 0u);
}

void CHeadGapSetDlg::OnBnClickedThicknessSet()
{
    CHeadGapSetWaitDlg dlg;
    PrepareGapSetWait(dlg, kThicknessMode);
    dlg.m_nThickness = m_nThickness;
    // One move covers both changes. With the thickness going from 10 to 13 and the gap from 20 to
    // 25, the difference is 3 + 5 = 8, or 0.8 mm.
    dlg.m_nGapDelta = (m_nThickness - m_nPrevThickness) + (m_nGapSet - m_nCurGap);
    if (dlg.DoModal() != IDOK)
        return;
    // Both starting values move up together, because the difference just sent held both changes;
    // leaving one behind would count its part again next time.
    m_nPrevThickness = m_nThickness;
    m_nCurGap = m_nGapSet;
    ApplyStates(HeadGapEvent::ThicknessSetDone);
}

void CHeadGapSetDlg::OnOK()
{
    EndHeadGap(true, Values());
}

INT_PTR RunHeadGapSetDlg()
{
    CalibrationTabValues& calibration = Host().CalibrationTab();
    ShipTabValues& ship = Host().ShipTab();
    CHeadGapSetDlg dlg;
    dlg.m_nGapSet = calibration.m_nHeadGapSet;
    // The current gap starts equal to the gap set, so Move Gap has nothing to do until another gap
    // is typed.
    dlg.m_nCurGap = calibration.m_nHeadGapSet;
    dlg.m_nGapRef = ship.m_nHeadGapReference;
    dlg.m_nGap0Ref = Link().GetShipTabReplies().m_nHeadGap0Reference;
    dlg.m_nBasePos = ship.m_nHeadGapBasePosition;
    dlg.m_nPrevThickness = calibration.m_nHeadGapMediaThickness;
    dlg.m_nThickness = calibration.m_nHeadGapMediaThickness;
    const INT_PTR nResult = dlg.DoModal();
    // EndHeadGap returns IDOK only when the end sequence succeeded, so these settings change
    // together with the controller. The zero reference is not copied back, as this screen does not
    // change it.
    if (nResult == IDOK) {
        calibration.m_nHeadGapSet = dlg.m_nGapSet;
        ship.m_nHeadGapReference = dlg.m_nGapRef;
        ship.m_nHeadGapBasePosition = dlg.m_nBasePos;
        calibration.m_nHeadGapMediaThickness = dlg.m_nThickness;
    }
    // Runs after Cancel too, when the four values above are still the old ones.
    Host().SaveSettings();
    return nResult;
}
