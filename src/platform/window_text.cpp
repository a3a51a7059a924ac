/*
 * Maps the caption and style of a window onto whichever Qt widget stands for it, chosen by the
 * kind of the core. Where the user can edit the text, the widget holds the only current copy and
 * is read back. For most other kinds the core's m_strText keeps the text as the caller gave it.
 */
#include "platform/window_text.h"

#include "platform/control_factory.h"
#include "platform/control_widgets.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"
#include "platform/window_styles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace platform::detail {

void SetWindowTextOf(WindowCore* core, const CString& text)
{
    QWidget* w = core->Widget();
    const QString q = ToQ(text);
    switch (core->Kind()) {
    case WindowKind::Dialog:
    case WindowKind::Generic:
        if (core->IsTopLevel())
            w->setWindowTitle(q);
        break;
    case WindowKind::Button:
        if (auto* b = dynamic_cast<PushButtonWidget*>(w))
            b->SetCaption(q);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(q);
        else if (auto* a = qobject_cast<QAbstractButton*>(w))
            a->setText(q);
        break;
    case WindowKind::Static:
        if (auto* s = dynamic_cast<StaticWidget*>(w); s && !s->IsBitmap()) {
            QString t = q;
            // Only the displayed copy loses its carriage returns; m_strText below keeps them, so
            // GetWindowTextOf returns what was set.
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            s->setText(t);
        }
        break;
    case WindowKind::Edit:
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(q);
            // setText leaves the cursor at the end, which would scroll a long text to its tail.
            e->setCursorPosition(0);
        } else if (auto* m = dynamic_cast<MultiLineEdit*>(w)) {
            m->SetCrLfText(q);
        }
        // Returns without storing m_strText, which would go stale as soon as the user types.
        return;
    case WindowKind::ComboBox:
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
            c->setEditText(q);
        return;
    default: break;
    }
    core->m_strText = text;
}

CString GetWindowTextOf(WindowCore* core)
{
    QWidget* w = core->Widget();
    switch (core->Kind()) {
    case WindowKind::Dialog:
    // A child window shows no title, so its text exists only in m_strText.
    case WindowKind::Generic: return core->IsTopLevel() ? FromQ(w->windowTitle()) : core->m_strText;
    case WindowKind::Edit:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return FromQ(e->text());
        if (auto* m = dynamic_cast<MultiLineEdit*>(w))
            return FromQ(m->CrLfText());
        return CString();
    case WindowKind::ComboBox:
        if (auto* c = qobject_cast<QComboBox*>(w))
            return FromQ(c->currentText());
        return CString();
    case WindowKind::ListBox: return CString();
    default: return core->m_strText;
    }
}

// Expects the core to hold the new style already, with dwOld the one before. Only bits that differ
// touch the widget: 0x10000000 to 0x18000000 differs in WS_DISABLED, so the widget is disabled and
// its visibility left alone.
void ApplyStyle(WindowCore* core, DWORD dwOld)
{
    QWidget* w = core->Widget();
    const DWORD now = core->Style();
    if ((now ^ dwOld) & WS_VISIBLE)
        w->setVisible((now & WS_VISIBLE) != 0);
    if ((now ^ dwOld) & WS_DISABLED)
        w->setEnabled(!(now & WS_DISABLED));
    switch (core->Kind()) {
    case WindowKind::ListView: ApplyListViewStyle(w, now); break;
    case WindowKind::TabControl: w->update(); break;
    default: break;
    }
}

} // namespace platform::detail
