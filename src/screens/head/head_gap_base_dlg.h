#pragma once
// CHeadGapBaseDlg: what the two head gap screens share. The head base position with its key
// pad and jog buttons, the carriage move to it (heads up first), the end sequence that OK
// and Cancel run (Cancel with the stored settings), and the button states: each screen's
// table has a column per button and a row per event below.

#include "link/parameter_blocks.h"
#include "platform/dialog.h"
#include "screens/head/button_state_table.h"

#include <span>
#include <vector>

enum class HeadGapEvent {
    Opening,
    GapSetEntered,
    BasePosEntered,
    ThicknessEntered,
    CarriageMoved,
    RefDone,
    GapSetDone,
    MoveGapDone,
    ThicknessSetDone,
    RefSearchDone,
    Count,
};

// The conditions of the table's cells.
enum HeadGapCondition : unsigned {
    kHeadUpOk = 1u << 0,         // the heads went up before the carriage move
    kCarriageMoveOk = 1u << 1,   // the carriage reached the base position
    kGapSetRedo = 1u << 2,       // the gap was set here and has been changed since
    kMoveGapPossible = 1u << 3,  // no carriage move yet, and the gap differs from the current one
    kBasePosChanged = 1u << 4,   // the base position differs from the last one moved to
    kThicknessChanged = 1u << 5, // a new thickness was confirmed, and no carriage move yet
    kWaitOk = 1u << 6,           // the action's wait dialog ended with OK
    kNoWayOn = 1u << 7,          // a gap entry leaves neither Down - Gap Set nor Move Gap on
};

// Head base part of the templates.
constexpr UINT IDC_HEAD_BASE_POSITION = 1072;
constexpr UINT IDC_HEAD_BASE_MOVE = 1320;
constexpr UINT IDC_HEAD_BASE_JOG_FIRST = 1277; // +100, -100, +10, -10 mm
constexpr UINT IDC_HEAD_BASE_JOG_LAST = 1280;
constexpr UINT IDC_HEAD_GAP_REF = 1196;

class CHeadGapBaseDlg : public CDialog {
public:
    int m_nBasePos = 0;       // mm
    int m_nLastMovedPos = -1; // mm, -1 before the first move

    // The head gap values the controller holds: the stored gap set and references.
    static HeadGapValues StoredValues();

protected:
    CHeadGapBaseDlg(UINT nIDTemplate, std::span<const UINT> anButtons, std::span<const ButtonCell> states);

    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    // The value buttons; the base writes the base position.
    virtual void ShowValues();
    // After a carriage move: whether the heads went up and the carriage reached the position.
    virtual void OnCarriageMoveEnded(bool bHeadUp, bool bMoved);
    // Cancel: the end sequence with the stored settings, then IDCANCEL.
    void OnCancel() override;

    void ApplyStates(HeadGapEvent event, unsigned nHolding = 0);
    // Heads up, then the carriage to the base position.
    void MoveCarriage();
    // The end sequence with the values given, then the dialog ends with IDOK or IDCANCEL; an
    // OK whose end sequence failed is told and ends with IDCANCEL.
    void EndHeadGap(bool bOk, const HeadGapValues& v);

private:
    void OnBnClickedBasePosition();
    void OnBnClickedJog(UINT nID);
    void OnBnClickedMove();

    std::span<const UINT> m_anButtons;
    std::span<const ButtonCell> m_states;
};

// The head base part of the two screens' templates: its group, the position, Move and the
// jog buttons, in the left column.
std::vector<DialogControl> HeadBaseControls();
// A head gap screen's template from its first fields: the head base part at the left, the
// gap part's pieces at the right, OK and Cancel under both.
DialogTemplate HeadGapScreenTemplate(DialogTemplate t, const std::vector<std::vector<DialogControl>>& gapPart);
// A value row of the gap part: the label, the value button and its unit at top y.
std::vector<DialogControl> HeadGapValueRow(TextTable pszLabel, UINT nLabel, UINT nButton, UINT nUnit, short y);
