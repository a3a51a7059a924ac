/*
 * Windows-style list calls become operations on a ListViewWidget's model, header and selection
 * model. The control keeps no state of its own: each call finds the widget through the window
 * handle and gives its failure value when there is none. Selection and focus changes made here
 * reach the parent through the widget, which listens to its selection model and sends the
 * notifications. Rows are deleted through the widget's RemoveRows, which keeps those notifications
 * silent.
 */
#include "platform/list_ctrl.h"

#include "platform/image_list.h"
#include "platform/list_view_widget.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <cstring>

using namespace platform::detail;

namespace {

// Null when the handle has no window or its widget is of another kind; callers test for it.
ListViewWidget* ViewOf(const CListCtrl* l)
{
    WindowCore* core = WindowCore::FromHandle(l->m_hWnd);
    return core ? dynamic_cast<ListViewWidget*>(core->Widget()) : nullptr;
}

// Tests the view first, so callers can pass the result of ViewOf unchecked.
bool ValidRow(ListViewWidget* v, int nItem)
{
    return v && nItem >= 0 && nItem < v->Model()->rowCount();
}

// A viewport rectangle in the list's client coordinates (the header above it included).
RECT ToClient(ListViewWidget* v, const QRect& r)
{
    const QPoint o = v->viewport()->mapTo(v, r.topLeft());
    // RECT excludes its right and bottom edges, so they come from the width and height: a cell at
    // x 10 that is 50 wide ends at 60, where QRect::right() would give 59.
    return RECT{o.x(), o.y(), o.x() + r.width(), o.y() + r.height()};
}

// The union of the row's cells. At least one column is asked for, as the model has one even before
// the first InsertColumn.
QRect RowRect(ListViewWidget* v, int nItem)
{
    const int columns = std::max(1, v->ColumnCount());
    QRect r = v->visualRect(v->Model()->index(nItem, 0));
    for (int c = 1; c < columns; ++c)
        r = r.united(v->visualRect(v->Model()->index(nItem, c)));
    return r;
}

} // namespace

// The alignment depends on where the column really lands: nCol 7 goes to 0 on a list without
// columns and is left-aligned, but goes to 3 on a list of three and keeps nFormat. The last
// parameter has no effect.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int)
{
    ListViewWidget* v = ViewOf(this);
    if (!v || nCol < 0)
        return -1;
    // The first column is left-aligned whatever the format, as on Windows.
    const int fmt = std::min(nCol, v->ColumnCount()) == 0 ? LVCFMT_LEFT : nFormat;
    return v->InsertColumn(nCol, ToQ(lpszColumnHeading), fmt, nWidth);
}

