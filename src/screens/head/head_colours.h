#pragma once
// The eight colour heads of the per-colour screens, in the order of their arrays: 0 Y, 1 R,
// 2 O, 3 M, 4 K, 5 B (V with the ink kind 1), 6 Gy (the registers' LK), 7 C.

#include "platform/cstring.h"
#include "platform/dialog_template.h"

class CWnd;

constexpr int kShownHeads = 8;

// "Y", "R", "O", "M", "K", "B", "Gy", "C".
extern const char* const kHeadColourNames[kShownHeads];

// The sixth head's letter: "V" for the ink kind 1 (Disperse1), else "B".
const char* SixthHeadLabel(int nKindOfInk);

// A head's on/off flag toggled: 0 becomes 1, any other value 0.
void ToggleHeadFlag(int& nFlag);
// "ON" for a non-zero flag, else "OFF", at the current language.
const char* OnOffText(int nFlag);

// The label of head nHead in a screen's row of colour labels: fixed (IDC_STATIC), or set at
// opening (the O and B labels that ShowHeadLabels writes).
DialogControl HeadColourLabel(int nHead, UINT nID, short x, short y, short cx, short cy);
// The two labels that the screens write at opening: "O", and "B" or "V" by the ink kind.
void ShowHeadLabels(CWnd& dialog, UINT nLabelO, UINT nLabelB);
