/*
 * Supplies the head letters, flag texts and label controls that the per-colour screens share, so
 * that they agree on order and wording.
 */
#include "screens/head/head_colours.h"

#include "platform/wnd.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

const char* const kHeadColourNames[kShownHeads] = {"Y", "R", "O", "M", "K", "B", "Gy", "C"};

namespace {
constexpr int kDisperseInk = 1;
} // namespace

const char* SixthHeadLabel(int nKindOfInk)
{
    return nKindOfInk == kDisperseInk ? "V" : "B";
}

void ToggleHeadFlag(int& nFlag)
{
    nFlag = nFlag == 0 ? 1 : 0;
}

const char* OnOffText(int nFlag)
{
    return (nFlag != 0 ? g_strOn : g_strOff)[g_nLanguage];
}

DialogControl HeadColourLabel(int nHead, UINT nID, short x, short y, short cx, short cy)
{
    DialogControl label = CTEXT(kHeadColourNames[nHead], nID, x, y, cx, cy);
    // A label with its own id is made Dynamic because ShowHeadLabels rewrites it; IDC_STATIC
    // labels cannot be addressed singly and keep their text.
    return nID == IDC_STATIC ? label.Kept() : label.Dynamic();
}

void ShowHeadLabels(CWnd& dialog, UINT nLabelO, UINT nLabelB)
{
    dialog.SetDlgItemText(static_cast<int>(nLabelO), "O");
    dialog.SetDlgItemText(static_cast<int>(nLabelB), SixthHeadLabel(Host().ShipTab().m_nKindOfInk));
}