void CListCtrl::SetupColumns(std::span<const ListColumn> columns)
{
    ListViewWidget* v = ViewOf(this);
    if (!v)
        return;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int nCol = static_cast<int>(i);
        const CString strHeading = platform::CaptionText(columns[i].pszHeading);
        // Existing columns keep their width and format, so widths the user dragged survive a
        // language switch. A missing column is appended, since nCol then equals the current count.
        if (nCol < v->ColumnCount())
            v->Model()->setHeaderData(nCol, Qt::Horizontal, ToQ(strHeading));
        else
            InsertColumn(nCol, strHeading, columns[i].nFormat, columns[i].nWidth);
    }
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    ListViewWidget* v = ViewOf(this);
    if (!v || !pColumn || nCol < 0 || nCol >= v->ColumnCount())
        return FALSE;
    // Only the members named in mask are written; the others keep the caller's values.
    if (pColumn->mask & LVCF_FMT)
        pColumn->fmt = v->Format(nCol);
    if (pColumn->mask & LVCF_WIDTH)
        pColumn->cx = v->header()->sectionSize(nCol);
    if (pColumn->mask & LVCF_SUBITEM)
        pColumn->iSubItem = nCol;
    if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText && pColumn->cchTextMax > 0) {
        const std::string s = v->Model()->headerData(nCol, Qt::Horizontal).toString().toStdString();
        // The limit counts UTF-8 bytes and leaves one for the closing zero: with cchTextMax 5,
        // "Pressure" comes back as "Pres".
        const std::size_t n = std::min(s.size(), static_cast<std::size_t>(pColumn->cchTextMax - 1));
        std::memcpy(pColumn->pszText, s.data(), n);
        pColumn->pszText[n] = '\0';
    }
    return TRUE;
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    ListViewWidget* v = ViewOf(this);
    if (!v || !pColumn || nCol < 0 || nCol >= v->ColumnCount())
        return FALSE;
    if (pColumn->mask & LVCF_FMT)
        v->SetFormat(nCol, pColumn->fmt);
    if (pColumn->mask & LVCF_WIDTH)
        v->header()->resizeSection(nCol, std::max(0, pColumn->cx));
    if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText)
        v->Model()->setHeaderData(nCol, Qt::Horizontal, ToQ(pColumn->pszText));
    return TRUE;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    ListViewWidget* v = ViewOf(this);
    if (!v || nItem < 0)
        return -1;
    QStandardItemModel* m = v->Model();
    // A position past the end appends: 99 on a list of three rows gives row 3, so callers must go
    // on with the returned index.
    const int row = std::min(nItem, m->rowCount());
    QList<QStandardItem*> cells;
    // One item per model column, each made read-only; insertRow hands them to the model, which
    // deletes them with the row.
    for (int c = 0; c < m->columnCount(); ++c) {
        auto* it = new QStandardItem(c == 0 ? ToQ(lpszItem) : QString());
        it->setEditable(false);
        cells << it;
    }
    m->insertRow(row, cells);
    return row;
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    ListViewWidget* v = ViewOf(this);
    if (!ValidRow(v, nItem))
        return FALSE;
    // Goes through the widget and not straight to the model, so that the selection changes Qt
    // makes during the removal send no LVN_ITEMCHANGED.
    v->RemoveRows(nItem, 1);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    ListViewWidget* v = ViewOf(this);
    if (!v)
        return FALSE;
    v->RemoveRows(0, v->Model()->rowCount());
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    ListViewWidget* v = ViewOf(this);
    return v ? v->Model()->rowCount() : 0;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    ListViewWidget* v = ViewOf(this);
    if (!ValidRow(v, nItem) || nSubItem < 0 || nSubItem >= std::max(1, v->ColumnCount()))
        return FALSE;
    QStandardItem* it = v->Model()->item(nItem, nSubItem);
    // A column inserted after the row was made has no item in that row until its text is set;
    // GetItemText reads such a cell as empty. The model owns the new item.
    if (!it) {
        it = new QStandardItem;
        it->setEditable(false);
        v->Model()->setItem(nItem, nSubItem, it);
    }
    it->setText(ToQ(lpszText));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    ListViewWidget* v = ViewOf(this);
    if (!ValidRow(v, nItem) || nSubItem < 0 || nSubItem >= v->Model()->columnCount())
        return CString();
    QStandardItem* it = v->Model()->item(nItem, nSubItem);
    return it ? FromQ(it->text()) : CString();
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    ListViewWidget* v = ViewOf(this);
    if (!v || (nItem != -1 && !ValidRow(v, nItem)))
        return FALSE;
    QItemSelectionModel* sel = v->selectionModel();
    // A single-selection list keeps one selected row, as on Windows; the row before gives up
    // its selection in the same step, so that the list is never seen with none.
    const bool bSelect = (nState & LVIS_SELECTED) != 0;
    const bool bOnly = bSelect && nItem != -1 && (GetStyle() & LVS_SINGLESEL);
    const QItemSelectionModel::SelectionFlags selectFlag = bOnly     ? QItemSelectionModel::ClearAndSelect
                                                           : bSelect ? QItemSelectionModel::Select
                                                                     : QItemSelectionModel::Deselect;
    // With nItem -1 on an empty list the range is 0 to -1, so the loop does not run and the call
    // still succeeds.
    const int first = nItem == -1 ? 0 : nItem;
    const int last = nItem == -1 ? v->Model()->rowCount() - 1 : nItem;
    for (int r = first; r <= last; ++r) {
        const QModelIndex idx = v->Model()->index(r, 0);
        // Whole rows are selected, as GetItemState counts a row as selected only when
        // isRowSelected says so for the row. A mask without LVIS_SELECTED leaves the selection
        // alone.
        if (nMask & LVIS_SELECTED)
            sel->select(idx, selectFlag | QItemSelectionModel::Rows);
        // NoUpdate moves the focus without touching the selection. A mask with LVIS_FOCUSED but a
        // state without it changes nothing, and nItem -1 leaves the focus on the last row.
        if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
            sel->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    }
    v->viewport()->update();
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    ListViewWidget* v = ViewOf(this);
    if (!ValidRow(v, nItem))
        return 0;
    UINT state = 0;
    if (v->selectionModel()->isRowSelected(nItem, QModelIndex()))
        state |= LVIS_SELECTED;
    if (v->selectionModel()->currentIndex().isValid() && v->selectionModel()->currentIndex().row() == nItem)
        state |= LVIS_FOCUSED;
    return state & nMask;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    ListViewWidget* v = ViewOf(this);
    if (!v)
        return -1;
    // The search starts after nItem, so feeding each result back walks through the matches: with
    // rows 1 and 4 selected, -1 gives 1, 1 gives 4 and 4 gives -1. Both flags together demand both
    // states, and LVNI_ALL accepts the next row whatever its state.
    for (int r = std::max(0, nItem + 1); r < v->Model()->rowCount(); ++r) {
        const UINT state = GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED);
        if (((nFlags & LVNI_SELECTED) && !(state & LVIS_SELECTED))
            || ((nFlags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)))
            continue;
        return r;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    ListViewWidget* v = ViewOf(this);
    return v ? static_cast<UINT>(v->selectionModel()->selectedRows().size()) : 0;
}

