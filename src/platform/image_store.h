#pragma once
// Inside the layer: the pictures behind HBITMAP and HICON handles.

#include "platform/gdi_objects.h"

#include <QImage>

namespace platform::detail {

HBITMAP StoreBitmap(QImage image);
HICON StoreIcon(QImage image);
// The picture of a live handle; a null image otherwise.
QImage BitmapImage(HBITMAP h);
QImage IconImage(HICON h);
bool IsLiveHandle(const void* h);

} // namespace platform::detail
