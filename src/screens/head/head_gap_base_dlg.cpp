/*
 * Carries the carriage part of the head gap screens and the way they close. The key pad, the jog
 * buttons and Move all work on m_nBasePos; a jog or Move goes through MoveCarriage, which raises
 * the heads, moves the carriage, tells the derived screen through OnCarriageMoveEnded and then
 * applies the CarriageMoved row of that screen's button table. EndHeadGap runs the end sequence
 * for both OK and Cancel. The template helpers at the end build the layout that the screens share.
 */
#include "screens/head/head_gap_base_dlg.h"

#include "platform/message_box.h"
#include "screens/head/head_gap_end_wait_dlg.h"
#include "screens/head/head_gap_entry.h"
#include "screens/head/head_up_wait_dlg.h"
#include "screens/head/head_value_texts.h"
#include "screens/host/controller_press.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "screens/machine/car_move_wait_dlg.h"
#include "text/texts.h"

#include <algorithm>

namespace {

// Indexed by button id minus IDC_HEAD_BASE_JOG_FIRST, so the order must follow the ids: button
// 1279 gives index 2, a jog of +10 mm. The captions come from the same array.
constexpr int kJogs[] = {100, -100, 10, -10}; // mm, buttons 1277 to 1280
// The unit statics beside the lengths; each screen has some of them.
constexpr UINT kUnitStatics[] = {1834, 1835, 1836, 1837, 1838};
constexpr int kMicrometresPerMillimetre = 1000;
constexpr int kCarriageMoveMode = 1;

} // namespace

// The spans refer to the derived screen's arrays without owning them, so those arrays must outlive
// the dialog.
CHeadGapBaseDlg::CHeadGapBaseDlg(UINT nIDTemplate, std::span<const UINT> anButtons, std::span<const ButtonCell> states)
    : CDialog(nIDTemplate), m_anButtons(anButtons), m_states(states)
{
}

const MessageMap* CHeadGapBaseDlg::GetMessageMap() const
{
    static const MessageMap map = CDialog::GetMessageMap()->With({
        ON_BN_CLICKED<&CHeadGapBaseDlg::OnBnClickedBasePosition>(IDC_HEAD_BASE_POSITION),
        ON_CONTROLLER_CLICKED<&CHeadGapBaseDlg::OnBnClickedMove>(IDC_HEAD_BASE_MOVE),
        ON_CONTROL_RANGE<&CHeadGapBaseDlg::OnBnClickedJog>(BN_CLICKED, IDC_HEAD_BASE_JOG_FIRST, IDC_HEAD_BASE_JOG_LAST),
    });
    return &map;
}

HeadGapValues CHeadGapBaseDlg::StoredValues()
{
    HeadGapValues v;
    v.m_nGapSet = Host().CalibrationTab().m_nHeadGapSet;
    v.m_nGapRef = Host().ShipTab().m_nHeadGapReference;
    v.m_nGap0Ref = Link().GetShipTabReplies().m_nHeadGap0Reference;
    return v;
}

BOOL CHeadGapBaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT nID : kUnitStatics)
        if (GetDlgItem(static_cast<int>(nID)))
            SetDlgItemText(static_cast<int>(nID), LengthUnitText());
    for (UINT nID = IDC_HEAD_BASE_JOG_FIRST; nID <= IDC_HEAD_BASE_JOG_LAST; ++nID)
        SetDlgItemText(static_cast<int>(nID), JogCaption(kJogs[nID - IDC_HEAD_BASE_JOG_FIRST]));
    // No position is below 0, so -1 differs from any position entered, and the first entry turns
    // Move on even when the value is unchanged.
    m_nLastMovedPos = -1;
    ApplyStates(HeadGapEvent::Opening);
    ShowValues();
    return TRUE;
}

void CHeadGapBaseDlg::ShowValues()
{
    SetDlgItemText(IDC_HEAD_BASE_POSITION, BasePositionText(m_nBasePos));
}

// The event's number picks the row in the flat table: with 5 buttons, CarriageMoved is event 4 and
// takes cells 20 to 24. nHolding carries the conditions that are true now.
void CHeadGapBaseDlg::ApplyStates(HeadGapEvent event, unsigned nHolding)
{
    const std::size_t nColumns = m_anButtons.size();
    ApplyButtonStates(*this, m_anButtons, m_states.subspan(static_cast<std::size_t>(event) * nColumns, nColumns),
                      nHolding);
}

void CHeadGapBaseDlg::OnBnClickedBasePosition()
{
    EnterHeadGapLength(g_strHeadBasePosition[g_nLanguage], &m_nBasePos, 0, Host().Limits().m_nGapLimit,
                       GetDlgItem(IDC_HEAD_BASE_POSITION), HeldLength::Millimetres);
    ShowValues();
    // The comparison is with the last move, not with the value before the entry. After a move to
    // 900, typing 950 turns Move on, and typing 900 again turns it off.
    ApplyStates(HeadGapEvent::BasePosEntered, m_nBasePos != m_nLastMovedPos ? kBasePosChanged : 0u);
}

