#include "screens/jobs/job_thumbnail.h"

#include "platform/bitmap.h"
#include "platform/image.h"
#include "platform/static_ctrl.h"
#include "screens/jobs/job_list.h"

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

CJobPreview::~CJobPreview()
{
    DeleteObject(m_hBitmap);
}

void CJobPreview::Show(CStatic& stcPicture, const CString& strJobPath)
{
    // A blank row has no file, so no preview to look for.
    if (strJobPath.IsEmpty()) {
        Clear(stcPicture);
        return;
    }
    const CString strPreview = PreviewPathOf(strJobPath);
    const ThumbnailSize size = GetThumbnailSize(strPreview);
    const auto hBitmap =
        static_cast<HBITMAP>(LoadImage(nullptr, strPreview, IMAGE_BITMAP, size.cx, size.cy, LR_LOADFROMFILE));
    stcPicture.SetBitmap(hBitmap);
    DeleteObject(m_hBitmap);
    m_hBitmap = hBitmap;
}

void CJobPreview::Clear(CStatic& stcPicture)
{
    if (stcPicture.GetSafeHwnd())
        stcPicture.SetBitmap(nullptr);
    DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
}
