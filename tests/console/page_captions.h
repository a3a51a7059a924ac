#pragma once
// The captions that the tab pages (and the dialogs they open) show in one language whatever
// the language chosen: in English on the Korean screen, in Korean on the English screen.
// Every other caption of a page follows the language.

#include "platform/wnd.h"

#include <set>
#include <string>

struct PageCaptions {
    UINT nTemplate = 0;
    std::set<std::string> english; // shown in English on the Korean screen
    std::set<std::string> korean;  // shown in Korean on the English screen
};

// The row of a page's, sub-page's or dialog's template; null for a page that shows the machine's own
// values in English (the printer information page), whose English the row cannot name.
const PageCaptions* FindPageCaptions(UINT nTemplate);

// The captions shown on wnd (and the pages inside it) that read in the other language than
// nLanguage: English ones (Latin letters, no Hangul) on the Korean screen, Korean ones on the
// English screen.
std::set<std::string> CaptionsInTheOtherLanguage(CWnd& wnd, int nLanguage);