void CHeadGapBaseDlg::OnBnClickedJog(UINT nID)
{
    const int nOld = m_nBasePos;
    // A jog past an end stops at the end: with a limit of 1000 mm, +100 from 950 gives 1000.
    // Pressed again it changes nothing, and then no move is started.
    m_nBasePos = std::clamp(m_nBasePos + kJogs[nID - IDC_HEAD_BASE_JOG_FIRST], 0, Host().Limits().m_nGapLimit);
    ShowValues();
    if (m_nBasePos != nOld)
        MoveCarriage();
}

void CHeadGapBaseDlg::OnBnClickedMove()
{
    MoveCarriage();
}

void CHeadGapBaseDlg::MoveCarriage()
{
    CHeadUpWaitDlg dlgHeadUp;
    const bool bHeadUp = dlgHeadUp.DoModal() == IDOK;
    bool bMoved = false;
    // The carriage must not travel with the heads down, so its move starts only when the wait for
    // heads up ended with OK.
    if (bHeadUp) {
        CCarMoveWaitDlg dlgMove;
        // The position is held in millimetres and the target is given in micrometres: 900 becomes
        // 900000.
        dlgMove.m_nTargetPos = m_nBasePos * kMicrometresPerMillimetre;
        dlgMove.m_nMoveOption = kCarriageMoveMode;
        bMoved = dlgMove.DoModal() == IDOK;
        m_nLastMovedPos = m_nBasePos;
    }
    // Called after a failed attempt too, and before the button row is applied, so the derived
    // screen has its flags up to date by then.
    OnCarriageMoveEnded(bHeadUp, bMoved);
    ApplyStates(HeadGapEvent::CarriageMoved, (bHeadUp ? kHeadUpOk : 0u) | (bMoved ? kCarriageMoveOk : 0u));
}

void CHeadGapBaseDlg::OnCarriageMoveEnded(bool, bool)
{
}

// RunHeadGapEnd stands first in the condition so that it runs for Cancel as well. A Cancel whose
// end sequence fails closes without a message.
void CHeadGapBaseDlg::EndHeadGap(bool bOk, const HeadGapValues& v)
{
    // The screen ends whatever the end sequence gave; an OK whose end sequence the controller
    // did not take ends as Cancel, so the opener stores none of the new values.
    if (RunHeadGapEnd(bOk, v) != IDOK && bOk) {
        AfxMessageBox(g_strHeadGapEndFail[g_nLanguage], MB_OK);
        bOk = false;
    }
    EndDialog(bOk ? IDOK : IDCANCEL);
}

void CHeadGapBaseDlg::OnCancel()
{
    EndHeadGap(false, StoredValues());
}

std::vector<DialogControl> HeadBaseControls()
{
    return {
        GROUPBOX(g_strHeadBase, 1474, 7, 5, 140, 174),
        LTEXT(g_strRightMargin, 1476, 15, 18, 124, 10),
        PUSHBUTTON("900", IDC_HEAD_BASE_POSITION, 15, 30, 80, 22).Dynamic(),
        LTEXT("mm", 1834, 99, 36, 40, 10).Dynamic(),
        PUSHBUTTON(g_strMove, IDC_HEAD_BASE_MOVE, 15, 56, 124, 22),
        GROUPBOX(g_strOffsetMoveMm, 1475, 12, 84, 130, 90).Inch(g_strOffsetMoveInch),
        PUSHBUTTON("+100 mm", 1277, 18, 98, 56, 32).Dynamic(),
        PUSHBUTTON("-100 mm", 1278, 80, 98, 56, 32).Dynamic(),
        PUSHBUTTON("+10 mm", 1279, 18, 136, 56, 32).Dynamic(),
        PUSHBUTTON("-10 mm", 1280, 80, 136, 56, 32).Dynamic(),
    };
}

DialogTemplate HeadGapScreenTemplate(DialogTemplate t, const std::vector<std::vector<DialogControl>>& gapPart)
{
    t.cx = 320;
    t.cy = 208;
    // This assignment replaces any controls already in t, so a screen hands its own over in
    // gapPart.
    t.controls = HeadBaseControls();
    for (const std::vector<DialogControl>& piece : gapPart)
        t.controls.insert(t.controls.end(), piece.begin(), piece.end());
    t.controls.push_back(DEFPUSHBUTTON(g_strOk, IDOK, 85, 184, 70, 20));
    t.controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, 165, 184, 70, 20));
    return t;
}

// The texts sit 6 units below the top of the button to line up with its caption: for y = 16 they
// start at 22. "9.0" and "mm" are overwritten when the screen opens.
std::vector<DialogControl> HeadGapValueRow(TextTable pszLabel, UINT nLabel, UINT nButton, UINT nUnit, short y)
{
    return {
        LTEXT(pszLabel, nLabel, 161, static_cast<short>(y + 6), 66, 10),
        PUSHBUTTON("9.0", nButton, 229, y, 52, 20).Dynamic(),
        LTEXT("mm", nUnit, 285, static_cast<short>(y + 6), 24, 10).Dynamic(),
    };
}
