/*
 * Keeps menu items in one vector in the order they were appended and answers queries on it. Text
 * and state lookups share Find, which takes a command id or a position.
 */
#include "platform/menu.h"

namespace {

constexpr UINT kNoItem = 0xFFFFFFFFu;

} // namespace

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (nFlags == MF_SEPARATOR) {
        m_items.push_back(Item{MF_SEPARATOR, 0, CString()});
        return TRUE;
    }
    // Flags are compared whole, so MF_STRING combined with another bit is refused, as is a null
    // text.
    if (nFlags != MF_STRING || !lpszNewItem)
        return FALSE;
    m_items.push_back(Item{MF_STRING, static_cast<UINT>(nIDNewItem), CString(lpszNewItem)});
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    return static_cast<int>(m_items.size());
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0 || nPos >= GetMenuItemCount())
        return kNoItem;
    return m_items[static_cast<std::size_t>(nPos)].nID;
}

const CMenu::Item* CMenu::Find(UINT nID, UINT nFlags) const
{
    // By position, separators count. By command they are skipped, as their id 0 would match a
    // search for 0; the first of duplicate ids wins.
    if (nFlags & MF_BYPOSITION)
        return nID < m_items.size() ? &m_items[nID] : nullptr;
    for (const Item& item : m_items)
        if (item.nFlags != MF_SEPARATOR && item.nID == nID)
            return &item;
    return nullptr;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const Item* item = Find(nIDItem, nFlags);
    rString = item ? item->strText : CString();
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    const Item* item = Find(nID, nFlags);
    return item ? item->nFlags : kNoItem;
}
