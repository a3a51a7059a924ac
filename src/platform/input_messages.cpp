/*
 * Turns Qt key and left-button events into MSG structures and offers them to PreTranslateMessage
 * handlers. FilterInputEvent picks the translator by event type; the translator fills the MSG and
 * Walk carries it from the owning window up to the top level, stopping at the first handler that
 * returns true. Two key tables serve both directions, Qt key to virtual key and back. The
 * translators and the cursor queries share g_lastPos, which only mouse events update.
 */
#include "platform/input_messages.h"

#include "platform/ctime.h"
#include "platform/virtual_keys.h"
#include "platform/window_core.h"
#include "platform/wnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform::detail {
namespace {

// Global position of the latest mouse event. Key messages carry it too, since a key event has no
// position of its own.
POINT g_lastPos;

// One key in both shift states. Both Qt keys lead to the same virtual key: Key_1 and Key_Exclam
// each give '1'. A row with shifted 0, such as space, matches by its plain key alone.
struct KeyRow {
    UINT vk;
    int key;     // unshifted Qt key
    int shifted; // the Qt key with Shift, or 0
    char text;   // unshifted character, or 0
    char shiftText;
};

// The character keys of a US keyboard.
// clang-format off
const KeyRow kCharacterKeys[] = {
    {'1', Qt::Key_1, Qt::Key_Exclam, '1', '!'},      {'2', Qt::Key_2, Qt::Key_At, '2', '@'},
    {'3', Qt::Key_3, Qt::Key_NumberSign, '3', '#'},  {'4', Qt::Key_4, Qt::Key_Dollar, '4', '$'},
    {'5', Qt::Key_5, Qt::Key_Percent, '5', '%'},     {'6', Qt::Key_6, Qt::Key_AsciiCircum, '6', '^'},
    {'7', Qt::Key_7, Qt::Key_Ampersand, '7', '&'},   {'8', Qt::Key_8, Qt::Key_Asterisk, '8', '*'},
    {'9', Qt::Key_9, Qt::Key_ParenLeft, '9', '('},   {'0', Qt::Key_0, Qt::Key_ParenRight, '0', ')'},
    {VK_OEM_1, Qt::Key_Semicolon, Qt::Key_Colon, ';', ':'},
    {VK_OEM_PLUS, Qt::Key_Equal, Qt::Key_Plus, '=', '+'},
    {VK_OEM_COMMA, Qt::Key_Comma, Qt::Key_Less, ',', '<'},
    {VK_OEM_MINUS, Qt::Key_Minus, Qt::Key_Underscore, '-', '_'},
    {VK_OEM_PERIOD, Qt::Key_Period, Qt::Key_Greater, '.', '>'},
    {VK_OEM_2, Qt::Key_Slash, Qt::Key_Question, '/', '?'},
    {VK_OEM_3, Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, '`', '~'},
    {VK_OEM_4, Qt::Key_BracketLeft, Qt::Key_BraceLeft, '[', '{'},
    {VK_OEM_5, Qt::Key_Backslash, Qt::Key_Bar, '\\', '|'},
    {VK_OEM_6, Qt::Key_BracketRight, Qt::Key_BraceRight, ']', '}'},
    {VK_OEM_7, Qt::Key_Apostrophe, Qt::Key_QuoteDbl, '\'', '"'},
    {VK_SPACE, Qt::Key_Space, 0, ' ', ' '},
};
// clang-format on

struct OtherKey {
    UINT vk;
    int key;
    bool extended; // from the navigation block rather than the keypad
};

// Order matters where a virtual key has two rows: QtKeyOf takes the first, so VK_TAB gives Key_Tab
// rather than Key_Backtab, and VK_RETURN gives Key_Return rather than Key_Enter. VirtualKeyOf
// searches by Qt key and reaches both rows.
const OtherKey kOtherKeys[] = {
    {VK_BACK, Qt::Key_Backspace, false}, {VK_TAB, Qt::Key_Tab, false},          {VK_TAB, Qt::Key_Backtab, false},
    {VK_RETURN, Qt::Key_Return, false},  {VK_RETURN, Qt::Key_Enter, false},     {VK_ESCAPE, Qt::Key_Escape, false},
    {VK_SHIFT, Qt::Key_Shift, false},    {VK_CONTROL, Qt::Key_Control, false},  {VK_MENU, Qt::Key_Alt, false},
    {VK_PAUSE, Qt::Key_Pause, false},    {VK_CAPITAL, Qt::Key_CapsLock, false}, {VK_NUMLOCK, Qt::Key_NumLock, true},
    {VK_PRIOR, Qt::Key_PageUp, true},    {VK_NEXT, Qt::Key_PageDown, true},     {VK_END, Qt::Key_End, true},
    {VK_HOME, Qt::Key_Home, true},       {VK_LEFT, Qt::Key_Left, true},         {VK_UP, Qt::Key_Up, true},
    {VK_RIGHT, Qt::Key_Right, true},     {VK_DOWN, Qt::Key_Down, true},         {VK_INSERT, Qt::Key_Insert, true},
    {VK_DELETE, Qt::Key_Delete, true},
};

// Returns 0 for keys that need no keypad code of their own, such as Home with Num Lock off or
// Enter; VirtualKeyOf then goes on to the general tables. Key_7 gives VK_NUMPAD0 + 7.
UINT KeypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    // Some keyboard layouts have a comma on the keypad's decimal key.
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
    }
}

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    WPARAM f = 0;
    // clang-format off
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
    if (mods & Qt::ControlModifier) f |= MK_CONTROL;
    // clang-format on
    return f;
}

