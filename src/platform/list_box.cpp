/*
 * Each call looks up the Qt list widget behind the window handle and works on it directly, so the
 * widget holds the only copy of the lines and the selection. When the handle has no list widget,
 * methods with a result return LB_ERR and ResetContent does nothing.
 */
#include "platform/list_box.h"

#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QListWidget>

using namespace platform::detail;

namespace {
QListWidget* ListOf(const CListBox* l)
{
    WindowCore* core = WindowCore::FromHandle(l->m_hWnd);
    return core ? qobject_cast<QListWidget*>(core->Widget()) : nullptr;
}
} // namespace

int CListBox::AddString(LPCTSTR lpszItem)
{
    QListWidget* l = ListOf(this);
    if (!l)
        return LB_ERR;
    const QString text = ToQ(lpszItem);
    int index = l->count();
    // The line goes in before the first greater one, so equal lines keep their order of arrival:
    // "b" added to "a", "B", "c" gets index 2.
    if (GetStyle() & LBS_SORT) {
        index = 0;
        while (index < l->count() && QString::compare(l->item(index)->text(), text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    l->insertItem(index, text);
    return index;
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    QListWidget* l = ListOf(this);
    if (!l || nIndex > l->count())
        return LB_ERR;
    // The caller's position stands even with LBS_SORT.
    const int index = nIndex < 0 ? l->count() : nIndex;
    l->insertItem(index, ToQ(lpszItem));
    return index;
}

void CListBox::ResetContent()
{
    if (QListWidget* l = ListOf(this))
        l->clear();
}

int CListBox::GetCount() const
{
    QListWidget* l = ListOf(this);
    return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const
{
    QListWidget* l = ListOf(this);
    if (!l)
        return LB_ERR;
    // Asks for selected items, because clearSelection leaves Qt's current row in place.
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.front());
}

int CListBox::SetCurSel(int nSelect)
{
    QListWidget* l = ListOf(this);
    if (!l)
        return LB_ERR;
    // With three lines, 5 also clears the selection but returns LB_ERR.
    if (nSelect < 0 || nSelect >= l->count()) {
        l->clearSelection();
        return nSelect < 0 ? 0 : LB_ERR;
    }
    l->setCurrentRow(nSelect);
    l->scrollToItem(l->item(nSelect));
    return nSelect;
}

int CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* l = ListOf(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return LB_ERR;
    rString = FromQ(l->item(nIndex)->text());
    return rString.GetLength();
}
