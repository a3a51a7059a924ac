/*
 * Works the tab control by reading and changing the TabStripWidget behind its window handle. Each
 * method looks the widget up anew and returns its failure value when the handle has no core or the
 * widget is of another kind. Methods that change the strip end with update(), which schedules a
 * repaint.
 */
#include "platform/tab_ctrl.h"

#include "platform/image_list.h"
#include "platform/qt_text.h"
#include "platform/tab_strip_widget.h"
#include "platform/window_core.h"

using namespace platform::detail;

namespace {
TabStripWidget* StripOf(const CTabCtrl* t)
{
    WindowCore* core = WindowCore::FromHandle(t->m_hWnd);
    return core ? dynamic_cast<TabStripWidget*>(core->Widget()) : nullptr;
}
} // namespace

int CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TabStripWidget* s = StripOf(this);
    if (!s || nItem < 0)
        return -1;
    // A position past the end appends: with 3 tabs, nItem 9 becomes index 3, which is also the
    // result.
    const int i = std::min(nItem, static_cast<int>(s->m_items.size()));
    s->m_items.insert(s->m_items.begin() + i, TabStripWidget::Item{ToQ(lpszItem), nImage});
    // The first tab becomes the current one. Later, a tab put at or before the current one moves
    // the index along, so the same tab stays selected: current 1 becomes 2 after an insert at 0.
    // With no selection, -1 stays -1.
    if (s->m_items.size() == 1)
        s->m_current = 0;
    else if (s->m_current >= i)
        ++s->m_current;
    s->update();
    return i;
}

BOOL CTabCtrl::DeleteAllItems()
{
    TabStripWidget* s = StripOf(this);
    if (!s)
        return FALSE;
    s->m_items.clear();
    s->m_current = -1;
    s->m_first = 0;
    s->update();
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    TabStripWidget* s = StripOf(this);
    return s ? static_cast<int>(s->m_items.size()) : 0;
}

int CTabCtrl::GetCurSel() const
{
    TabStripWidget* s = StripOf(this);
    return s ? s->m_current : -1;
}

int CTabCtrl::SetCurSel(int nItem)
{
    TabStripWidget* s = StripOf(this);
    if (!s)
        return -1;
    const int previous = s->m_current;
    // An index out of range is no error: it clears the selection, and the previous index is still
    // returned.
    s->m_current = nItem >= 0 && nItem < static_cast<int>(s->m_items.size()) ? nItem : -1;
    s->EnsureVisible(s->m_current);
    s->update();
    return previous;
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    TabStripWidget* s = StripOf(this);
    if (!s)
        return CSize();
    const CSize previous(s->m_itemSize.width(), s->m_itemSize.height());
    s->m_itemSize = QSize(size.cx, size.cy);
    s->update();
    return previous;
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    TabStripWidget* s = StripOf(this);
    if (!s)
        return nullptr;
    CImageList* previous = s->m_pImageList;
    s->m_pImageList = pImageList;
    // The widget holds both the list, to hand back on the next call, and its data; a null list
    // clears both.
    s->m_images = pImageList ? pImageList->Data() : nullptr;
    s->update();
    return previous;
}

BOOL CTabCtrl::GetItemRect(int nItem, RECT* lpRect) const
{
    TabStripWidget* s = StripOf(this);
    if (!s || !lpRect || nItem < 0 || nItem >= static_cast<int>(s->m_items.size()))
        return FALSE;
    // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself. So they are computed from the size: left 10 and width 50 give 60, not 59.
    const QRect r = s->ItemRect(nItem);
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}
