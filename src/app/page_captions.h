#pragma once
// The captions that the language switch writes again on the main dialog's tab pages: for each
// page, its controls and their text tables (a page may have several groups; the second table is the inch text of a control
// that has a millimetre and an inch text).

#include "platform/win_types.h"

#include <span>

class CHelmoDlg;
class CWnd;

struct PageCaption {
    UINT nID;
    const char* const* pszText;
    const char* const* pszInchText;  // nullptr: the same text in both unit systems
};

struct PageCaptions {
    CWnd& (*pfnPage)(CHelmoDlg& dlg);
    std::span<const PageCaption> captions;
};

// In the order they are written: print, control, calibration, test, printer information,
// job, job history, setting and adjustment tab.
extern const std::span<const PageCaptions> kReCaptionedPages;
