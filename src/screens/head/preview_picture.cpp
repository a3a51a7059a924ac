#include "screens/head/preview_picture.h"

#include "platform/files.h"
#include "platform/image.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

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

namespace {

// A file that is there but cannot be read is reported the first time only: the panels load
// their preview again at every refresh.
void TraceUnreadableImage(const CString& strPath)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(strPath.GetString()).second)
        std::fprintf(stderr, "ERROR : Failed to load %s\n", strPath.GetString());
}

} // namespace

void FitImageFileToBox(const CString& strPath, int nBoxWidth, int nBoxHeight, int& cx, int& cy)
{
    CImage image;
    if (FAILED(image.Load(strPath))) {
        // A job without a preview is an ordinary job: nothing to report.
        if (PathFileExists(strPath))
            TraceUnreadableImage(strPath);
        return;
    }
    FitImageToBox(image.GetWidth(), image.GetHeight(), nBoxWidth, nBoxHeight, cx, cy);
}
