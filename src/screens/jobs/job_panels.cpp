/*
 * Lays out and fills the two panels of job values and colours the rows of a list. Tables of
 * control IDs drive both halves: the Add functions walk them to create the controls, and the Show
 * functions walk them again to set the texts. The controls must therefore exist on the page before
 * the Show functions can have an effect.
 */
#include "screens/jobs/job_panels.h"

#include "platform/list_ctrl.h"
#include "platform/notifications.h"
#include "platform/wnd.h"
#include "screens/jobs/job_texts.h"

#include <iterator>

namespace {

// One row's control IDs; bButton makes the value a push button instead of plain text.
struct PanelRow {
    UINT nLabel;
    UINT nValue;
    bool bButton;
};

// Main Scan Resolution to Image Size (mm).
constexpr PanelRow kRtlHeaderRows[] = {
    {1758, 1604, false}, {1759, 1605, false}, {1760, 1606, false},
    {1761, 1607, false}, {1762, 1608, false}, {1763, 1609, false},
};
// Main, Sub, the specified width and length, the right margin, direction, print mode, dot
// type, colour band and its location.
constexpr PanelRow kPrintSetRows[] = {
    {1766, 1006, true}, {1767, 1614, true}, {1768, 1611, false}, {1769, 1612, false}, {1398, 1169, true},
    {1770, 1615, true}, {1391, 1138, true}, {1771, 1613, false}, {1772, 1012, true},  {1773, 1013, true},
};
constexpr short kRtlHeaderPitch = 11;
constexpr UINT IDC_COUNTER = 1018;
constexpr UINT IDC_LENGTH = 1019;

constexpr COLORREF kEvenRowColour = RGB(255, 255, 255);
constexpr COLORREF kOddRowColour = RGB(230, 230, 230);

} // namespace

DialogControl PanelLabel(UINT nID, short x, short y, short cx)
{
    // Text 10 units high set 2 units down sits in the middle of the 14 unit button that may share
    // its row.
    return LTEXT("", nID, x, static_cast<short>(y + 2), cx, 10);
}

DialogControl PanelValue(UINT nID, short x, short y, short cx)
{
    return LTEXT("", nID, x, static_cast<short>(y + 2), cx, 10).Dynamic();
}

DialogControl PanelValueButton(UINT nID, short x, short y, short cx)
{
    return PUSHBUTTON("", nID, x, y, cx, 14).Dynamic();
}

void AddRtlHeaderRows(std::vector<DialogControl>& controls, short y)
{
    for (const PanelRow& row : kRtlHeaderRows) {
        controls.push_back(PanelLabel(row.nLabel, 11, y, 78));
        controls.push_back(PanelValue(row.nValue, 90, y, 94));
        y = static_cast<short>(y + kRtlHeaderPitch);
    }
}

short AddPrintSetRows(std::vector<DialogControl>& controls, short y)
{
    for (const PanelRow& row : kPrintSetRows) {
        controls.push_back(PanelLabel(row.nLabel, 351, y, 84));
        // Plain text starts 3 units further right than a button and is 3 units narrower, so both
        // end at x 547.
        controls.push_back(row.bButton ? PanelValueButton(row.nValue, 437, y, 110)
                                       : PanelValue(row.nValue, 440, y, 107));
        y = static_cast<short>(y + kPrintSetRowPitch);
    }
    // Ten rows at 16 units: a start at y 20 returns 180.
    return y;
}

void ShowRtlHeaderTexts(CWnd& page, const RtlInfoTexts& texts)
{
    // The order must follow kRtlHeaderRows. The assertion below compares only the lengths, so two
    // swapped entries would compile and show under the wrong labels.
    const CString* const values[] = {&texts.strDpiAcross, &texts.strDpiAlong, &texts.strWidth,
                                     &texts.strHeight,    &texts.strFileSize, &texts.strImageSize};
    static_assert(std::size(values) == std::size(kRtlHeaderRows));
    for (std::size_t i = 0; i < std::size(values); ++i)
        page.SetDlgItemText(static_cast<int>(kRtlHeaderRows[i].nValue), *values[i]);
}

void ShowPrintSetTexts(CWnd& page, const JobSettingsTexts& texts)
{
    // Both boxes are set from the one flag, so one is checked and the other cleared.
    page.CheckDlgButton(IDC_LENGTH, texts.bLengthMode ? BST_CHECKED : BST_UNCHECKED);
    page.CheckDlgButton(IDC_COUNTER, texts.bLengthMode ? BST_UNCHECKED : BST_CHECKED);
    // Same order as kPrintSetRows; a row added there needs its text here at the same place.
    const CString* const values[]
        = {&texts.strMain,        &texts.strSub,       &texts.strSpecifiedWidth, &texts.strSpecifiedLength,
           &texts.strRightMargin, &texts.strDirection, &texts.strPrintMode,      &texts.strDotType,
           &texts.strColorBand,   &texts.strLocation};
    static_assert(std::size(values) == std::size(kPrintSetRows));
    for (std::size_t i = 0; i < std::size(values); ++i)
        page.SetDlgItemText(static_cast<int>(kPrintSetRows[i].nValue), *values[i]);
}

void DrawAlternateRows(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The list sends the per-item stage only when the first stage is answered with
    // CDRF_NOTIFYITEMDRAW; without it the colours below would not be set.
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        pDraw->clrText = RGB(0, 0, 0);
        // Item numbers start at 0, so the first row is white and the second grey.
        pDraw->clrTextBk = pDraw->nmcd.dwItemSpec % 2 == 0 ? kEvenRowColour : kOddRowColour;
    }
}
