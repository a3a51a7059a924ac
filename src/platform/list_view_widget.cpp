/*
 * A QTreeView over a flat item model paints and reports like a Windows report list. Painting runs
 * in stages: paintEvent asks the parent about the whole list, drawRow about a row, and the cell
 * delegate, through ColoursFor, about a cell; m_prePaint, m_itemResult and m_item carry each
 * answer to the next stage, so the order matters. Selection and focus changes arrive as selection
 * model signals and leave as LVN_ITEMCHANGED, except while RemoveRows works. Notification handlers
 * may destroy the list, so code that goes on after one checks a QPointer first.
 */
#include "platform/list_view_widget.h"

#include "platform/control_factory.h"
#include "platform/image_list_data.h"
#include "platform/list_ctrl.h"
#include "platform/window_core.h"
#include "platform/window_styles.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace platform::detail {
namespace {

// Pixels kept free on each side of a cell's text; InsertColumn adds both sides when it sizes a
// column by its heading.
constexpr int kCellPadding = 6;

// Each row of the selection once, top to bottom.
std::vector<int> RowsOf(const QItemSelection& selection)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    // Ranges may come in any order and share rows: 4 to 5 and 2 to 4 give 2, 3, 4, 5. std::unique
    // drops only neighbouring duplicates, so the sort must come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

Qt::Alignment AlignmentOf(int fmt)
{
    // The mask drops other format bits; a masked value that is neither right nor centre counts as
    // left.
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Paints each cell as the Windows list does: its background, its text cut with an ellipsis,
// and the grid lines.
class CellDelegate : public QStyledItemDelegate {
public:
    // The view is also the QObject parent and deletes the delegate, so m_view is a plain pointer.
    explicit CellDelegate(ListViewWidget* view) : QStyledItemDelegate(view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The height comes from the view, so the rows are as high as GetCountPerPage assumes.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_view->RowHeight());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        // Without full-row selection only column 0 is highlighted, and an unfocused list shows a
        // highlight only with LVS_SHOWSELALWAYS.
        const bool selected = (option.state & QStyle::State_Selected) && m_view->ShowsSelection()
                              && (column == 0 || m_view->FullRowSelect());
        // Asked before anything is drawn, because the parent may turn down the default painting;
        // the cell then gets no background, text or grid lines from here.
        const ListViewWidget::CellColours c = m_view->ColoursFor(index.row(), column, selected);
        if (c.skip)
            return;
        const QRect r = option.rect;
        const QPalette& pal = m_view->palette();
        const bool active = m_view->hasFocus();
        QColor back = ToQColor(c.back);
        QColor text = ToQColor(c.text);
        // The highlight replaces colours chosen by the parent, and the disabled text colour below
        // replaces both.
        if (selected) {
            back = pal.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
            text = pal.color(active ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
        }
        if (!m_view->isEnabled())
            text = pal.color(QPalette::Disabled, QPalette::Text);
        p->fillRect(r, back);
        // Before the first InsertColumn the model already has a column but no format for it, so
        // such a cell is drawn left-aligned.
        const int fmt = column < m_view->ColumnCount() ? m_view->Format(column) : LVCFMT_LEFT;
        const QRect textRect = r.adjusted(kCellPadding, 0, -kCellPadding, 0);
        const QString s = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
        p->setPen(text);
        p->setFont(option.font);
        p->drawText(textRect, static_cast<int>(AlignmentOf(fmt)), s);
        if (m_view->m_dwExStyle & LVS_EX_GRIDLINES) {
            p->setPen(QColor(208, 208, 208));
            // Both lines lie on the cell's own last pixels, so painting a neighbour does not cover
            // them.
            p->drawLine(r.topRight(), r.bottomRight());
            p->drawLine(r.bottomLeft(), r.bottomRight());
        }
    }

private:
    ListViewWidget* m_view;
};

} // namespace

ListViewWidget::ListViewWidget(QWidget* parent, DWORD dwStyle)
    : QTreeView(parent), m_model(new QStandardItemModel(0, 1, this)), m_style(dwStyle)
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // The model starts with one column, hidden until the first InsertColumn takes it over.
    header()->setSectionHidden(0, true);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    ApplyStyle(dwStyle);