// The handlers get the same MSG in turn, so a change made by one is seen by the next, but the
// route stays that of the original hwnd. Windows without a permanent CWnd are passed over, not
// treated as the end. The top-level window still gets its turn before the loop stops.
bool Walk(MSG& msg)
{
    WindowCore* target = WindowCore::FromHandle(msg.hwnd);
    DispatchGuard targetGuard(target);
    for (WindowCore* c = target; c && !c->IsDestroyed();) {
        if (CWnd* w = c->Permanent()) {
            DispatchGuard guard(c);
            if (w->PreTranslateMessage(&msg))
                return true;
        }
        // A handler may have destroyed its window, so this is asked again before the parent is
        // read.
        if (c->IsDestroyed() || c->IsTopLevel())
            break;
        c = c->Parent();
    }
    return false;
}

bool TranslateKey(QWidget* w, QKeyEvent* k)
{
    // Windows repeats only the key-down of a held key.
    if (k->type() == QEvent::KeyRelease && k->isAutoRepeat())
        return false;
    bool extended = false;
    const UINT vk = VirtualKeyOf(k->key(), k->modifiers(), &extended);
    WindowCore* core = WindowCore::Owning(w);
    // Keys without a virtual-key code and widgets outside the layer's windows go on to Qt
    // unfiltered.
    if (!vk || !core)
        return false;
    const bool down = k->type() == QEvent::KeyPress;
    const bool alt = (k->modifiers() & Qt::AltModifier) && vk != VK_MENU;
    MSG msg;
    msg.hwnd = core->Handle();
    msg.message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    msg.wParam = vk;
    // The Windows key layout: repeat count 1 in the low word, scan code in bits 16 to 23, then the
    // flags set below. Without Alt, releasing a plain key with scan code 0x1E gives 0xC01E0001 in
    // the low 32 bits; a repeated press of it gives 0x401E0001.
    LPARAM lp = 1 | (static_cast<LPARAM>(k->nativeScanCode() & 0xFF) << 16);
    if (extended)
        lp |= LPARAM(1) << 24;
    if (alt)
        lp |= LPARAM(1) << 29;
    // Bit 30 says that the key was down before this message, which holds for a release and for a
    // repeat, but not for a first press.
    if (!down || k->isAutoRepeat())
        lp |= LPARAM(1) << 30;
    if (!down)
        lp |= LPARAM(1) << 31;
    msg.lParam = lp;
    msg.time = GetTickCount();
    msg.pt = g_lastPos;
    return Walk(msg);
}

bool TranslateMouse(QWidget* w, QMouseEvent* m)
{
    const QPoint global = m->globalPosition().toPoint();
    // Stored before the filtering below, so that moves and the other buttons, which make no
    // message, still update GetCursorPos and GetMessagePos.
    g_lastPos = POINT{global.x(), global.y()};
    if (m->type() == QEvent::MouseMove || m->button() != Qt::LeftButton)
        return false;
    WindowCore* core = WindowCore::Owning(w);
    if (!core)
        return false;
    // The receiver can be a child widget inside the window; the message needs coordinates relative
    // to the widget of the window named in hwnd.
    const QPoint local = core->Widget()->mapFromGlobal(global);
    MSG msg;
    msg.hwnd = core->Handle();
    switch (m->type()) {
    case QEvent::MouseButtonPress: msg.message = WM_LBUTTONDOWN; break;
    case QEvent::MouseButtonRelease: msg.message = WM_LBUTTONUP; break;
    case QEvent::MouseButtonDblClick: msg.message = WM_LBUTTONDBLCLK; break;
    default: return false;
    }
    // Qt's button state is the one after the event, so WM_LBUTTONUP comes without MK_LBUTTON.
    msg.wParam = MouseKeyFlags(m->buttons(), m->modifiers());
    // The casts keep the low 16 bits, so a negative coordinate, as when dragging out of the
    // window, is stored as two's complement: -5 becomes 0xFFFB. A reader must widen it as a signed
    // value.
    msg.lParam = MAKELPARAM(static_cast<WORD>(local.x()), static_cast<WORD>(local.y()));
    msg.time = GetTickCount();
    msg.pt = g_lastPos;
    return Walk(msg);
}

} // namespace

UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, bool* pExtended)
{
    if (pExtended)
        *pExtended = false;
    const bool keypad = modifiers & Qt::KeypadModifier;
    // The keypad goes first because Qt gives its digits the same key values as the digit row; only
    // the modifier tells VK_NUMPAD7 from '7'.
    if (keypad)
        if (const UINT vk = KeypadKey(qtKey)) {
            if (pExtended)
                *pExtended = vk == VK_DIVIDE;
            return vk;
        }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + static_cast<UINT>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    for (const KeyRow& r : kCharacterKeys)
        if (r.key == qtKey || (r.shifted && r.shifted == qtKey))
            return r.vk;
    for (const OtherKey& o : kOtherKeys)
        if (o.key == qtKey) {
            // The keypad reverses the meaning: Home from the navigation block is extended and Home
            // on the keypad is not, while Enter is extended only on the keypad.
            if (pExtended)
                *pExtended = (o.extended && !keypad) || (o.vk == VK_RETURN && keypad);
            return o.vk;
        }
    return 0;
}

// The modifiers and text are reset first and *pQtKey is written only on success. Shift itself is
// not added to the modifiers; bShift only chooses the key and text. All three pointers must be
// valid.
bool QtKeyOf(UINT vk, bool bShift, int* pQtKey, Qt::KeyboardModifiers* pModifiers, QString* pText)
{
    *pModifiers = Qt::NoModifier;
    pText->clear();
    if (vk >= 'A' && vk <= 'Z') {
        *pQtKey = Qt::Key_A + static_cast<int>(vk - 'A');
        *pText = QString(QChar(bShift ? static_cast<char>(vk) : static_cast<char>(vk - 'A' + 'a')));
        return true;
    }
    // The keypad modifier lets VirtualKeyOf turn the result back into the same code: VK_NUMPAD5
    // gives Key_5 with the modifier, not the '5' of the digit row.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        *pQtKey = Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
        *pModifiers = Qt::KeypadModifier;
        *pText = QString(QChar(static_cast<char>('0' + (vk - VK_NUMPAD0))));
        return true;
    }
    struct Pad {
        UINT vk;
        int key;
        char text;
    };
    static const Pad kPad[] = {{VK_MULTIPLY, Qt::Key_Asterisk, '*'},
                               {VK_ADD, Qt::Key_Plus, '+'},
                               {VK_SUBTRACT, Qt::Key_Minus, '-'},
                               {VK_DECIMAL, Qt::Key_Period, '.'},
                               {VK_DIVIDE, Qt::Key_Slash, '/'}};
    for (const Pad& p : kPad)
        if (p.vk == vk) {
            *pQtKey = p.key;
            *pModifiers = Qt::KeypadModifier;
            *pText = QString(QChar(p.text));
            return true;
        }
    if (vk >= VK_F1 && vk <= VK_F12) {
        *pQtKey = Qt::Key_F1 + static_cast<int>(vk - VK_F1);
        return true;
    }
    for (const KeyRow& r : kCharacterKeys)
        if (r.vk == vk) {
            *pQtKey = bShift && r.shifted ? r.shifted : r.key;
            *pText = QString(QChar(bShift ? r.shiftText : r.text));
            return true;
        }
    for (const OtherKey& o : kOtherKeys)
        if (o.vk == vk) {
            *pQtKey = o.key;
            // Only these four keys produce a control character; arrows, Shift and the rest succeed
            // with empty text.
            if (vk == VK_RETURN)
                *pText = QStringLiteral("\r");
            else if (vk == VK_TAB)
                *pText = QStringLiteral("\t");
            else if (vk == VK_ESCAPE)
                *pText = QString(QChar(0x1B));
            else if (vk == VK_BACK)
                *pText = QString(QChar(0x08));
            return true;
        }
    return false;
}

bool FilterInputEvent(QObject* receiver, QEvent* e)
{
    // Qt also delivers input events to objects that are not widgets, such as QWindow; this check
    // makes the cast below valid.
    if (!receiver->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(receiver);
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return TranslateKey(w, static_cast<QKeyEvent*>(e));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return TranslateMouse(w, static_cast<QMouseEvent*>(e));
    default: return false;
    }
}

} // namespace platform::detail

DWORD GetMessagePos()
{
    const POINT& p = platform::detail::g_lastPos;
    // x goes in the low word and y in the high word: 300, 200 gives 0x00C8012C.
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

BOOL GetCursorPos(POINT* lpPoint)
{
    if (!lpPoint)
        return FALSE;
    *lpPoint = platform::detail::g_lastPos;
    return TRUE;
}
