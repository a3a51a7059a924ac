#pragma once
// The family of selection pop-ups: for each number of choices its template and the places
// of its buttons, in dialog units. Choice button 1003 + i yields index i.

#include "platform/win_types.h"

#include <span>

constexpr UINT IDC_SELECT_FIRST_CHOICE = 1003;
constexpr int kSelectMaxChoices = 12;

struct SelectFamilyMember {
    int nChoices;
    UINT nTemplate;
    short cx;
    short cy;
    int nColumns;
    // Two columns fill row by row (1003 left, 1004 right, ...); three and four column by column.
    bool bRowByRow;
    short columnX[4];
    // Rows of the first column and of the others; they differ by a unit in the widest pop-ups.
    short firstColumnY[5];
    short otherColumnY[5];
    short cancelX;
    short cancelY;
    short cancelCx;
};

std::span<const SelectFamilyMember> SelectFamily();
// The member with that many choices; nullptr when the family has none.
const SelectFamilyMember* FindSelectFamilyMember(int nChoices);

struct SelectButtonPlace {
    short x;
    short y;
};
// Where choice button nIndex (0-based) stands.
SelectButtonPlace SelectButtonPlaceOf(const SelectFamilyMember& member, int nIndex);
