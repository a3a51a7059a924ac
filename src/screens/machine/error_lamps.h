#pragma once
// The lamps of the error display: for each alarm bit its lamp, its label, the label's text
// table (none: the label keeps one text in every language) and its place in the two columns.

#include "link/alarm_bits.h"
#include "platform/win_types.h"

struct ErrorLamp {
    UINT nLamp;
    UINT nLabel;
    const char* const* pszText;
    const char* pszKeptText; // the text of a label without a table
    bool bRightColumn;
    int nRow; // 1 is the top
};

// By alarm bit (AlarmIndex).
extern const ErrorLamp kErrorLampTable[kAlarmBits];
