#pragma once
// The notices of the print-data notification link: "NEXT" lets the next staging buffer go,
// "BEFD" asks for the last one again. Only the first four bytes of a received block count.

#include "platform/win_types.h"

struct PciNotice {
    char achText[4];
    void (*pfnAct)();   // sets its flag of the print output engine, through the link host
    const char* pszLog; // the run-time log's line, or none
};

// Acts on the notice a received block begins with; that notice, or null when it is none.
const PciNotice* TakePciNotice(const BYTE* pBlock, int nBytes);
