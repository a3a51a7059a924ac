#pragma once
// The ways an operator moves a list's selection, each from a row clicked first, with the row
// the list shows selected afterwards: the table that the job list and the job history hold
// their current row and their Delete to. The lists number their rows in the first column,
// which is what typed characters find.

#include "platform/list_ctrl.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "platform/wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace jobtest {

struct SelectionMove {
    const char* name;
    int nClicked;   // the row clicked first, on its job name
    int nClickNext; // then a click on this row, or -1
    UINT vk;        // or this key (0: none)
    WPARAM mk;      // with these modifier flags
    int nSelected;  // the row the list shows selected afterwards; -1 none
};

// Longer than the time within which the list's type-ahead adds a character to its search.
constexpr DWORD kTypedSearchLapseMs = 500;

// The moves in list, its rows filled: at least 10 rows, more than a page of them.
inline std::vector<SelectionMove> SelectionMoves(const CListCtrl& list)
{
    const int nLast = list.GetItemCount() - 1;
    const int nPage = list.GetCountPerPage();
    if (nLast < 9 || nPage < 2 || nPage >= nLast) {
        ADD_FAILURE() << nLast + 1 << " rows, " << nPage << " to a page: too few for the moves";
        return {};
    }
    return {
        {"click", 0, 4, 0, 0, 4},
        {"Down", 3, -1, VK_DOWN, 0, 4},
        {"Up", 3, -1, VK_UP, 0, 2},
        {"End", 1, -1, VK_END, 0, nLast},
        {"Home", 6, -1, VK_HOME, 0, 0},
        {"Page Down", 0, -1, VK_NEXT, 0, nPage},
        {"Page Up", nPage - 1, -1, VK_PRIOR, 0, 0},
        {"a typed number", 0, -1, '8', 0, 7},
        {"a letter, which no number begins with", 5, -1, 'H', 0, 5},
        {"Ctrl+Space", 2, -1, VK_SPACE, MK_CONTROL, -1},
    };
}

// The move made in list nListID of page, the keys going to the list.
inline void MakeSelectionMove(CWnd& page, UINT nListID, const SelectionMove& m)
{
    namespace pt = platform::test;
    ASSERT_TRUE(pt::ClickListItem(page, nListID, m.nClicked, 1));
    if (m.nClickNext >= 0) {
        ASSERT_TRUE(pt::ClickListItem(page, nListID, m.nClickNext, 1));
    }
    if (m.vk == 0)
        return;
    const bool bCharacter = (m.vk >= '0' && m.vk <= '9') || (m.vk >= 'A' && m.vk <= 'Z');
    if (bCharacter)
        pt::Pump(kTypedSearchLapseMs);
    ASSERT_TRUE(pt::PressKey(page, m.vk, m.mk));
}

} // namespace jobtest
