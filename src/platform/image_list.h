#pragma once
// CImageList: a row of equal images cut from a bitmap, for tab items and list rows. A list
// control takes its row height from its small image list (a list of 1 x 30 images gives rows
// of 30 pixels). Controls that were given the list keep showing it after it is destroyed.

#include "platform/gdi_objects.h"
#include "platform/win_types.h"

#include <memory>

class CBitmap;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILC_COLORDDB = 0x00FE;

namespace platform::detail {
struct ImageListData;
}

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // An empty list of cx x cy images (nInitial and nGrow only reserve room).
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // The images of a bitmap resource, cx wide and as high as the bitmap; crMask transparent.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    // Appends the cx-wide images across the top of the bitmap, crMask transparent with
    // ILC_MASK; the index of the first one, -1 when none fits.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int GetImageCount() const;

    const std::shared_ptr<platform::detail::ImageListData>& Data() const { return m_data; }

private:
    std::shared_ptr<platform::detail::ImageListData> m_data;
};
