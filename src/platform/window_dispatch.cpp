// Delivering messages to windows, and the default handling of the windows' classes.

#include "platform/window_core.h"

#include "platform/button.h"
#include "platform/wnd.h"

#include <QAbstractButton>
#include <QWidget>

namespace platform::detail {

// Runs the message through the wrapper's virtual WindowProc and returns its result. A null or
// destroyed window, or one without a wrapper, answers 0, so the senders below can pass on a parent
// without testing it.
LRESULT Dispatch(WindowCore* core, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!core || core->IsDestroyed())
        return 0;
    // Counts the window as busy until the handler returns. A DestroyWindowOf in the meantime only
    // hides and queues it, so the window is not freed while its own handler is on the stack.
    DispatchGuard guard(core);
    CWnd* wnd = core->Wrapper();
    return wnd ? wnd->WindowProc(message, wParam, lParam) : 0;
}

void SendCommand(WindowCore* control, UINT nCode)
{
    if (!control || control->IsDoomed())
        return;
    // The parent's handler may destroy this very control. Holding the control busy puts that off
    // until the caller, which may still be using the control, has been returned to.
    DispatchGuard guard(control);
    WindowCore* parent = control->Parent();
    // The id goes in the low word and the code in the high word: id 5 with code 2 gives
    // 0x00020005, which CWnd::OnCommand splits again.
    Dispatch(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->Id()), static_cast<WORD>(nCode)),
             reinterpret_cast<LPARAM>(control->Handle()));
}

// Fills in the sender's fields of the caller's header and hands the header itself to the parent,
// so it must live until the call returns. The code field has to be set beforehand.
LRESULT SendNotify(WindowCore* control, NMHDR* pHeader, UINT_PTR idFrom)
{
    if (!control || control->IsDoomed())
        return 0;
    DispatchGuard guard(control);
    pHeader->hwndFrom = control->Handle();
    pHeader->idFrom = idFrom;
    return Dispatch(control->Parent(), WM_NOTIFY, idFrom, reinterpret_cast<LPARAM>(pHeader));
}

LRESULT SendNotify(WindowCore* control, NMHDR* pHeader)
{
    return control ? SendNotify(control, pHeader, control->Id()) : 0;
}

LRESULT DefaultProc(WindowCore* core, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!core || core->IsDestroyed())
        return 0;
    switch (message) {
    case WM_CLOSE:
        if (core->Kind() == WindowKind::Dialog) {
            // A dialog closes as its Cancel button would, and not while that is disabled. One
            // without a Cancel button closes only when its frame has a close box: the window
            // manager offers one on every window.
            WindowCore* cancel = core->Child(IDCANCEL);
            if (cancel ? cancel->Widget()->testAttribute(Qt::WA_ForceDisabled)
                       : core->IsTopLevel() && !(core->Style() & WS_SYSMENU))
                return 0;
            Dispatch(core, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     cancel ? reinterpret_cast<LPARAM>(cancel->Handle()) : 0);
        } else {
            DestroyWindowOf(core);
        }
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off before the comparison, so 0xF063 still counts as
        // SC_CLOSE (0xF060). WM_CLOSE then goes through the window's own handling, which can
        // refuse it.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            Dispatch(core, WM_CLOSE, 0, 0);
        return 0;
    case BM_GETCHECK:
        if (auto* b = qobject_cast<QAbstractButton*>(core->Widget()))
            return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return 0;
    case BM_SETCHECK:
        if (auto* b = qobject_cast<QAbstractButton*>(core->Widget()); b && b->isCheckable())
            b->setChecked(wParam == static_cast<WPARAM>(BST_CHECKED));
        return 0;
    default: return 0;
    }
}

} // namespace platform::detail
