/*
 * Supplies the drawing steps that the artwork shares, from an empty canvas to a PNG on disk. A
 * caller makes a canvas, paints on it through a smoothed painter and hands the finished image to
 * SaveBitmap. Text is measured before it is drawn, so the words adapt to their box.
 */
#include "art_canvas.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cstdio>

namespace artgen {

QImage Canvas(int nWidth, int nHeight, const QColor& fill)
{
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void Smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont WordFont(int nPixelSize, bool bBold)
{
    QFont font(QStringLiteral("Noto Sans CJK KR"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels rather than points keep the size independent of the screen resolution.
    font.setPixelSize(nPixelSize);
    font.setBold(bBold);
    return font;
}

void DrawFittedText(QPainter& p, const QRectF& rc, const QString& text, const QColor& colour, int nMaxPixelSize,
                    bool bBold)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int nSize = nMaxPixelSize;
    QFont font = WordFont(nSize, bBold);
    // Tries sizes downwards and keeps the first that fits. If none does, the font of size 7
    // remains and the text may overrun rc.
    for (; nSize > 6; --nSize) {
        font = WordFont(nSize, bBold);
        const QFontMetricsF fm(font);
        // Height is tested for all lines together, with two pixels of tolerance; width is tested
        // line by line.
        bool bFits = fm.height() * static_cast<qreal>(lines.size()) <= rc.height() + 2;
        for (const QString& line : lines)
            bFits = bFits && fm.horizontalAdvance(line) <= rc.width();
        if (bFits)
            break;
    }
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rc, Qt::AlignCenter, text);
}

bool SaveBitmap(QImage image, const QString& folder, unsigned nID)
{
    // Gives 32-bit pixels, which the QRgb access below relies on. The image is a by-value
    // parameter, so the caller's picture keeps its greys.
    image = image.convertToFormat(QImage::Format_ARGB32);
    static const QRgb kMappedGreys[] = {qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(223, 223, 223)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (QRgb grey : kMappedGreys)
                if ((line[x] | 0xFF000000u) == grey && qAlpha(line[x]) == 255)
                    line[x] = qRgb(qRed(grey) + 1, qGreen(grey) + 1, qBlue(grey) + 1);
    }
    const QString path = QStringLiteral("%1/%2.png").arg(folder).arg(nID);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace artgen
