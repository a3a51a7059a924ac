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

    // The first tab in view: tabs that do not fit scroll along the strip.
    int m_first = 0;

    // Where item i lies now, scrolled; it may reach past the part of the strip in view.
    QRect ItemRect(int i) const;
    int StripHeight() const;
    // The scroll buttons at the strip's right end, shown while the tabs do not fit; empty
    // while they fit.
    QRect ScrollButtonRect(bool bForward) const;
    // The part of the strip where tabs are seen.
    int VisibleWidth() const;
    // Scrolls so that item i is wholly in view, as far as it fits.
    void EnsureVisible(int i);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool Overflows() const;
    // The operator's choice of item i: asked of the parent, then notified.
    void Choose(int i);
    int ItemWidth(int i) const;
    DWORD Style() const;
    // The style's size of a tab holding the item's text and image.
    QSize StyleSize(int i) const;
};

} // namespace platform::detail
