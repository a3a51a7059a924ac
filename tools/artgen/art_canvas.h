#pragma once
// Drawing helpers shared by the artwork: canvases, colours, fitted text and the writer.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace artgen {

// A canvas filled with one colour.
QImage Canvas(int nWidth, int nHeight, const QColor& fill);
// A painter with antialiasing on.
void Smooth(QPainter& p);

// The font of the words; Hangul comes from a CJK face.
QFont WordFont(int nPixelSize, bool bBold);
// Draws the lines centred in rc, shrinking the font until every line fits.
void DrawFittedText(QPainter& p, const QRectF& rc, const QString& text, const QColor& colour, int nMaxPixelSize,
                    bool bBold = true);

// Writes <folder>/<id>.png. The three greys that the loader maps to window colours are
// moved by one step first, so the pictures look as drawn.
bool SaveBitmap(QImage image, const QString& folder, unsigned nID);

} // namespace artgen
