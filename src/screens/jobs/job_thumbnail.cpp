/*
 * Scales preview images to a box and keeps one bitmap alive while a picture control shows it.
 * CJobPreview owns that bitmap from Show until the next Show, a Clear or its destruction.
 */
#include "screens/jobs/job_thumbnail.h"

#include "platform/bitmap.h"
#include "platform/static_ctrl.h"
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
    int cx = m_nBoxWidth;
    int cy = m_nBoxHeight;
    FitImageFileToBox(strPreview, m_nBoxWidth, m_nBoxHeight, cx, cy);
    const auto hBitmap = static_cast<HBITMAP>(LoadImage(nullptr, strPreview, IMAGE_BITMAP, cx, cy, LR_LOADFROMFILE));
    // The control takes the new picture before the old bitmap is deleted, so it does not hold a
    // deleted handle. A failed load gives null, which empties the box.
    stcPicture.SetBitmap(hBitmap);
    DeleteObject(m_hBitmap);
    m_hBitmap = hBitmap;
}

void CJobPreview::Clear(CStatic& stcPicture)
{
    // Without a window there is nothing to empty, but the bitmap is still released.
    if (stcPicture.GetSafeHwnd())
        stcPicture.SetBitmap(nullptr);
    DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
}
