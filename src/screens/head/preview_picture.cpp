#include "screens/head/preview_picture.h"

#include "platform/image.h"

#include <cstdio>

CString PreviewPathOf(const CString& strJobPath)
{
    const int nKeep = strJobPath.GetLength() - 4;
    return strJobPath.Left(nKeep > 0 ? nKeep : 0) + ".bmp";
}

void FitImageToBox(int nWidth, int nHeight, int nBoxWidth, int nBoxHeight, int& cx, int& cy)
{
    cx = nBoxWidth;
    cy = nBoxHeight;
    if (nWidth <= 0 || nHeight <= 0)
        return;
    // Single precision, so that the truncation falls where the preview's always did.
    const float fW = static_cast<float>(nWidth);
    const float fH = static_cast<float>(nHeight);
    const float fBoxW = static_cast<float>(nBoxWidth);
    const float fBoxH = static_cast<float>(nBoxHeight);
    if (fW / fBoxW > fH / fBoxH)
        cy = static_cast<int>(fH * (fBoxW / fW));
    else
        cx = static_cast<int>(fW * (fBoxH / fH));
}

void FitImageFileToBox(const CString& strPath, int nBoxWidth, int nBoxHeight, int& cx, int& cy)
{
    CImage image;
    if (FAILED(image.Load(strPath))) {
        std::fprintf(stderr, "ERROR : Failed to load %s\n", strPath.GetString());
        return;
    }
    FitImageToBox(image.GetWidth(), image.GetHeight(), nBoxWidth, nBoxHeight, cx, cy);
}
