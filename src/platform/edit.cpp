/*
 * Carries out caret, selection and replace calls on an edit whose Qt widget is either single-line
 * or multi-line. The public methods look the widget up from the window handle, try the single-line
 * kind first, then the other, and change no widget if neither is there. Callers count characters
 * while Qt indexes UTF-16 units, so positions are converted on the way in and on the way out.
 */
#include "platform/edit.h"

#include "platform/control_widgets.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QLineEdit>
#include <QTextCursor>

using namespace platform::detail;

namespace {

QLineEdit* LineOf(const CEdit* e)
{
    WindowCore* core = WindowCore::FromHandle(e->m_hWnd);
    return core ? qobject_cast<QLineEdit*>(core->Widget()) : nullptr;
}

MultiLineEdit* MultiOf(const CEdit* e)
{
    WindowCore* core = WindowCore::FromHandle(e->m_hWnd);
    return core ? dynamic_cast<MultiLineEdit*>(core->Widget()) : nullptr;
}

// Positions of a multi-line edit count CR LF as two characters, as on Windows.
int DocumentPosition(const QString& crlf, int nChar)
{
    // In "a\r\nb" position 3 is index 3 with one CR LF before it, so the document position is 2,
    // the "b" of "a\nb".
    const int i = Utf16Index(crlf, nChar);
    return i - static_cast<int>(crlf.left(i).count(QStringLiteral("\r\n")));
}

int CrLfPosition(const QString& plain, int pos)
{
    const QString before = plain.left(pos);
    // The way back: position 2 in "a\nb" has one line end before it and becomes 3.
    return CodePointIndex(plain, pos) + static_cast<int>(before.count(QLatin1Char('\n')));
}

} // namespace

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    if (QLineEdit* e = LineOf(this)) {
        const QString t = e->text();
        if (nStartChar < 0) {
            e->deselect();
            return;
        }
        const int start = Utf16Index(t, nStartChar);
        const int end = nEndChar < 0 ? static_cast<int>(t.size()) : Utf16Index(t, nEndChar);
        // The caret ends at nEndChar, as on Windows.
        e->setSelection(start, end - start);
    } else if (MultiLineEdit* m = MultiOf(this)) {
        QTextCursor c = m->textCursor();
        if (nStartChar < 0) {
            c.clearSelection();
        } else {
            const QString crlf = m->CrLfText();
            const int start = DocumentPosition(crlf, nStartChar);
            // The end is measured on the plain text, where a line end is one position; the CR LF
            // length would lie past the document's end.
            const int end = nEndChar < 0 ? static_cast<int>(m->toPlainText().size()) : DocumentPosition(crlf, nEndChar);
            c.setPosition(start);
            // Setting the start first makes it the anchor, so the caret ends at nEndChar even when
            // that lies before nStartChar.
            c.setPosition(end, QTextCursor::KeepAnchor);
        }
        // textCursor() gives a copy, so nothing changes in the widget until it is set back.
        m->setTextCursor(c);
        m->ensureCursorVisible();
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    nStartChar = nEndChar = 0;
    if (QLineEdit* e = LineOf(this)) {
        const QString t = e->text();
        if (e->hasSelectedText()) {
            nStartChar = CodePointIndex(t, e->selectionStart());
            nEndChar = CodePointIndex(t, e->selectionEnd());
        } else {
            nStartChar = nEndChar = CodePointIndex(t, e->cursorPosition());
        }
    } else if (MultiLineEdit* m = MultiOf(this)) {
        const QTextCursor c = m->textCursor();
        const QString plain = m->toPlainText();
        // The lower end is reported first, whichever end the caret is on.
        nStartChar = CrLfPosition(plain, c.selectionStart());
        nEndChar = CrLfPosition(plain, c.selectionEnd());
    }
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    const QString text = ToQ(lpszNewText);
    if (QLineEdit* e = LineOf(this)) {
        // insert() works on read-only edits too, as EM_REPLACESEL does.
        const bool ro = e->isReadOnly();
        e->setReadOnly(false);
        e->insert(text);
        e->setReadOnly(ro);
    } else if (MultiLineEdit* m = MultiOf(this)) {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTextCursor c = m->textCursor();
        c.insertText(t);
        m->setTextCursor(c);
    }
}
