#pragma once
// The edition strings: four per model edition (window title, the About box's version line,
// its notice line and its caption), and the model index of this console.

#include "platform/cstring.h"

constexpr int kModelPx7362 = 11;
constexpr int kEditionStrings = 4;

enum EditionPosition { kEditionTitle = 0, kEditionVersion = 1, kEditionNotice = 2, kEditionAboutCaption = 3 };

// The model index of each group of g_astrEdition, in the table's order.
extern const int g_anEditionModel[];
extern const int g_nEditionGroups;
// Group after group, kEditionStrings each.
extern const CString g_astrEdition[];
// A copy of the main window's title, which the print-speed display extends while printing.
extern CString g_strWindowTitle;

// The string of the model's group; empty for a model the table has no edition of.
const CString& EditionString(int nModelType, EditionPosition position);

// The model index, 11 once the settings are loaded.
extern int g_nModelType;
