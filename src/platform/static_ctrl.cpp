/*
 * Keeps the picture's handle in the window core and passes its image to the widget. Without a core
 * both methods give nullptr.
 */
#include "platform/static_ctrl.h"

#include "platform/control_widgets.h"
#include "platform/image_store.h"
#include "platform/window_core.h"

using platform::detail::WindowCore;

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    WindowCore* core = Core();
    if (!core)
        return nullptr;
    auto previous = static_cast<HBITMAP>(core->m_hBitmap);
    core->m_hBitmap = hBitmap;
    // A widget of another kind gets no image, yet GetBitmap still returns the handle stored above.
    if (auto* s = dynamic_cast<platform::detail::StaticWidget*>(core->Widget()); s && s->IsBitmap())
        s->SetImage(platform::detail::BitmapImage(hBitmap));
    return previous;
}

HBITMAP CStatic::GetBitmap() const
{
    WindowCore* core = Core();
    return core ? static_cast<HBITMAP>(core->m_hBitmap) : nullptr;
}
