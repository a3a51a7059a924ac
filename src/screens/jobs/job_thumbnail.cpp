#include "screens/jobs/job_thumbnail.h"

#include "platform/image.h"

#include <cstdio>

ThumbnailSize FitThumbnail(int nWidth, int nHeight)
{
    ThumbnailSize size;
    if (nWidth <= 0 || nHeight <= 0)
        return size;
    const float fW = static_cast<float>(nWidth);
    const float fH = static_cast<float>(nHeight);
    const float fBoxW = static_cast<float>(kThumbnailBoxWidth);
    const float fBoxH = static_cast<float>(kThumbnailBoxHeight);
    if (fW / fBoxW > fH / fBoxH)
        size.cy = static_cast<int>(fH * (fBoxW / fW));
    else
        size.cx = static_cast<int>(fW * (fBoxH / fH));
    return size;
}

ThumbnailSize GetThumbnailSize(const CString& strPreviewPath)
{
    CImage image;
    if (FAILED(image.Load(strPreviewPath))) {
        std::fprintf(stderr, "ERROR : Failed to load %s\n", strPreviewPath.GetString());
        return ThumbnailSize{};
    }
    return FitThumbnail(image.GetWidth(), image.GetHeight());
}
