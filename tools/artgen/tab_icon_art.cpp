#include "tab_icon_art.h"

#include "art_canvas.h"
#include "pictograms.h"
#include "screens/host/status_images.h"

#include <functional>

namespace artgen {
namespace {

constexpr int kStripWidth = 1241;
constexpr int kStripHeight = 132;
const QColor kTransparentMagenta(255, 0, 255);

struct TabIcon {
    int nIndex;
    std::function<void(QPainter&, const QRectF&)> draw;
};

// The icons the tab sets use; the other squares stay empty.
const TabIcon kTabIcons[] = {
    {0, [](QPainter& p, const QRectF& r) { DrawPrinter(p, r, QColor(150, 156, 166)); }},
    {11, DrawGear},
    {12, DrawNotepad},
    {13, DrawControlPanel},
    {16, DrawInfoSign},
    {17, [](QPainter& p, const QRectF& r) { DrawPrinter(p, r, QColor(30, 100, 220)); }},
    {18, DrawDrill},
    {19, DrawLogPage},
    {20, DrawPerson},
    {21, DrawShip},
    {25, DrawFourColourFlag},
};

} // namespace

bool DrawTabIcons(const QString& folder)
{
    QImage strip = Canvas(kStripWidth, kStripHeight, kTransparentMagenta);
    for (const TabIcon& icon : kTabIcons) {
        // Each icon on its own transparent square, then put down without smoothing into the
        // magenta, so no blended edge pixel comes near the mask colour.
        QImage square = Canvas(kTabIconSize, kTabIconSize, Qt::transparent);
        {
            QPainter p(&square);
            Smooth(p);
            icon.draw(p, QRectF(2, 2, kTabIconSize - 4, kTabIconSize - 4));
        }
        for (int y = 0; y < kTabIconSize; ++y)
            for (int x = 0; x < kTabIconSize; ++x) {
                const QRgb px = square.pixel(x, y);
                if (qAlpha(px) >= 128)
                    strip.setPixel(icon.nIndex * kTabIconSize + x, y, qRgb(qRed(px), qGreen(px), qBlue(px)));
            }
    }
    return SaveBitmap(strip, folder, kTabIconsBitmap);
}

} // namespace artgen
