#pragma once
// The lamps of the error display: for each alarm bit its lamp, its label, the label's text
// table (none: the label keeps its template text) and its place in the two columns.

#include "platform/win_types.h"

struct ErrorLamp {
    UINT nLamp;
    UINT nLabel;
    const char* const* pszText;
    const char* pszTemplateText;
    bool bRightColumn;
    int nRow;  // 1 is the top
};

// By alarm bit 0 to 29.
extern const ErrorLamp kErrorLampTable[30];