int CListCtrl::GetTopIndex() const
{
    ListViewWidget* v = ViewOf(this);
    if (!v)
        return 0;
    // Finds the row just inside the viewport's top left corner, so a row partly scrolled off still
    // counts as the top one. An empty list gives 0.
    const QModelIndex i = v->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

int CListCtrl::GetCountPerPage() const
{
    ListViewWidget* v = ViewOf(this);
    // The viewport leaves out the header, and the division drops a partial row: 205 pixels with
    // rows of 20 give 10.
    return v ? v->viewport()->height() / std::max(1, v->RowHeight()) : 0;
}

BOOL CListCtrl::GetItemRect(int nItem, RECT* lpRect, UINT nCode) const
{
    ListViewWidget* v = ViewOf(this);
    if (!ValidRow(v, nItem) || !lpRect)
        return FALSE;
    const QRect first = v->visualRect(v->Model()->index(nItem, 0));
    switch (nCode) {
    // The icon area has no width, because the cells are painted as text only; it marks the left
    // edge of the first cell. Codes other than icon and label give the whole row.
    case LVIR_ICON: *lpRect = ToClient(v, QRect(first.topLeft(), QSize(0, first.height()))); break;
    case LVIR_LABEL: *lpRect = ToClient(v, first); break;
    default: *lpRect = ToClient(v, RowRect(v, nItem)); break;
    }
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    ListViewWidget* v = ViewOf(this);
    if (!ValidRow(v, iItem) || iSubItem < 0 || iSubItem >= std::max(1, v->ColumnCount()))
        return FALSE;
    if (iSubItem == 0 && nArea == static_cast<int>(LVIR_BOUNDS))
        ref = CRect(ToClient(v, RowRect(v, iItem)));
    else
        ref = CRect(ToClient(v, v->visualRect(v->Model()->index(iItem, iSubItem))));
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    ListViewWidget* v = ViewOf(this);
    if (!ValidRow(v, nItem))
        return FALSE;
    // The row is scrolled wholly into view whatever the second argument says.
    v->scrollTo(v->Model()->index(nItem, 0), QAbstractItemView::EnsureVisible);
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    ListViewWidget* v = ViewOf(this);
    if (!v)
        return 0;
    const DWORD old = v->m_dwExStyle;
    // The new value replaces all bits, so a caller adding one style must combine it with
    // GetExtendedStyle first. The repaint is needed because the cells read the style while they
    // are painted.
    v->m_dwExStyle = dwNewStyle;
    v->viewport()->update();
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    ListViewWidget* v = ViewOf(this);
    return v ? v->m_dwExStyle : 0;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    ListViewWidget* v = ViewOf(this);
    if (!v || nImageListType < 0 || nImageListType > 2)
        return nullptr;
    CImageList* previous = v->m_imageLists[nImageListType];
    v->m_imageLists[nImageListType] = pImageList;
    // Only the small list changes the layout, through the row height; the other two are just kept
    // here to be returned as the previous list. Null takes the images' height away again.
    if (nImageListType == LVSIL_SMALL)
        v->SetSmallImages(pImageList ? pImageList->Data() : nullptr);
    return previous;
}
