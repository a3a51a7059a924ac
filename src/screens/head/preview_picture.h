#pragma once
// The preview picture of a job file: an image file beside it under the same name, its last
// four characters replaced by ".bmp", fitted into a display box keeping its proportions.

#include "platform/cstring.h"

// job1.rtl gives job1.bmp; a path of four characters or fewer gives ".bmp".
CString PreviewPathOf(const CString& strJobPath);

// An image of nWidth x nHeight pixels fitted into the box: the limiting side fills it, the
// other is cut to an integer; the box itself for an image without pixels.
void FitImageToBox(int nWidth, int nHeight, int nBoxWidth, int nBoxHeight, int& cx, int& cy);

// The same for an image file. When it cannot be read, cx and cy keep their values; a file
// that is there but unreadable is traced once, "ERROR : Failed to load <path>" on standard
// error, and a missing file (a job without a preview) is not.
void FitImageFileToBox(const CString& strPath, int nBoxWidth, int nBoxHeight, int& cx, int& cy);
