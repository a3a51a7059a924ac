/*
 * Declares the pictogram painters and the two dot colours their callers can pass in. The functions
 * change the painter's pen and brush and leave them so, and they set no render hints, so smoothing
 * is up to the caller. Several sizes come from the width alone, hence the need for a square.
 */
#pragma once
// The pictograms of the button faces and tab icons, each drawn into the square it is given.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace artgen {

// The extern matters: a const at namespace scope is otherwise private to its source file, and the
// definitions in pictograms.cpp would not link.
extern const QColor kDotOrange;
extern const QColor kDotBlack;

void DrawStopSign(QPainter& p, const QRectF& r);
void DrawPauseBars(QPainter& p, const QRectF& r);
void DrawPlaySign(QPainter& p, const QRectF& r);
void DrawBelt(QPainter& p, const QRectF& r, const QColor& dot);
void DrawRoller(QPainter& p, const QRectF& r, const QColor& dot);
void DrawSpiral(QPainter& p, const QRectF& r, const QColor& dot);
void DrawInkDrops(QPainter& p, const QRectF& r);
void DrawHeadsOverWiper(QPainter& p, const QRectF& r);
void DrawDoubleArrow(QPainter& p, const QRectF& r, bool bWithCarriage);
void DrawArrowDownToBar(QPainter& p, const QRectF& r);
void DrawBeltTarget(QPainter& p, const QRectF& r);
void DrawKeyboard(QPainter& p, const QRectF& r);
void DrawPowerSymbol(QPainter& p, const QRectF& r);
void DrawSpeaker(QPainter& p, const QRectF& r);

// Tab icons.
void DrawPrinter(QPainter& p, const QRectF& r, const QColor& body);
void DrawInfoSign(QPainter& p, const QRectF& r);
void DrawNotepad(QPainter& p, const QRectF& r);
void DrawGear(QPainter& p, const QRectF& r);
void DrawControlPanel(QPainter& p, const QRectF& r);
void DrawShip(QPainter& p, const QRectF& r);
void DrawDrill(QPainter& p, const QRectF& r);
void DrawLogPage(QPainter& p, const QRectF& r);
void DrawPerson(QPainter& p, const QRectF& r);
void DrawFourColourFlag(QPainter& p, const QRectF& r);

} // namespace artgen
