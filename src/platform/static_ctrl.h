#pragma once
// CStatic: text labels, pictures (SS_BITMAP) and frames.

#include "platform/gdi_objects.h"
#include "platform/wnd.h"

class CStatic : public CWnd {
public:
    // Shows the bitmap (a bitmap static takes its size unless SS_CENTERIMAGE); the handle
    // shown before, which the caller may now delete. nullptr clears the picture.
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};
