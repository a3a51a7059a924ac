/*
 * Builds the Qt widget for one control of a dialog template and gives it a window core.
 * CreateControl picks the widget by control class, with helpers for buttons, statics and edits,
 * and then does the work common to them: it attaches the core, connects the click, and sets focus,
 * geometry, enabled state and visibility. The core has to exist before the click is connected,
 * because the handler sends its command through it.
 */
#include "platform/control_factory.h"

#include "platform/bitmap.h"
#include "platform/control_widgets.h"
#include "platform/image_store.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

#include <cstdlib>

namespace platform::detail {
namespace {

QWidget* MakeButton(const DialogControl& c, QWidget* parent, DWORD style, WindowKind& kind)
{
    kind = WindowKind::Button;
    const QString text = ToQ(c.text.c_str());
    switch (style & BS_TYPEMASK) {
    case BS_GROUPBOX: {
        auto* g = new QGroupBox(text, parent);
        // CreateControl later sets a tab or click policy on widgets that accept focus, so this
        // keeps a group box out of the tab order whatever its style.
        g->setFocusPolicy(Qt::NoFocus);
        return g;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: {
        auto* b = new CheckBoxWidget(parent, style);
        b->setText(text);
        return b;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* b = new RadioWidget(parent, style);
        b->setText(text);
        return b;
    }
    // The types not named above, the default push button among them, share this widget, which
    // reads the rest from the style.
    default: {
        auto* b = new PushButtonWidget(parent, style);
        b->SetCaption(text);
        return b;
    }
    }
}

QWidget* MakeStatic(const DialogControl& c, QWidget* parent, DWORD style)
{
    auto* s = new StaticWidget(parent, style);
    if (s->IsBitmap()) {
        // "#387" names the bitmap resource shown from the start.
        if (c.text.size() > 1 && c.text[0] == '#')
            s->SetImage(LoadResourceImage(static_cast<UINT>(std::strtoul(c.text.c_str() + 1, nullptr, 10))));
    } else {
        QString text = ToQ(c.text.c_str());
        // Qt breaks lines at a single LF, so the CR of a pair would be left over in the label.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s->setText(text);
    }
    s->setFocusPolicy(Qt::NoFocus);
    return s;
}

QWidget* MakeEdit(const DialogControl& c, QWidget* parent, DWORD style)
{
    QWidget* w = nullptr;
    if (style & ES_MULTILINE) {
        auto* e = new MultiLineEdit(parent, style);
        e->SetCrLfText(ToQ(c.text.c_str()));
        w = e;
    } else {
        auto* e = new QLineEdit(ToQ(c.text.c_str()), parent);
        e->setFrame((style & WS_BORDER) != 0 || (c.exStyle & WS_EX_CLIENTEDGE) != 0);
        e->setReadOnly((style & ES_READONLY) != 0);
        if (style & ES_PASSWORD)
            e->setEchoMode(QLineEdit::Password);
        // Both bits set match neither case below and give left alignment.
        const DWORD align = style & (ES_CENTER | ES_RIGHT);
        e->setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                         : align == ES_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft)
                        | Qt::AlignVCenter);
        // Qt puts the cursor behind the initial text; at 0 a long text shows its beginning.
        e->setCursorPosition(0);
        w = e;
    }
    if (style & ES_READONLY) {
        // Read-only edits have the dialog's colour, as on Windows.
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        w->setPalette(pal);
    }
    return w;
}

} // namespace

QWidget* CreateControl(const DialogControl& c, QWidget* parent, const QRect& pixels)
{
    const DWORD style = c.EffectiveStyle();
    WindowKind kind = WindowKind::Generic;
    QWidget* w = nullptr;
    QRect geometry = pixels;
    switch (c.cls) {
    case ControlClass::Button: w = MakeButton(c, parent, style, kind); break;
    case ControlClass::Static:
        kind = WindowKind::Static;
        w = MakeStatic(c, parent, style);
        break;
    case ControlClass::Edit:
        kind = WindowKind::Edit;
        w = MakeEdit(c, parent, style);
        break;
    case ControlClass::ListBox: {
        kind = WindowKind::ListBox;
        auto* l = new QListWidget(parent);
        l->setSortingEnabled(false);
        l->setUniformItemSizes(true);
        w = l;
        break;
    }
    case ControlClass::ComboBox: {
        kind = WindowKind::ComboBox;
        auto* cb = new QComboBox(parent);
        const DWORD type = style & 0x3;
        cb->setEditable(type != CBS_DROPDOWNLIST);
        // Without this, Enter in an editable box would add the typed text to the list.
        cb->setInsertPolicy(QComboBox::NoInsert);
        // The template's height is that of the dropped list; the box has its font's height.
        geometry.setHeight(cb->sizeHint().height());
        // One row less than the template's height holds, but at least 1: a height of 100 with a
        // font height of 16 gives 6 - 1 = 5 rows.
        cb->setMaxVisibleItems(std::max(1, pixels.height() / std::max(1, cb->fontMetrics().height()) - 1));
        w = cb;
        break;
    }
    case ControlClass::ListView:
        kind = WindowKind::ListView;
        w = CreateListViewWidget(parent, style);
        break;
    case ControlClass::TabControl:
        kind = WindowKind::TabControl;
        w = CreateTabStripWidget(parent, style);
        break;
    case ControlClass::ProgressBar: {
        kind = WindowKind::Progress;
        auto* p = new QProgressBar(parent);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        w = p;
        break;
    }
    }

    auto* core = new WindowCore(w, kind, c.id, style);
    // The core keeps the template's text as it was given, while a label's copy has had its line
    // ends converted.
    if (kind == WindowKind::Button || kind == WindowKind::Static)
        core->m_strText = CString(c.text);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // The guarded pointer turns null if the core is deleted before the button, and a later
        // click then sends nothing.
        QPointer<WindowCore> guard(core);
        QObject::connect(b, &QAbstractButton::clicked, b, [guard] {
            if (guard)
                SendCommand(guard, BN_CLICKED);
        });
    }

    if (w->focusPolicy() != Qt::NoFocus && kind != WindowKind::Static)
        w->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // An editable combo box takes its typing in an inner line edit, which must follow the same tab
    // rule.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->setFocusPolicy(w->focusPolicy());
    w->setGeometry(geometry);
    // The geometry set just above replaces the size that SetImage gave a bitmap static, so the
    // static is fitted to its picture again.
    if (auto* s = dynamic_cast<StaticWidget*>(w);
        s && s->IsBitmap() && !s->pixmap().isNull() && !(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)))
        s->resize(s->pixmap().size());
    w->setEnabled(!(style & WS_DISABLED));
    w->setVisible((style & WS_VISIBLE) != 0);
    return w;
}

} // namespace platform::detail