    QObject::connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        NMHEADER h;
        h.hdr.code = HDN_ITEMCLICK;
        h.iItem = section;
        h.iButton = 0;
        // The header is control 0 of the list; its notifications go to the list's parent.
        SendNotify(Core(), &h.hdr, 0);
    });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         OnSelectionChanged(selected, deselected);
                     });
    QObject::connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current, const QModelIndex&) { OnCurrentRowChanged(current); });
}

ListViewWidget::~ListViewWidget()
{
    // The selection model outlives this part of the widget: it tells nothing any more.
    QObject::disconnect(selectionModel(), nullptr, this, nullptr);
}

WindowCore* ListViewWidget::Core() const
{
    return WindowCore::Of(this);
}

void ListViewWidget::ApplyStyle(DWORD dwStyle)
{
    m_style = dwStyle;
    setSelectionMode((dwStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
    // Without clickable sections the header emits no sectionClicked, so no HDN_ITEMCLICK is sent.
    header()->setSectionsClickable(!(dwStyle & LVS_NOSORTHEADER));
    header()->setVisible((dwStyle & LVS_TYPEMASK) == LVS_REPORT);
    viewport()->update();
}

bool ListViewWidget::ShowsSelection() const
{
    // Concerns painting only: rows stay selected, and are reported so, while their highlight is
    // hidden.
    return hasFocus() || (m_style & LVS_SHOWSELALWAYS);
}

bool ListViewWidget::FullRowSelect() const
{
    return (m_dwExStyle & LVS_EX_FULLROWSELECT) != 0;
}

int ListViewWidget::RowHeight() const
{
    const int text = fontMetrics().height() + 2;
    const int image = m_smallImages ? m_smallImages->size.height() : 0;
    // The taller of text and image wins: a font height of 16 gives 18, and 24-pixel images raise
    // the row to 24.
    return std::max(text, image);
}

void ListViewWidget::SetSmallImages(std::shared_ptr<ImageListData> data)
{
    m_smallImages = std::move(data);
    // Qt works out row heights at layout, so a repaint alone would keep the old height.
    doItemsLayout();
}

int ListViewWidget::InsertColumn(int nCol, const QString& heading, int fmt, int width)
{
    const int col = std::clamp(nCol, 0, ColumnCount());
    // The first column reveals the model's starting one instead of adding a second, so rows
    // inserted earlier keep their text in it.
    if (m_formats.empty()) {
        header()->setSectionHidden(0, false);
    } else {
        m_model->insertColumn(col);
    }
    // m_formats runs parallel to the model's columns; inserting at the same index keeps later
    // columns matched with their alignment.
    m_formats.insert(m_formats.begin() + col, fmt);
    m_model->setHeaderData(col, Qt::Horizontal, heading);
    m_model->setHeaderData(col, Qt::Horizontal, QVariant::fromValue(AlignmentOf(fmt)), Qt::TextAlignmentRole);
    // A negative width means as wide as the heading: 40 pixels of text give 40 + 2 * 6 = 52.
    header()->resizeSection(col, width >= 0 ? width : fontMetrics().horizontalAdvance(heading) + 2 * kCellPadding);
    return col;
}

void ListViewWidget::SetFormat(int nCol, int fmt)
{
    // at() throws for a column that has no format; CListCtrl::SetColumn checks the range before it
    // calls this.
    m_formats.at(static_cast<std::size_t>(nCol)) = fmt;
    m_model->setHeaderData(nCol, Qt::Horizontal, QVariant::fromValue(AlignmentOf(fmt)), Qt::TextAlignmentRole);
    viewport()->update();
}

ListViewWidget::CellColours ListViewWidget::ColoursFor(int row, int column, bool selected)
{
    CellColours c{m_item.clrText, m_item.clrTextBk};
    // m_item counts only when the parent asked for row notifications and it was filled for this
    // very row; otherwise the cell is black on white.
    if (!(m_prePaint & CDRF_NOTIFYITEMDRAW) || static_cast<int>(m_item.nmcd.dwItemSpec) != row) {
        c.text = RGB(0, 0, 0);
        c.back = RGB(255, 255, 255);
        return c;
    }
    if (m_itemResult & CDRF_NOTIFYSUBITEMDRAW) {
        // Each cell works on a copy of the row's answer. If the row sets red text and the handler
        // turns column 2 blue, column 3 starts from red again.
        NMLVCUSTOMDRAW cd = m_item;
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        cd.nmcd.dwDrawStage = CDDS_SUBITEM | CDDS_ITEMPREPAINT;
        cd.iSubItem = column;
        cd.nmcd.uItemState = selected ? 1u : 0u;
        const LRESULT r = SendNotify(Core(), &cd.nmcd.hdr);
        c.skip = (r & CDRF_SKIPDEFAULT) != 0;
        c.text = cd.clrText;
        c.back = cd.clrTextBk;
    }
    // CLR_DEFAULT is a marker and not a colour, so it is replaced before the delegate converts it;
    // this covers answers from the row and the cell stage.
    if (c.text == CLR_DEFAULT)
        c.text = RGB(0, 0, 0);
    if (c.back == CLR_DEFAULT)
        c.back = RGB(255, 255, 255);
    return c;
}

void ListViewWidget::paintEvent(QPaintEvent* e)
{
    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.rc = RECT{0, 0, viewport()->width(), viewport()->height()};
    m_prePaint = SendNotify(Core(), &cd.nmcd.hdr);
    m_item = NMLVCUSTOMDRAW{};
    // No row has this number, so colours from an earlier paint cannot match until drawRow stores a
    // new row. The base call comes last because it runs drawRow and the delegate.
    m_item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(-1);
    QTreeView::paintEvent(e);
}

void ListViewWidget::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* self = const_cast<ListViewWidget*>(this);
    if (m_prePaint & CDRF_NOTIFYITEMDRAW) {
        NMLVCUSTOMDRAW cd;
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index.row());
        cd.nmcd.rc = RECT{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
        cd.nmcd.uItemState = (option.state & QStyle::State_Selected) ? 1u : 0u;
        cd.clrText = RGB(0, 0, 0);
        cd.clrTextBk = RGB(255, 255, 255);
        m_itemResult = SendNotify(self->Core(), &cd.nmcd.hdr);
        // Stored before the base call, which paints the cells, because ColoursFor reads the row's
        // colours from it.
        m_item = cd;
        if (m_itemResult & CDRF_SKIPDEFAULT)
            return;
    }
    QTreeView::drawRow(painter, option, index);
}

void ListViewWidget::RemoveRows(int nFirst, int nCount)
{
    // Removing rows makes Qt change the selection and the current row; the flag keeps both signal
    // handlers from sending messages about that.
    m_bRemoving = true;
    m_model->removeRows(nFirst, nCount);
    m_bRemoving = false;
}

UINT ListViewWidget::SelectedState(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex()) ? LVIS_SELECTED : 0;
}

