/*
 * Turns one row of a button table into enabled and disabled buttons, skipping those whose cell
 * asks for no change.
 */
#include "screens/head/button_state_table.h"

namespace {

// -1 unchanged, else the new state.
int NewState(const ButtonCell& cell, unsigned nHolding)
{
    // Every required bit must be present: condition 3 fails when nHolding is 1. A condition of 0
    // holds at all times.
    const bool bHolds = (nHolding & cell.nCondition) == cell.nCondition;
    switch (cell.rule) {
    case ButtonRule::On: return 1;
    case ButtonRule::Off: return 0;
    case ButtonRule::OnIf: return bHolds ? 1 : -1;
    case ButtonRule::OffIf: return bHolds ? 0 : -1;
    case ButtonRule::OnIfElseOff: return bHolds ? 1 : 0;
    case ButtonRule::Keep: break;
    }
    return -1;
}

} // namespace

void ApplyButtonStates(CWnd& dialog, std::span<const UINT> anButtons, std::span<const ButtonCell> row,
                       unsigned nHolding)
{
    // Stops at the shorter span; surplus buttons stay unchanged.
    for (std::size_t i = 0; i < anButtons.size() && i < row.size(); ++i) {
        const int nState = NewState(row[i], nHolding);
        if (nState < 0)
            continue;
        if (CWnd* pButton = dialog.GetDlgItem(static_cast<int>(anButtons[i])))
            pButton->EnableWindow(nState);
    }
}
