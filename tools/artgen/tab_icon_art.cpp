#include "tab_icon_art.h"

#include "art_canvas.h"
#include "pictograms.h"
#include "screens/host/status_images.h"

#include <functional>
#include <iterator>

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

// Each icon on its own transparent square, then put down without smoothing into the mask
// colour, so no blended edge pixel comes near it.
void PutIcons(QImage& strip, const TabIcon* pIcons, std::size_t nIcons, int nSize)
{
    for (std::size_t i = 0; i < nIcons; ++i) {
        const TabIcon& icon = pIcons[i];
        QImage square = Canvas(nSize, nSize, Qt::transparent);
        {
            QPainter p(&square);
            Smooth(p);
            icon.draw(p, QRectF(2, 2, nSize - 4, nSize - 4));
        }
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x) {
                const QRgb px = square.pixel(x, y);
                if (qAlpha(px) >= 128)
                    strip.setPixel(icon.nIndex * nSize + x, y, qRgb(qRed(px), qGreen(px), qBlue(px)));
            }
    }
}

// The print tab's inner tab: its one item, the colour page, on a white mask.
const TabIcon kInnerTabIcons[] = {
    {0, DrawFourColourFlag},
};

} // namespace

bool DrawTabIcons(const QString& folder)
{
    QImage strip = Canvas(kStripWidth, kStripHeight, kTransparentMagenta);
    PutIcons(strip, kTabIcons, std::size(kTabIcons), kTabIconSize);
    QImage inner = Canvas(kInnerTabIconsWidth, kInnerTabIconSize, Qt::white);
    PutIcons(inner, kInnerTabIcons, std::size(kInnerTabIcons), kInnerTabIconSize);
    return SaveBitmap(strip, folder, kTabIconsBitmap) && SaveBitmap(inner, folder, kInnerTabIconsBitmap);
}

} // namespace artgen
