#include "screens/jobs/job_thumbnail.h"

#include "screens/head/preview_picture.h"

ThumbnailSize FitThumbnail(int nWidth, int nHeight)
{
    ThumbnailSize size;
    FitImageToBox(nWidth, nHeight, kThumbnailBoxWidth, kThumbnailBoxHeight, size.cx, size.cy);
    return size;
}

ThumbnailSize GetThumbnailSize(const CString& strPreviewPath)
{
    ThumbnailSize size;
    FitImageFileToBox(strPreviewPath, kThumbnailBoxWidth, kThumbnailBoxHeight, size.cx, size.cy);
    return size;
}
