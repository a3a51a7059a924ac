#pragma once
// CButton: push buttons (also with a bitmap face, BS_BITMAP), check boxes, radio buttons
// and group boxes. A click sends BN_CLICKED to the parent; SetCheck sends nothing.

#include "platform/gdi_objects.h"
#include "platform/wnd.h"

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int nCheck);
    // Shows the bitmap on a BS_BITMAP button; the handle shown before (nullptr for none).
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};
