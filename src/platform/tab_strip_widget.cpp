#include "platform/tab_strip_widget.h"

#include "platform/control_factory.h"
#include "platform/image_list_data.h"
#include "platform/notifications.h"
#include "platform/window_core.h"
#include "platform/window_styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>

namespace platform::detail {
namespace {
constexpr int kPadX = 6;
constexpr int kPadY = 3;
constexpr int kFirstX = 2;
} // namespace

TabStripWidget::TabStripWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

DWORD TabStripWidget::Style() const
{
    // Read at every use, so ModifyStyle(0, TCS_FIXEDWIDTH) takes effect.
    const WindowCore* core = WindowCore::Of(this);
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
    return QSize(std::max(contents.width(), styled.width()), contents.height());
}

int TabStripWidget::StripHeight() const
{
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
    return QRect(x, 2, ItemWidth(i), StripHeight() - 2);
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
        opt.position = n == 1 ? QStyleOptionTab::OnlyOneTab
                       : i == 0 ? QStyleOptionTab::Beginning
                       : i == n - 1 ? QStyleOptionTab::End
                                    : QStyleOptionTab::Middle;
        opt.selectedPosition = m_current == i - 1   ? QStyleOptionTab::PreviousIsSelected
                               : m_current == i + 1 ? QStyleOptionTab::NextIsSelected
                                                    : QStyleOptionTab::NotAdjacent;
        if (i == m_current)
            opt.state |= QStyle::State_Selected;
        else
            opt.state &= ~QStyle::State_Selected;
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
        int x = r.left() + std::max(0, (r.width() - textWidth - iconWidth) / 2);
        if (px) {
            p.drawPixmap(x, r.top() + (r.height() - px->height()) / 2, *px);
            x += iconWidth;
        }
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(x, r.top(), r.right() - x + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   it.text);
    };
    for (int i = 0; i < n; ++i)
        if (i != m_current)
            draw(i);
    if (m_current >= 0 && m_current < n) {
        draw(m_current);
        const QRect sel = ItemRect(m_current);
        p.setPen(palette().color(QPalette::Window));
        p.drawLine(sel.left() + 1, pane.top(), sel.right() - 1, pane.top());
    }
}

void TabStripWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (!ItemRect(i).contains(pos))
            continue;
        setFocus(Qt::MouseFocusReason);
        if (i == m_current)
            return;
        WindowCore* core = WindowCore::Of(this);
        NMHDR changing;
        changing.code = TCN_SELCHANGING;
        if (SendNotify(core, &changing) != 0)
            return;
        m_current = i;
        update();
        NMHDR change;
        change.code = TCN_SELCHANGE;
        SendNotify(core, &change);
        return;
    }
}

QWidget* CreateTabStripWidget(QWidget* parent, DWORD)
{
    return new TabStripWidget(parent);
}

} // namespace platform::detail
