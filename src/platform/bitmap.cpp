/*
 * Loads images from files or the built-in artwork and hands them out as bitmap or icon handles
 * from the image store. LoadImage reads, recolours, scales and then stores, in that order; CBitmap
 * owns one such handle and deletes it when it is replaced or destroyed.
 */
#include "platform/bitmap.h"

#include "platform/image_store.h"
#include "platform/paths.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

namespace {

// Three greys of the artwork stand for the window colours, as on Windows.
void MapSystemColours(QImage& img)
{
    const QPalette pal = QApplication::palette();
    const struct {
        QRgb from;
        QRgb to;
    } map[] = {
        {qRgb(128, 128, 128), pal.color(QPalette::Dark).rgb()},
        {qRgb(192, 192, 192), pal.color(QPalette::Button).rgb()},
        {qRgb(223, 223, 223), pal.color(QPalette::Midlight).rgb()},
    };
    // One 32-bit value per pixel, as the QRgb access below needs.
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            for (const auto& m : map)
                if (line[x] == (m.from | 0xFF000000u)) {
                    // Only fully opaque pixels match, and the result stays opaque.
                    line[x] = m.to | 0xFF000000u;
                    // Stops at the first match, so a colour just mapped is not mapped again by a
                    // later entry.
                    break;
                }
    }
}

} // namespace

namespace platform {

QImage LoadResourceImage(UINT nID)
{
    return QImage(QStringLiteral(":/bitmaps/%1.png").arg(nID));
}

} // namespace platform

HANDLE LoadImage(HINSTANCE, LPCTSTR lpszName, UINT uType, int cxDesired, int cyDesired, UINT fuLoad)
{
    if (!lpszName)
        return nullptr;
    QImage img;
    if (fuLoad & LR_LOADFROMFILE) {
        if (IS_INTRESOURCE(lpszName))
            return nullptr;
        img = QImage(platform::detail::ToQ(platform::MapPath(CString(lpszName)).c_str()));
    } else if (IS_INTRESOURCE(lpszName)) {
        img = platform::LoadResourceImage(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszName)));
    }
    if (img.isNull())
        return nullptr;
    // Before scaling, because smoothing blends neighbouring pixels and the exact greys would no
    // longer match.
    if (fuLoad & LR_LOADMAP3DCOLORS)
        MapSystemColours(img);
    if (cxDesired > 0 || cyDesired > 0) {
        // A size of 0 keeps that side: a 32x16 image with cx 64 and cy 0 becomes 64x16.
        const int w = cxDesired > 0 ? cxDesired : img.width();
        const int h = cyDesired > 0 ? cyDesired : img.height();
        img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (uType == IMAGE_ICON)
        return platform::detail::StoreIcon(img);
    return platform::detail::StoreBitmap(img);
}

CBitmap::~CBitmap()
{
    DeleteObject();
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // The old bitmap goes first, so a failed load leaves the object empty.
    DeleteObject();
    m_hObject = platform::detail::StoreBitmap(platform::LoadResourceImage(nIDResource));
    return m_hObject ? TRUE : FALSE;
}

BOOL CBitmap::Attach(HGDIOBJ hObject)
{
    // A null handle is refused and the present bitmap kept.
    if (!hObject)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CBitmap::Detach()
{
    // Ownership passes to the caller, who must delete the handle; the destructor no longer will.
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CBitmap::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    const BOOL ok = ::DeleteObject(m_hObject);
    // Cleared even if the deletion failed, so the same handle is not deleted twice.
    m_hObject = nullptr;
    return ok;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(m_hObject, sizeof(BITMAP), pBitMap);
}