UINT ListViewWidget::ReportedFocus(int row) const
{
    // Uses the focus as OnCurrentRowChanged last recorded it, so a selection message does not
    // announce a focus move by itself.
    return m_reportedFocus.isValid() && m_reportedFocus.row() == row ? LVIS_FOCUSED : 0;
}

void ListViewWidget::SendItemChanged(int row, UINT oldState, UINT newState)
{
    // Equal states send nothing, for instance when an earlier handler has already undone the
    // selection of a row still waiting to be told.
    if (oldState == newState)
        return;
    NMLISTVIEW lv;
    lv.hdr.code = LVN_ITEMCHANGED;
    lv.iItem = row;
    lv.uNewState = newState;
    lv.uOldState = oldState;
    lv.uChanged = LVIF_STATE;
    SendNotify(Core(), &lv.hdr);
}

void ListViewWidget::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (m_bRemoving)
        return;
    // The row that lost the selection is told first, then the row that gained it; a handler
    // may change the list meanwhile, so each row's state is read as it is told.
    QPointer<ListViewWidget> self(this);
    // With the focus already recorded on row 5, moving the selection from row 2 to 5 tells row 2
    // selected to nothing, then row 5 focused to focused and selected. The row numbers are copied
    // out beforehand, and self is tested before each message because the previous one may have
    // destroyed the list.
    for (const int row : RowsOf(deselected)) {
        if (!self)
            return;
        SendItemChanged(row, LVIS_SELECTED | ReportedFocus(row), SelectedState(row) | ReportedFocus(row));
    }
    for (const int row : RowsOf(selected)) {
        if (!self)
            return;
        SendItemChanged(row, ReportedFocus(row), SelectedState(row) | ReportedFocus(row));
    }
}

