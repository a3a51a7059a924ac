#pragma once
// Picture handles as the screens hold them: bitmaps and icons. A handle names one picture
// until DeleteObject (DestroyIcon); a control that shows a picture keeps its own copy, so
// deleting the handle afterwards is safe, and an unknown or deleted handle does nothing.

#include "platform/win_types.h"

using HANDLE = void*;
using HGDIOBJ = void*;
using HBITMAP = struct HBITMAP__*;
using HICON = struct HICON__*;
using HINSTANCE = struct HINSTANCE__*;

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void* bmBits = nullptr;
};

BOOL DeleteObject(HGDIOBJ hObject);
BOOL DestroyIcon(HICON hIcon);
// Fills a BITMAP (cbBuffer bytes) for a bitmap handle; the bytes written, 0 for an unknown handle.
int GetObject(HGDIOBJ hObject, int cbBuffer, void* lpvObject);
