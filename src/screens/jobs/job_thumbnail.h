#pragma once
// The preview picture of a job: an image file beside the job file under the same name,
// ".bmp" in place of ".rtl", fitted into the job tab's 218 x 122 box.

#include "platform/cstring.h"

inline constexpr int kThumbnailBoxWidth = 218;
inline constexpr int kThumbnailBoxHeight = 122;

struct ThumbnailSize {
    int cx = kThumbnailBoxWidth;
    int cy = kThumbnailBoxHeight;
};

// An image of nWidth x nHeight pixels fitted into the box, keeping its proportions.
ThumbnailSize FitThumbnail(int nWidth, int nHeight);
// The fitted size of the preview file; the whole box when it cannot be loaded.
ThumbnailSize GetThumbnailSize(const CString& strPreviewPath);