void ListViewWidget::OnCurrentRowChanged(const QModelIndex& current)
{
    const int before = m_reportedFocus.isValid() ? m_reportedFocus.row() : -1;
    const int after = current.isValid() ? current.row() : -1;
    // Updated before any message and even during a removal, so that later selection messages carry
    // the right focus.
    m_reportedFocus = current.isValid() ? m_model->index(after, 0) : QModelIndex();
    if (m_bRemoving || before == after)
        return;
    QPointer<ListViewWidget> self(this);
    // The row losing the focus is told first, as with the selection. The row count is checked
    // because that row may no longer exist.
    if (before >= 0 && before < m_model->rowCount())
        SendItemChanged(before, SelectedState(before) | LVIS_FOCUSED, SelectedState(before));
    if (self && after >= 0)
        SendItemChanged(after, SelectedState(after), SelectedState(after) | LVIS_FOCUSED);
}

void ListViewWidget::SendActivate(UINT code, const QPoint& viewportPos)
{
    const QModelIndex index = indexAt(viewportPos);
    NMITEMACTIVATE ia;
    ia.hdr.code = code;
    // A click beside the rows is still reported, as row -1 and column 0.
    ia.iItem = index.isValid() ? index.row() : -1;
    const int column = columnAt(viewportPos.x());
    ia.iSubItem = index.isValid() && column >= 0 ? column : 0;
    // The viewport begins below the header, so the point is moved into the list's client
    // coordinates, which include it.
    const QPoint client = viewport()->mapTo(this, viewportPos);
    ia.ptAction = POINT{client.x(), client.y()};
    SendNotify(Core(), &ia.hdr);
}

void ListViewWidget::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<ListViewWidget> self(this);
    QTreeView::mouseReleaseEvent(e);
    if (!self || e->button() != Qt::LeftButton)
        return;
    // A double click gives NM_CLICK on the first release and NM_DBLCLK on the second press; the
    // flag swallows the second release and is cleared for the next click.
    if (m_skipRelease) {
        m_skipRelease = false;
        return;
    }
    SendActivate(NM_CLICK, e->position().toPoint());
}

void ListViewWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPointer<ListViewWidget> self(this);
    QTreeView::mouseDoubleClickEvent(e);
    if (!self || e->button() != Qt::LeftButton)
        return;
    // The release after a double click is not one more click.
    m_skipRelease = true;
    // Sent last, because the handler may destroy the list and nothing of it may be touched
    // afterwards.
    SendActivate(NM_DBLCLK, e->position().toPoint());
}

void ListViewWidget::keyboardSearch(const QString& search)
{
    // Typed characters find a row by the text of its first column, as on Windows, whichever
    // column the pointer last pressed.
    const QModelIndex current = currentIndex();
    // Qt searches in the current index's column. Moving within the same row leaves the selection
    // as it is and does not fire currentRowChanged, so the parent is told nothing.
    if (current.isValid() && current.column() != 0)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    QTreeView::keyboardSearch(search);
}

QWidget* CreateListViewWidget(QWidget* parent, DWORD dwStyle)
{
    return new ListViewWidget(parent, dwStyle);
}

void ApplyListViewStyle(QWidget* widget, DWORD dwStyle)
{
    // A widget of another kind is left unchanged.
    if (auto* l = dynamic_cast<ListViewWidget*>(widget))
        l->ApplyStyle(dwStyle);
}

} // namespace platform::detail
