/*
 * Paints the logo picture in layers, from back to front: a vertical gradient, a band of eight
 * colours, then two lines of text. The result goes to SaveBitmap under a fixed number.
 */
#include "logo_art.h"

#include "art_canvas.h"

#include <QLinearGradient>

namespace artgen {

namespace {
constexpr unsigned kLogoBitmap = 508;
constexpr int kWidth = 760;
constexpr int kHeight = 420;
} // namespace

bool DrawLogo(const QString& folder)
{
    QImage image = Canvas(kWidth, kHeight, QColor(24, 40, 64));
    QPainter p(&image);
    Smooth(p);
    // Runs from top to bottom only, as both ends have x = 0.
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(30, 60, 104));
    sky.setColorAt(1.0, QColor(12, 22, 38));
    p.fillRect(image.rect(), sky);
    // The eight ink channels as a band of colour under the name.
    const QColor inks[] = {QColor(0, 174, 239), QColor(236, 0, 140),  QColor(255, 242, 0), QColor(35, 31, 32),
                           QColor(237, 28, 36), QColor(247, 148, 29), QColor(0, 84, 166),  QColor(128, 128, 128)};
    // 760 / 8 is exactly 95, so the eight fields fill the width without a gap at the right edge.
    const int nBand = kWidth / 8;
    for (int k = 0; k < 8; ++k)
        p.fillRect(QRect(k * nBand, 250, nBand, 14), inks[k]);
    DrawFittedText(p, QRectF(40, 90, kWidth - 80, 140), QStringLiteral("PX-7362"), QColor(240, 244, 250), 120);
    DrawFittedText(p, QRectF(40, 290, kWidth - 80, 50), QStringLiteral("Industrial Inkjet Printer"),
                   QColor(190, 204, 222), 34, false);
    // The painter is still in scope, so it must be ended before the image is handed on.
    p.end();
    return SaveBitmap(image, folder, kLogoBitmap);
}

} // namespace artgen
