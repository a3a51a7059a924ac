/*
 * Gives Qt buttons, labels and text edits the behaviour that their Windows style bits ask for.
 * Each widget receives its style at construction, where fixed settings are applied and the bits
 * needed later are kept. The push button rebuilds its face from a stored caption and image when
 * one of them or, for some styles, the size changes. Radio buttons clear one another by walking
 * the window cores of their parent's children, so a button without a core takes no part in a
 * group.
 */
#include "platform/control_widgets.h"

#include "platform/window_core.h"
#include "platform/window_styles.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextCursor>

namespace platform::detail {

// Fills each paragraph word by word and starts a new line when the next word would pass the width.
// Line breaks in the text stay, and an empty paragraph yields an empty line.
QString WrapWords(const QString& text, const QFontMetrics& fm, int width)
{
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // At a width of ten equal characters, "one two three" breaks after "two": 7 fit, 13 do
            // not. The test for an empty line keeps a word that is too wide from leaving an empty
            // line before it.
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                out << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

PushButtonWidget::PushButtonWidget(QWidget* parent, DWORD dwStyle) : QPushButton(parent), m_style(dwStyle)
{
    setAutoDefault(false);
    setDefault((dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

void PushButtonWidget::SetCaption(const QString& caption)
{
    m_caption = caption;
    Refresh();
}

void PushButtonWidget::SetImage(const QImage& image)
{
    m_image = image;
    Refresh();
}

void PushButtonWidget::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    // Word wrapping and the picture's scale depend on the size; other faces stay as they are.
    if (m_style & (BS_MULTILINE | BS_BITMAP))
        Refresh();
}

QSize PushButtonWidget::FaceArea() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this).size();
}

void PushButtonWidget::Refresh()
{
    if (m_style & BS_BITMAP) {
        // A bitmap button shows its picture only.
        setText(QString());
        setIcon(m_image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(m_image)));
        // A face larger than the button is shown whole, made smaller; Windows would cut it.
        const QSize area = FaceArea();
        const bool bFits = m_image.width() <= area.width() && m_image.height() <= area.height();
        // A picture of 200 by 100 on a face of 100 by 80 becomes 100 by 50. With an empty face
        // area the picture keeps its own size, since scaling would leave nothing of it.
        setIconSize(bFits || area.isEmpty() ? m_image.size() : m_image.size().scaled(area, Qt::KeepAspectRatio));
        return;
    }
    QString caption = m_caption;
    caption.remove(QLatin1Char('\r'));
    if (m_style & BS_MULTILINE)
        caption = WrapWords(caption, fontMetrics(), std::max(1, width() - 8));
    else
        caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    setText(caption);
}

CheckBoxWidget::CheckBoxWidget(QWidget* parent, DWORD dwStyle)
    : QCheckBox(parent), m_auto((dwStyle & BS_TYPEMASK) == BS_AUTOCHECKBOX)
{
}

void CheckBoxWidget::nextCheckState()
{
    // Without the automatic style a click leaves the state alone but is still signalled, so the
    // program has to set the state itself.
    if (m_auto)
        QCheckBox::nextCheckState();
}

RadioWidget::RadioWidget(QWidget* parent, DWORD dwStyle)
    : QRadioButton(parent), m_auto((dwStyle & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
{
    // Qt would otherwise clear the other radio buttons of the same parent without regard to the
    // WS_GROUP limits applied in nextCheckState.
    setAutoExclusive(false);
}

void RadioWidget::nextCheckState()
{
    if (!m_auto)
        return;
    setChecked(true);
    // The other automatic radio buttons of the group: from the last WS_GROUP control at or
    // before this one to the next WS_GROUP control.
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    std::vector<WindowCore*> siblings;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            if (WindowCore* c = WindowCore::Of(w))
                siblings.push_back(c);
    WindowCore* self = WindowCore::Of(this);
    auto it = std::find(siblings.begin(), siblings.end(), self);
    if (it == siblings.end())
        return;
    auto first = it;
    // With WS_GROUP on siblings 0 and 3, a click on sibling 2 walks back to 0, clears automatic
    // radio buttons among 0 and 1, and stops at 3. If no sibling up to this one has the style, the
    // group starts at the first.
    while (first != siblings.begin() && !((*first)->Style() & WS_GROUP))
        --first;
    for (auto c = first; c != siblings.end(); ++c) {
        if (c != first && ((*c)->Style() & WS_GROUP))
            break;
        auto* r = dynamic_cast<RadioWidget*>((*c)->Widget());
        if (r && r != this && r->m_auto)
            r->setChecked(false);
    }
}

StaticWidget::StaticWidget(QWidget* parent, DWORD dwStyle) : QLabel(parent), m_style(dwStyle)
{
    const DWORD type = dwStyle & SS_TYPEMASK;
    Qt::Alignment h = Qt::AlignLeft;
    if (type == SS_CENTER)
        h = Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        h = Qt::AlignRight;
    const Qt::Alignment v = (dwStyle & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    setAlignment(h | v);
    setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    // Keeps Qt from reading a text that looks like markup as rich text.
    setTextFormat(Qt::PlainText);
    switch (type) {
    case SS_ETCHEDHORZ: setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case SS_ETCHEDVERT: setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case SS_ETCHEDFRAME: setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    case SS_BLACKFRAME: setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case SS_BITMAP:
        setAlignment((dwStyle & SS_CENTERIMAGE) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
        // Opaque, so a new picture repaints only the static.
        setAutoFillBackground(true);
        break;
    default: break;
    }
    // Comes last, so the sunken style overrides a frame chosen by type.
    if (dwStyle & SS_SUNKEN)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

bool StaticWidget::IsBitmap() const
{
    return (m_style & SS_TYPEMASK) == SS_BITMAP;
}

bool StaticWidget::SetImage(const QImage& image)
{
    if (image == m_image && !(image.isNull() != m_image.isNull()))
        return false;
    m_image = image;
    if (image.isNull()) {
        clear();
        return true;
    }
    setPixmap(QPixmap::fromImage(image));
    // With SS_REALSIZECONTROL the control keeps its size and the picture is stretched to it; with
    // SS_CENTERIMAGE alone both keep their sizes.
    if (!(m_style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)))
        resize(image.size());
    else if (m_style & SS_REALSIZECONTROL)
        setScaledContents(true);
    return true;
}

MultiLineEdit::MultiLineEdit(QWidget* parent, DWORD dwStyle) : QTextEdit(parent), m_style(dwStyle)
{
    setAcceptRichText(false);
    setLineWrapMode((dwStyle & ES_AUTOHSCROLL) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy((dwStyle & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((dwStyle & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setReadOnly((dwStyle & ES_READONLY) != 0);
    setFrameStyle((dwStyle & WS_BORDER) ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    // Tab moves on to the next control instead of entering a tab character.
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
}

void MultiLineEdit::SetCrLfText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A CR on its own is dropped, so "a\r\nb\rc" becomes two lines, "a" and "bc".
    t.remove(QLatin1Char('\r'));
    setPlainText(t);
    // Alignment belongs to the text blocks, which setPlainText has just replaced.
    AlignLines();
}

QString MultiLineEdit::CrLfText() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void MultiLineEdit::AlignLines()
{
    const DWORD align = m_style & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT)
        return;
    const Qt::Alignment a = align == ES_CENTER ? Qt::AlignHCenter : Qt::AlignRight;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat fmt;
    fmt.setAlignment(a);
    cursor.mergeBlockFormat(fmt);
}

} // namespace platform::detail
