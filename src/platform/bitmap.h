#pragma once
// Bitmaps from files and from the program's own artwork. The artwork is a PNG per resource
// id (resources/bitmaps/<id>.png, built into the program); a file may be any image format
// Qt reads, BMP and PNG among them. LoadImage scales to a size given (cx, cy not 0).

#include "platform/gdi_objects.h"

class QImage;

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// A resource id where a resource name is expected.
inline LPCTSTR MAKEINTRESOURCE(UINT nID)
{
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(nID & 0xFFFF));
}
inline bool IS_INTRESOURCE(LPCTSTR p)
{
    return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0;
}

// A bitmap or icon from the artwork (lpszName a resource id) or, with LR_LOADFROMFILE, from
// the file lpszName (Windows form allowed); nullptr when it cannot be read.
// LR_LOADMAP3DCOLORS maps the three greys of the artwork to the window colours.
HANDLE LoadImage(HINSTANCE hInst, LPCTSTR lpszName, UINT uType, int cxDesired, int cyDesired, UINT fuLoad);

class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    BOOL LoadBitmap(UINT nIDResource);
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetBitmap(BITMAP* pBitMap) const;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    HGDIOBJ m_hObject = nullptr;
};

namespace platform {
// The artwork of a resource id; a null image when the program has none.
QImage LoadResourceImage(UINT nID);
} // namespace platform
