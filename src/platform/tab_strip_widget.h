#pragma once
// Inside the layer: the widget of a tab control.

#include "platform/win_types.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class CImageList;

namespace platform::detail {

struct ImageListData;

class TabStripWidget : public QWidget {
public:
    explicit TabStripWidget(QWidget* parent);

    struct Item {
        QString text;
        int image = -1;
    };
    std::vector<Item> m_items;
    int m_current = -1;
    QSize m_itemSize{0, 0};
    CImageList* m_pImageList = nullptr;
    std::shared_ptr<ImageListData> m_images;

    QRect ItemRect(int i) const;
    int StripHeight() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int ItemWidth(int i) const;
    DWORD Style() const;
    // The style's size of a tab holding the item's text and image.
    QSize StyleSize(int i) const;
};

} // namespace platform::detail
