/*
 * Routes a button's check state through window messages, while the bitmap handle is kept in the
 * window core and its picture goes straight to the push button widget.
 */
#include "platform/button.h"

#include "platform/control_widgets.h"
#include "platform/image_store.h"
#include "platform/window_core.h"

using platform::detail::WindowCore;

int CButton::GetCheck() const
{
    return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    WindowCore* core = Core();
    if (!core)
        return nullptr;
    // The handle is recorded for any kind of button, but only a push button widget gets the
    // picture.
    auto previous = static_cast<HBITMAP>(core->m_hBitmap);
    core->m_hBitmap = hBitmap;
    if (auto* b = dynamic_cast<platform::detail::PushButtonWidget*>(core->Widget()))
        b->SetImage(platform::detail::BitmapImage(hBitmap));
    return previous;
}

HBITMAP CButton::GetBitmap() const
{
    WindowCore* core = Core();
    return core ? static_cast<HBITMAP>(core->m_hBitmap) : nullptr;
}
