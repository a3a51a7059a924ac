#pragma once
// Inside the layer: the widget of a report-view list control.

#include "platform/notifications.h"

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

protected:
    void paintEvent(QPaintEvent* e) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    WindowCore* Core() const;
    void SendActivate(UINT code, const QPoint& viewportPos);

    QStandardItemModel* m_model;
    DWORD m_style;
    std::vector<int> m_formats;
    std::shared_ptr<ImageListData> m_smallImages;
    LRESULT m_prePaint = CDRF_DODEFAULT;
    mutable LRESULT m_itemResult = CDRF_DODEFAULT;
    mutable NMLVCUSTOMDRAW m_item{};
    bool m_skipRelease = false;
};

} // namespace platform::detail
