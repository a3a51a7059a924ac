/*
 * Lays out, paints and scrolls a row of tabs above a framed area, and turns clicks and arrow keys
 * into a selection. No rectangle is stored: painting and hit testing both ask ItemRect, which adds
 * up the tab widths from the items, the font, the images and the window style, so the two agree.
 * Scrolling is by whole tabs, through m_first, which the scroll buttons and EnsureVisible change.
 * A click on a tab or an arrow key ends in Choose, which asks the parent before it changes
 * m_current and notifies it afterwards.
 */
#include "platform/tab_strip_widget.h"

#include "platform/control_factory.h"
#include "platform/image_list_data.h"
#include "platform/notifications.h"
#include "platform/window_core.h"
#include "platform/window_styles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>

#include <algorithm>

namespace platform::detail {
namespace {
// Pixels between a tab's contents and its edges, counted on both sides: a text 40 wide without an
// image gives contents 52 wide.
constexpr int kPadX = 6;
constexpr int kPadY = 3;
constexpr int kFirstX = 2;
// A scroll button, wide enough for a finger on the panel.
constexpr int kScrollButtonWidth = 28;
} // namespace

TabStripWidget::TabStripWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

DWORD TabStripWidget::Style() const
{
    // Read at every use, so ModifyStyle(0, TCS_FIXEDWIDTH) takes effect.
    const WindowCore* core = WindowCore::Of(this);
    // Without a core no style bit is set, so ItemWidth falls back to measured widths.
    return core ? core->Style() : 0;
}

QSize TabStripWidget::StyleSize(int i) const
{
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    int textWidth = 0;
    bool icon = false;
    if (i >= 0 && i < static_cast<int>(m_items.size())) {
        const Item& it = m_items[static_cast<std::size_t>(i)];
        opt.text = it.text;
        textWidth = fontMetrics().horizontalAdvance(it.text);
        icon = m_images && m_images->Image(it.image);
    }
    const int iconWidth = icon ? m_images->size.width() + 4 : 0;
    const int iconHeight = m_images ? m_images->size.height() : 0;
    const QSize contents(textWidth + iconWidth + 2 * kPadX, std::max(fontMetrics().height(), iconHeight) + 2 * kPadY);
    const QSize styled = style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, contents, this);
    // The style may widen a tab but never narrow it below its contents.
    return QSize(std::max(contents.width(), styled.width()), contents.height());
}

int TabStripWidget::StripHeight() const
{
    // The 2 extra pixels are the gap above the tabs that ItemRect takes off again: a set height of
    // 20 gives a strip of 22 and tabs of 20.
    if (m_itemSize.height() > 0)
        return m_itemSize.height() + 2;
    const int icon = m_images ? m_images->size.height() : 0;
    return std::max(fontMetrics().height(), icon) + 2 * kPadY + 2;
}

int TabStripWidget::ItemWidth(int i) const
{
    if ((Style() & TCS_FIXEDWIDTH) && m_itemSize.width() > 0)
        return m_itemSize.width();
    return StyleSize(i).width();
}

QRect TabStripWidget::ItemRect(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_items.size()))
        return QRect();
    int x = kFirstX;
    for (int k = 0; k < i; ++k)
        x += ItemWidth(k);
    // Widths 50, 60 and 70 with m_first 1 put item 2 at 2 + 50 + 60 - 50 = 62 and item 0 at -48,
    // out of view. The size check keeps an m_first left over from a longer list from subtracting
    // tabs that are gone.
    for (int k = 0; k < m_first && k < static_cast<int>(m_items.size()); ++k)
        x -= ItemWidth(k);
    return QRect(x, 2, ItemWidth(i), StripHeight() - 2);
}

bool TabStripWidget::Overflows() const
{
    int right = kFirstX;
    for (int k = 0; k < static_cast<int>(m_items.size()); ++k)
        right += ItemWidth(k);
    // The sum ignores m_first, so scrolling cannot make the buttons appear or vanish.
    return right > width();
}

QRect TabStripWidget::ScrollButtonRect(bool bForward) const
{
    if (!Overflows())
        return QRect();
    const int x = width() - (bForward ? 1 : 2) * kScrollButtonWidth;
    return QRect(x, 2, kScrollButtonWidth, StripHeight() - 4);
}

int TabStripWidget::VisibleWidth() const
{
    // In a width of 200 the buttons start at 144 and 172, and tabs are seen up to 142.
    return Overflows() ? width() - 2 * kScrollButtonWidth - 2 : width();
}

void TabStripWidget::EnsureVisible(int i)
{
    const int n = static_cast<int>(m_items.size());
    if (!Overflows()) {
        m_first = 0;
        return;
    }
    // m_first may be stale after items were removed. The inner max keeps the upper bound from
    // dropping below 0 for an empty list, which std::clamp does not allow.
    m_first = std::clamp(m_first, 0, std::max(0, n - 1));
    if (i < 0 || i >= n)
        return;
    if (i < m_first)
        m_first = i;
    // QRect::right() is the last pixel inside, hence >=. The loop stops at i at the latest, so a
    // tab wider than the view shows from its left edge.
    while (m_first < i && ItemRect(i).right() >= VisibleWidth())
        ++m_first;
}

void TabStripWidget::resizeEvent(QResizeEvent*)
{
    // A wider strip may fit all tabs, which resets the scroll; a narrower one may have pushed the
    // selected tab out of view.
    EnsureVisible(m_current);
}

void TabStripWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The framed area below the strip, open under the selected tab.
    const QRect pane(0, StripHeight() - 1, width() - 1, height() - StripHeight());
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(pane);

    const int n = static_cast<int>(m_items.size());
    auto draw = [&](int i) {
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.rect = ItemRect(i);
        opt.text = m_items[static_cast<std::size_t>(i)].text;
        opt.shape = QTabBar::RoundedNorth;
        opt.position = n == 1       ? QStyleOptionTab::OnlyOneTab
                       : i == 0     ? QStyleOptionTab::Beginning
                       : i == n - 1 ? QStyleOptionTab::End
                                    : QStyleOptionTab::Middle;
        opt.selectedPosition = m_current == i - 1   ? QStyleOptionTab::PreviousIsSelected
                               : m_current == i + 1 ? QStyleOptionTab::NextIsSelected
                                                    : QStyleOptionTab::NotAdjacent;
        if (i == m_current)
            opt.state |= QStyle::State_Selected;
        else
            opt.state &= ~QStyle::State_Selected;
        // initFrom copies the widget's focus into the option, so without this every tab would be
        // drawn as focused.
        if (!(i == m_current && hasFocus()))
            opt.state &= ~QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, this);
        // Image and text centred in the tab, as the Windows tab control lays them out.
        const Item& it = m_items[static_cast<std::size_t>(i)];
        const QPixmap* px = m_images ? m_images->Image(it.image) : nullptr;
        const int textWidth = fontMetrics().horizontalAdvance(it.text);
        const int iconWidth = px ? px->width() + 4 : 0;
        QRect r = opt.rect.adjusted(2, 2, -2, -1);
        if (i != m_current)
            r.translate(0, 1);
        // A text too wide for its tab starts at the left edge instead of running out on both
        // sides.
        int x = r.left() + std::max(0, (r.width() - textWidth - iconWidth) / 2);
        if (px) {
            p.drawPixmap(x, r.top() + (r.height() - px->height()) / 2, *px);
            x += iconWidth;
        }
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(x, r.top(), r.right() - x + 1, r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it.text);
    };
    // The clip keeps half-scrolled tabs off the scroll buttons; it is lifted before those are
    // drawn.
    p.save();
    p.setClipRect(QRect(0, 0, VisibleWidth(), height()));
    // The selected tab comes last so that it lies over its neighbours, and the line after it wipes
    // out the frame's top edge beneath it.
    for (int i = 0; i < n; ++i)
        if (i != m_current)
            draw(i);
    if (m_current >= 0 && m_current < n) {
        draw(m_current);
        const QRect sel = ItemRect(m_current);
        p.setPen(palette().color(QPalette::Window));
        p.drawLine(sel.left() + 1, pane.top(), sel.right() - 1, pane.top());
    }
    p.restore();
    // The scroll buttons of a strip whose tabs do not fit, as the Windows tab control shows.
    for (const bool bForward : {false, true}) {
        const QRect r = ScrollButtonRect(bForward);
        if (r.isEmpty())
            continue;
        QStyleOption opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
        opt.rect = r.adjusted(6, 6, -6, -6);
        style()->drawPrimitive(bForward ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft, &opt, &p,
                               this);
    }
}

void TabStripWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    // The buttons are tested before the tabs, because the rectangle of a tab that is cut off can
    // reach under them.
    for (const bool bForward : {false, true}) {
        if (!ScrollButtonRect(bForward).contains(pos))
            continue;
        const int n = static_cast<int>(m_items.size());
        if (!bForward && m_first > 0)
            --m_first;
        else if (bForward && n > 0 && ItemRect(n - 1).right() >= VisibleWidth())
            ++m_first;
        update();
        return;
    }
    if (pos.x() >= VisibleWidth())
        return;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (!ItemRect(i).contains(pos))
            continue;
        // The focus moves even if the parent then refuses the change. The loop is left right after
        // Choose, whose handlers may alter m_items.
        setFocus(Qt::MouseFocusReason);
        Choose(i);
        return;
    }
}

void TabStripWidget::keyPressEvent(QKeyEvent* e)
{
    // The arrow keys move the selection along the strip, as on the Windows tab control.
    const int step = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
    // With nothing selected m_current is -1: Right gives 0, while Left gives -2 and goes to the
    // base class, as does a step past either end.
    const int next = m_current + step;
    if (step == 0 || next < 0 || next >= static_cast<int>(m_items.size())) {
        QWidget::keyPressEvent(e);
        return;
    }
    Choose(next);
}

void TabStripWidget::Choose(int i)
{
    // Choosing the selected tab again sends no notification; it only scrolls the tab back into
    // view.
    if (i == m_current) {
        EnsureVisible(i);
        update();
        return;
    }
    WindowCore* core = WindowCore::Of(this);
    NMHDR changing;
    changing.code = TCN_SELCHANGING;
    if (SendNotify(core, &changing) != 0)
        return;
    // Set between the two notifications: the parent sees the old selection while it is asked and
    // the new one when it is told.
    m_current = i;
    EnsureVisible(i);
    update();
    NMHDR change;
    change.code = TCN_SELCHANGE;
    SendNotify(core, &change);
}

QWidget* CreateTabStripWidget(QWidget* parent, DWORD)
{
    return new TabStripWidget(parent);
}

} // namespace platform::detail
