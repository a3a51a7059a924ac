// The caption-fit check of the testing seam: each caption measured with its control's font
// where the control draws it.

#include "platform/control_widgets.h"
#include "platform/qt_text.h"
#include "platform/test_seam.h"
#include "platform/window_core.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <climits>

namespace platform::test {
namespace {

using platform::detail::PushButtonWidget;
using platform::detail::StaticWidget;
using platform::detail::WindowCore;

// The size of text laid out as the control lays it out, wrapped to width when it wraps: its
// widest line, and its lines at the font's height each (as dialog units count a line).
QSize TextSize(const QFontMetrics& fm, const QString& text, int width, bool bWrap)
{
    const QRect br = bWrap ? fm.boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 2), Qt::TextWordWrap, text)
                           : fm.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), 0, text);
    const int nLines = std::max(1, qRound(static_cast<double>(br.height()) / fm.lineSpacing()));
    return QSize(br.width(), nLines * fm.height());
}

// The caption of w and where it is drawn; false when w shows no caption (bitmaps, edits,
// lists).
bool CaptionArea(QWidget* w, QString& text, QSize& needed, QSize& area)
{
    const QFontMetrics fm(w->font());
    if (auto* s = dynamic_cast<StaticWidget*>(w)) {
        if (s->IsBitmap() || s->text().isEmpty())
            return false;
        text = s->text();
        area = s->contentsRect().size();
        needed = TextSize(fm, text, area.width(), s->wordWrap());
        return true;
    }
    if (auto* b = dynamic_cast<PushButtonWidget*>(w)) {
        // The shown text, broken into lines already for a multi-line button.
        text = b->text();
        if (text.isEmpty())
            return false;
        area = b->FaceArea();
        needed = TextSize(fm, text, area.width(), false);
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w);
        b && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        text = b->text();
        if (text.isEmpty())
            return false;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        const QStyle::SubElement e
            = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        area = b->style()->subElementRect(e, &opt, b).size();
        needed = TextSize(fm, text, area.width(), false);
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        text = g->title();
        if (text.isEmpty())
            return false;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = text;
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // The style places the label from its text alone; it must end inside the frame.
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        area = QSize(g->width() - label.left(), label.height());
        needed = QSize(label.width(), label.height());
        return true;
    }
    return false;
}

// Every shown caption below parent, with where it is drawn.
template <class Visit>
void ForEachCaption(QWidget* parent, QWidget* top, const Visit& visit)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(top))
            continue;
        QString text;
        QSize needed;
        QSize area;
        if (CaptionArea(w, text, needed, area))
            visit(w, text, needed, area);
        ForEachCaption(w, top, visit);
    }
}

} // namespace

std::vector<CutCaption> CutCaptions(CWnd& wnd)
{
    std::vector<CutCaption> out;
    if (WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd)) {
        ForEachCaption(core->Widget(), core->Widget(), [&](QWidget* w, const QString& text, QSize needed, QSize area) {
            if (needed.width() <= area.width() && needed.height() <= area.height())
                return;
            const WindowCore* control = WindowCore::Of(w);
            out.push_back(CutCaption{control ? control->Id() : 0, platform::detail::FromQ(text), needed.width(),
                                     needed.height(), area.width(), area.height()});
        });
    }
    return out;
}

std::vector<CString> ShownCaptions(CWnd& wnd)
{
    std::vector<CString> out;
    if (WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd)) {
        ForEachCaption(core->Widget(), core->Widget(), [&](QWidget*, const QString& text, QSize, QSize) {
            out.push_back(platform::detail::FromQ(text));
        });
    }
    return out;
}

std::string Describe(const CutCaption& cut)
{
    return "control " + std::to_string(cut.nID) + " \"" + std::string(cut.strText.GetString()) + "\" needs "
           + std::to_string(cut.cxNeeded) + " x " + std::to_string(cut.cyNeeded) + " pixels, has "
           + std::to_string(cut.cx) + " x " + std::to_string(cut.cy);
}

} // namespace platform::test
