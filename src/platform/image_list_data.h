#pragma once
// Inside the layer: the images of a CImageList, shared with the controls that show them.

#include <QPixmap>
#include <QSize>

#include <vector>

namespace platform::detail {

struct ImageListData {
    QSize size;
    bool masked = false;
    std::vector<QPixmap> images;

    const QPixmap* Image(int i) const { return i >= 0 && i < static_cast<int>(images.size()) ? &images[i] : nullptr; }
};

} // namespace platform::detail
