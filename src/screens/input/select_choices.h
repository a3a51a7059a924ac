#pragma once
// The choices that the screens offer in the selection pop-ups and the setting each index
// stands for. An opener fills its pop-up from one of these tables and, after IDOK, takes the
// setting of m_nSelect from the same table; texts are read at g_nLanguage when it fills.

#include "screens/input/select_dlgs.h"

// Print mode (job page, CSelect12Dlg). The first column holds the three passes, each further
// column one DBF level; the stored mode keeps the pass in its remainder by 3 and numbers the
// DBF levels the other way round.
struct PrintModeChoice {
    int nPass;     // 0 normal, 1 interleave I, 2 interleave II
    int nDbfLevel; // 0 none, 1 to 3
    int nPrintMode;
};
inline constexpr PrintModeChoice kPrintModeChoices[12] = {
    {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 1, 9}, {1, 1, 10}, {2, 1, 11},
    {0, 2, 6}, {1, 2, 7}, {2, 2, 8}, {0, 3, 3}, {1, 3, 4},  {2, 3, 5},
};

// "Normal", "Interleave Ⅰ", "Interleave Ⅱ - DBF Ⅲ" and so on.
CString PrintModeChoiceText(const PrintModeChoice& choice);
void FillPrintModeChoices(CSelect12Dlg& dlg);

// The DPI modes of the adjustment, test-print and factory settings pages; the index is the
// mode. The two-choice pop-ups offer the first two, the six-choice ones the first six.
inline constexpr const char* kDpiModeChoices[8] = {
    "600 DPI",  "600 DPI - I/L",  "1200 DPI", "1200 DPI - I/L",
    "1800 DPI", "1800 DPI - I/L", "2400 DPI", "2400 DPI - I/L",
};
void FillDpiModeChoices(CSelect2Dlg& dlg);
void FillDpiModeChoices(CSelect6Dlg& dlg);
void FillDpiModeChoices(CSelect8Dlg& dlg);

// Colour band (job page): index 0 off, 1 on.
void FillColorBandChoices(CSelect2Dlg& dlg);

// Head cleaning interval in minutes (user settings page).
inline constexpr int kCleaningIntervalChoices[3] = {0, 30, 60};
void FillCleaningIntervalChoices(CSelect3Dlg& dlg);

// Belt test speed (user settings page): the same four speeds in either unit system; the page
// shows them converted to inches under the imperial setting.
inline constexpr int kBeltTestSpeedChoices[4] = {10, 20, 50, 100};

// Kind of ink (factory settings page): the index is the setting, 0 Reactive1, 1 Disperse1,
// 2 Acid1.
void FillKindOfInkChoices(CSelect3Dlg& dlg);

// The head that the waveform dialog reads and writes; the sixth is "V" for the Disperse1
// ink kind (1) and "B" for every other.
void FillWaveformHeadChoices(CSelect8Dlg& dlg, int nKindOfInk);
