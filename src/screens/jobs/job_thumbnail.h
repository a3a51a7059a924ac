#pragma once
// The preview picture of a job: an image file beside the job file under the same name,
// ".bmp" in place of ".rtl", fitted into the job tab's 218 x 122 box.

#include "platform/cstring.h"
#include "platform/gdi_objects.h"

class CStatic;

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

// The preview of a job in a page's picture control, fitted into a box (the job tab's unless
// told); the bitmap shown is the page's and is released when another replaces it.
class CJobPreview {
public:
    CJobPreview() = default;
    CJobPreview(int nBoxWidth, int nBoxHeight) : m_nBoxWidth(nBoxWidth), m_nBoxHeight(nBoxHeight) {}
    ~CJobPreview();
    CJobPreview(const CJobPreview&) = delete;
    CJobPreview& operator=(const CJobPreview&) = delete;

    // The preview of the job file fitted into the box; the box empty when the job has no
    // path or no readable preview.
    void Show(CStatic& stcPicture, const CString& strJobPath);
    void Clear(CStatic& stcPicture);

private:
    int m_nBoxWidth = kThumbnailBoxWidth;
    int m_nBoxHeight = kThumbnailBoxHeight;
    HBITMAP m_hBitmap = nullptr;
};
