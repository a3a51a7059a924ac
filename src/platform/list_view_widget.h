#pragma once
// Inside the layer: the widget of a report-view list control.

#include "platform/notifications.h"

#include <QItemSelection>
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>
#include <vector>

class CImageList;

namespace platform::detail {

struct ImageListData;
class WindowCore;

class ListViewWidget : public QTreeView {
public:
    ListViewWidget(QWidget* parent, DWORD dwStyle);
    ~ListViewWidget() override;

    QStandardItemModel* Model() const { return m_model; }
    int RowHeight() const;
    void ApplyStyle(DWORD dwStyle);

    // Columns the program inserted (the model keeps one hidden column while there are none).
    int ColumnCount() const { return static_cast<int>(m_formats.size()); }
    int InsertColumn(int nCol, const QString& heading, int fmt, int width);
    int Format(int nCol) const { return m_formats.at(static_cast<std::size_t>(nCol)); }
    void SetFormat(int nCol, int fmt);

    DWORD m_dwExStyle = 0;
    CImageList* m_imageLists[3] = {nullptr, nullptr, nullptr};
    void SetSmallImages(std::shared_ptr<ImageListData> data);

    // Colours of the cell being painted, from custom draw.
    struct CellColours {
        COLORREF text;
        COLORREF back;
        bool skip = false;
    };
    CellColours ColoursFor(int row, int column, bool selected);
    bool ShowsSelection() const;
    bool FullRowSelect() const;

    // Rows removed without LVN_ITEMCHANGED for the selection they take with them, as the
    // platform's list deletes its items.
    void RemoveRows(int nFirst, int nCount);

protected:
    void paintEvent(QPaintEvent* e) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyboardSearch(const QString& search) override;

private:
    WindowCore* Core() const;
    void SendActivate(UINT code, const QPoint& viewportPos);
    // LVN_ITEMCHANGED for every row whose selected or focused state changed, by a click, a key,
    // a drag or the program alike.
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnCurrentRowChanged(const QModelIndex& current);
    UINT SelectedState(int row) const;
    UINT ReportedFocus(int row) const;
    void SendItemChanged(int row, UINT oldState, UINT newState);

    QStandardItemModel* m_model;
    DWORD m_style;
    std::vector<int> m_formats;
    std::shared_ptr<ImageListData> m_smallImages;
    LRESULT m_prePaint = CDRF_DODEFAULT;
    mutable LRESULT m_itemResult = CDRF_DODEFAULT;
    mutable NMLVCUSTOMDRAW m_item{};
    bool m_skipRelease = false;
    bool m_bRemoving = false;
    // The row last reported focused; it follows inserted and removed rows.
    QPersistentModelIndex m_reportedFocus;
};

} // namespace platform::detail
