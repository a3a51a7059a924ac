/*
 * Carries out the combo box calls on the QComboBox behind the window handle, which each method
 * looks up anew; without one, they report CB_ERR or do nothing. Both ways of adding an item save
 * the current index and set it again, shifted when needed, so that the same item stays selected.
 */
#include "platform/combo_box.h"

#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QComboBox>

using namespace platform::detail;

namespace {
QComboBox* ComboOf(const CComboBox* c)
{
    WindowCore* core = WindowCore::FromHandle(c->m_hWnd);
    return core ? qobject_cast<QComboBox*>(core->Widget()) : nullptr;
}
} // namespace

int CComboBox::AddString(LPCTSTR lpszString)
{
    QComboBox* c = ComboOf(this);
    if (!c)
        return CB_ERR;
    const QString text = ToQ(lpszString);
    int index = c->count();
    if (GetStyle() & CBS_SORT) {
        index = 0;
        // Stepping past equal texts puts a duplicate after those already there: "b" added to "A",
        // "B", "c" lands at index 2.
        while (index < c->count() && QString::compare(c->itemText(index), text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    const int current = c->currentIndex();
    c->insertItem(index, text);
    // A new item is never selected by itself.
    c->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
    return index;
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    QComboBox* c = ComboOf(this);
    if (!c || nIndex > c->count())
        return CB_ERR;
    const int index = nIndex < 0 ? c->count() : nIndex;
    const int current = c->currentIndex();
    c->insertItem(index, ToQ(lpszString));
    // With item 2 selected, an insertion at 1 moves the selection to 3, while one at 4 leaves it
    // at 2.
    c->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
    return index;
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = ComboOf(this))
        c->clear();
}

int CComboBox::GetCount() const
{
    QComboBox* c = ComboOf(this);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    QComboBox* c = ComboOf(this);
    return c && c->currentIndex() >= 0 ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* c = ComboOf(this);
    if (!c)
        return CB_ERR;
    // An index out of range clears the selection, so the -1 that clears on purpose returns CB_ERR
    // too.
    if (nSelect < 0 || nSelect >= c->count()) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(nSelect);
    return nSelect;
}

int CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* c = ComboOf(this);
    if (!c || nIndex < 0 || nIndex >= c->count())
        return CB_ERR;
    rString = FromQ(c->itemText(nIndex));
    return rString.GetLength();
}
