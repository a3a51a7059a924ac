/*
 * Builds the dialog templates of all selection pop-ups from one table of sizes and positions.
 * During static initialisation each table row is turned into a template and registered. Later the
 * pop-up's constructor looks up its row by the number of choices to get the template id. A new
 * size needs a row here and a class in select_dlgs.h.
 */
#include "screens/input/select_family.h"

#include "platform/dialog_template.h"
#include "platform/message_box.h"
#include "text/texts.h"

#include <string>

namespace {

constexpr short kChoiceCx = 80;
constexpr short kButtonCy = 17;

const SelectFamilyMember kSelectFamily[] = {
    // N, template, size, columns, row by row, column x, first column y, other columns y, Cancel
    {2, 459, 110, 93, 1, false, {15}, {10, 32}, {10, 32}, 25, 63, 60},
    {3, 458, 110, 110, 1, false, {15}, {10, 32, 54}, {10, 32, 54}, 25, 82, 60},
    {4, 460, 110, 133, 1, false, {15}, {10, 32, 54, 76}, {10, 32, 54, 76}, 25, 105, 60},
    {5, 473, 110, 154, 1, false, {15}, {10, 32, 54, 76, 98}, {10, 32, 54, 76, 98}, 24, 127, 61},
    {6, 515, 200, 115, 2, true, {15, 105}, {10, 32, 54}, {10, 32, 54}, 71, 85, 60},
    {8, 463, 200, 133, 2, true, {15, 105}, {10, 32, 54, 76}, {10, 32, 54, 76}, 69, 105, 60},
    {9, 517, 274, 106, 3, false, {7, 97, 187}, {9, 31, 54}, {9, 31, 53}, 107, 81, 60},
    {12, 518, 365, 110, 4, false, {7, 97, 187, 277}, {9, 31, 54}, {9, 31, 53}, 152, 81, 60},
};

DialogTemplate TemplateOf(const SelectFamilyMember& m)
{
    DialogTemplate tpl{
        .id = m.nTemplate,
        .caption = "Dialog",
        // The opener's title.
        .captionText = kDynamicCaption,
        .cx = m.cx,
        .cy = m.cy,
        .style = kConsoleFrame | WS_SYSMENU,
        // A choice is made by touch only.
        .swallowEnterEscape = true,
        .controls = {},
    };
    // Cancel first, so it is first in the tab order and has the focus at opening; no button
    // is the default one.
    tpl.controls.push_back(PUSHBUTTON(g_strCancel, IDCANCEL, m.cancelX, m.cancelY, m.cancelCx, kButtonCy));
    // Control ids run on from 1003 without gaps, because CSelectDlg computes the index from the
    // id. The "Button1" style texts are placeholders that OnInitDialog replaces with the opener's.
    for (int i = 0; i < m.nChoices; ++i) {
        const SelectButtonPlace at = SelectButtonPlaceOf(m, i);
        const std::string strText = "Button" + std::to_string(i + 1);
        tpl.controls.push_back(PUSHBUTTON(strText.c_str(), IDC_SELECT_FIRST_CHOICE + static_cast<UINT>(i), at.x, at.y,
                                          kChoiceCx, kButtonCy)
                                   .Dynamic());
    }
    return tpl;
}

// The initialiser is run for its side effect. It stands below kSelectFamily because objects in one
// source file are initialised in order of declaration.
[[maybe_unused]] const bool kRegistered = [] {
    for (const SelectFamilyMember& m : kSelectFamily)
        RegisterDialogTemplate(TemplateOf(m));
    return true;
}();

} // namespace

std::span<const SelectFamilyMember> SelectFamily()
{
    return kSelectFamily;
}

const SelectFamilyMember* FindSelectFamilyMember(int nChoices)
{
    for (const SelectFamilyMember& m : kSelectFamily)
        if (m.nChoices == nChoices)
            return &m;
    return nullptr;
}

// nIndex must lie in 0 to nChoices - 1, as the place arrays are not range-checked.
SelectButtonPlace SelectButtonPlaceOf(const SelectFamilyMember& m, int nIndex)
{
    // Rounded up, so that a partly filled last column would still count; the column-by-column
    // layouts use it. With 9 choices in 3 columns there are 3 rows, and index 5 falls in column 1,
    // row 2, at x 97, y 53. With 6 choices row by row, index 3 falls in column 1, row 1, at x 105,
    // y 32.
    const int nRows = (m.nChoices + m.nColumns - 1) / m.nColumns;
    const int nColumn = m.bRowByRow ? nIndex % m.nColumns : nIndex / nRows;
    const int nRow = m.bRowByRow ? nIndex / m.nColumns : nIndex % nRows;
    const short* pRowY = nColumn == 0 ? m.firstColumnY : m.otherColumnY;
    return {m.columnX[nColumn], pRowY[nRow]};
}
