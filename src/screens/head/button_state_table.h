#pragma once
// A screen's button states as a table: a column per button, a row per action, and in each
// cell what the action's end does to the button. Some cells hold only under a condition
// that the action's outcome names (a set of bits of the screen's own).

#include "platform/wnd.h"

#include <cstddef>
#include <span>

enum class ButtonRule : unsigned char {
    Keep, // unchanged
    On,
    Off,
    OnIf,        // on when the condition holds, else unchanged
    OffIf,       // off when the condition holds, else unchanged
    OnIfElseOff, // on when the condition holds, else off
};

struct ButtonCell {
    ButtonRule rule = ButtonRule::Keep;
    unsigned nCondition = 0;
};

inline constexpr ButtonCell kKeep{};
inline constexpr ButtonCell kOn{ButtonRule::On};
inline constexpr ButtonCell kOff{ButtonRule::Off};
// clang-format off
constexpr ButtonCell OnIf(unsigned nCondition) { return {ButtonRule::OnIf, nCondition}; }
constexpr ButtonCell OffIf(unsigned nCondition) { return {ButtonRule::OffIf, nCondition}; }
constexpr ButtonCell OnIfElseOff(unsigned nCondition) { return {ButtonRule::OnIfElseOff, nCondition}; }
// clang-format on

// Enables or disables the buttons of a row: anButtons[i] as row[i] says, with the conditions
// nHolding that hold now (a cell's condition holds when all its bits are set).
void ApplyButtonStates(CWnd& dialog, std::span<const UINT> anButtons, std::span<const ButtonCell> row,
                       unsigned nHolding);
