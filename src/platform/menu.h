#pragma once
// CMenu: a menu as the screens fill it, items in order. The layer shows it as a Qt pop-up
// menu; "&" marks an item's mnemonic there as on Windows.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

class CMenu {
public:
    // MF_STRING with a text and a command id, or MF_SEPARATOR; FALSE for other kinds.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);

    int GetMenuItemCount() const;
    // The command id of the item at nPos; 0 for a separator, 0xFFFFFFFF when there is none.
    UINT GetMenuItemID(int nPos) const;
    // The item's text (by command or, with MF_BYPOSITION, by position); its length, 0 when none.
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // MF_SEPARATOR or MF_STRING of the item, 0xFFFFFFFF when there is none.
    UINT GetMenuState(UINT nID, UINT nFlags) const;

    struct Item {
        UINT nFlags;
        UINT nID;
        CString strText;
    };
    const std::vector<Item>& Items() const { return m_items; }

private:
    const Item* Find(UINT nID, UINT nFlags) const;

    std::vector<Item> m_items;
};
