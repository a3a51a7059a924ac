/*
 * Cuts bitmaps into equal images and keeps them as pixmaps in an ImageListData held by shared_ptr.
 * A Create must succeed before Add, because it fixes the image size and whether the mask colour
 * applies. The bitmap form of Create makes an empty list as high as the bitmap and leaves the
 * cutting to Add. Creating again makes a new ImageListData, so holders of the earlier one keep it
 * unchanged.
 */
#include "platform/image_list.h"

#include "platform/bitmap.h"
#include "platform/image_list_data.h"
#include "platform/image_store.h"

#include <QImage>

using platform::detail::ImageListData;

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int)
{
    // Add divides by the width, so a zero must not get into the stored size.
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_data = std::make_shared<ImageListData>();
    m_data->size = QSize(cx, cy);
    m_data->masked = (nFlags & ILC_MASK) != 0;
    m_data->images.reserve(static_cast<std::size_t>(std::max(0, nInitial)));
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(nBitmapID))
        return FALSE;
    BITMAP info;
    bmp.GetBitmap(&info);
    if (!Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, 0, nGrow))
        return FALSE;
    return Add(&bmp, crMask) >= 0 ? TRUE : FALSE;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (!m_data || !pbmImage)
        return -1;
    QImage img = platform::detail::BitmapImage(static_cast<HBITMAP>(pbmImage->GetSafeHandle()));
    if (img.isNull())
        return -1;
    img = img.convertToFormat(QImage::Format_ARGB32);
    if (m_data->masked) {
        // COLORREF has red in its low byte and QRgb has blue there, so the colour is rebuilt
        // channel by channel. Alpha is left out of the comparison below.
        const QRgb mask = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0x00FFFFFF) == (mask & 0x00FFFFFF))
                    line[x] = 0;
        }
    }
    const int cx = m_data->size.width();
    const int cy = m_data->size.height();
    // A remainder narrower than cx is dropped: a bitmap 50 pixels wide with cx 16 gives 3 images.
    const int count = img.width() / cx;
    if (count == 0)
        return -1;
    const int first = static_cast<int>(m_data->images.size());
    for (int i = 0; i < count; ++i) {
        // The image starts transparent, so a bitmap lower than cy leaves clear rows below; a
        // higher one is cut off at cy.
        QImage piece(cx, cy, QImage::Format_ARGB32);
        piece.fill(Qt::transparent);
        const QImage part = img.copy(i * cx, 0, cx, std::min(cy, img.height()));
        for (int y = 0; y < part.height(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(part.constScanLine(y)), cx,
                        reinterpret_cast<QRgb*>(piece.scanLine(y)));
        m_data->images.push_back(QPixmap::fromImage(piece));
    }
    return first;
}

int CImageList::GetImageCount() const
{
    return m_data ? static_cast<int>(m_data->images.size()) : 0;
}
