/*
 * Paints pictograms from plain QPainter shapes inside a caller's rectangle. At and Part turn
 * fractions of that rectangle into points and boxes, so the shapes scale with it, while most pen
 * widths and corner radii are fixed in painter units. Later shapes cover earlier ones, which makes
 * the drawing order part of the picture. The functions set the pen and brush they need and do not
 * restore the painter's former ones.
 */
#include "pictograms.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace artgen {

const QColor kDotOrange(250, 130, 0);
const QColor kDotBlack(20, 20, 20);

namespace {

const QColor kOutline(50, 50, 56);
const QColor kSteel(150, 156, 166);

// Maps (0, 0) to the top left and (1, 1) to the bottom right. Fractions are not clamped, so values
// outside 0 to 1 land outside r.
QPointF At(const QRectF& r, double fx, double fy)
{
    return {r.left() + r.width() * fx, r.top() + r.height() * fy};
}

// The last two fractions are a size, not a second corner: 0.22 with a width of 0.56 ends at 0.78,
// which centres the part.
QRectF Part(const QRectF& r, double fx, double fy, double fw, double fh)
{
    return {r.left() + r.width() * fx, r.top() + r.height() * fy, r.width() * fw, r.height() * fh};
}

// Puts a white-rimmed dot in the top right corner. Both diameters come from the width, so it stays
// round in an oblong r. Call it last, or the pictogram paints over it.
void Dot(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(colour);
    const double d = r.width() * 0.34;
    p.drawEllipse(QRectF(r.right() - d, r.top(), d, d));
}

// The head's two back corners lie dHead from the tip, 0.5 radians (about 29 degrees) either side
// of the shaft. Taking the angle from atan2 makes this work in every direction.
void Arrow(QPainter& p, QPointF from, QPointF to, double dHead, const QColor& colour, double dWidth)
{
    // The round cap carries the shaft half of dWidth past the tip, 1.2 units for a width of 2.4;
    // leave room for it.
    p.setPen(QPen(colour, dWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPolygonF head;
    head << to << QPointF(to.x() - dHead * std::cos(a - 0.5), to.y() - dHead * std::sin(a - 0.5))
         << QPointF(to.x() - dHead * std::cos(a + 0.5), to.y() - dHead * std::sin(a + 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

} // namespace

void DrawStopSign(QPainter& p, const QRectF& r)
{
    QPolygonF oct;
    const QPointF c = r.center();
    const double rad = r.width() * 0.46;
    for (int k = 0; k < 8; ++k) {
        // The 22.5 degree offset puts flat edges, not corners, at the top, bottom and sides.
        const double a = (k * 45.0 + 22.5) * M_PI / 180.0;
        oct << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
    }
    p.setPen(QPen(QColor(130, 0, 0), 1));
    p.setBrush(QColor(214, 24, 24));
    p.drawPolygon(oct);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(Part(r, 0.22, 0.42, 0.56, 0.16));
}

void DrawPauseBars(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(170, 80, 0), 1));
    p.setBrush(QColor(250, 140, 20));
    // The bars span 0.18 to 0.42 and 0.58 to 0.82, mirror images about the middle.
    p.drawRoundedRect(Part(r, 0.18, 0.12, 0.24, 0.76), 2, 2);
    p.drawRoundedRect(Part(r, 0.58, 0.12, 0.24, 0.76), 2, 2);
}

void DrawPlaySign(QPainter& p, const QRectF& r)
{
    QPolygonF tri;
    tri << At(r, 0.2, 0.1) << At(r, 0.88, 0.5) << At(r, 0.2, 0.9);
    p.setPen(QPen(QColor(10, 50, 150), 1));
    p.setBrush(QColor(30, 100, 220));
    p.drawPolygon(tri);
}

void DrawBelt(QPainter& p, const QRectF& r, const QColor& dot)
{
    const QRectF belt = Part(r, 0.02, 0.36, 0.96, 0.42);
    p.setPen(QPen(kOutline, 2));
    p.setBrush(QColor(90, 96, 110));
    // A radius of half the height turns the ends into half circles.
    p.drawRoundedRect(belt, belt.height() / 2, belt.height() / 2);
    p.setBrush(kSteel);
    // With a diameter of 0.7 and an inset of 0.15 of the belt's height, each wheel's centre is 0.5
    // of the height from the end, the same centre as the rounded end.
    const double d = belt.height() * 0.7;
    p.drawEllipse(QRectF(belt.left() + belt.height() * 0.15, belt.center().y() - d / 2, d, d));
    p.drawEllipse(QRectF(belt.right() - belt.height() * 0.15 - d, belt.center().y() - d / 2, d, d));
    Dot(p, r, dot);
}

void DrawRoller(QPainter& p, const QRectF& r, const QColor& dot)
{
    const QRectF body = Part(r, 0.08, 0.32, 0.84, 0.4);
    // The gradient runs between the body's own top and bottom edges, light to dark, which makes
    // the flat box look round. It must follow the body if that is moved.
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(225, 228, 234));
    g.setColorAt(0.5, QColor(150, 156, 170));
    g.setColorAt(1, QColor(90, 96, 110));
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(g);
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(QColor(60, 60, 66));
    // The axle stubs fill the 0.08 margins beside the body and share its centre line at 0.52.
    p.drawRect(Part(r, 0.0, 0.46, 0.08, 0.12));
    p.drawRect(Part(r, 0.92, 0.46, 0.08, 0.12));
    Dot(p, r, dot);
}

void DrawSpiral(QPainter& p, const QRectF& r, const QColor& dot)
{
    QPainterPath path;
    const QPointF c = At(r, 0.45, 0.55);
    // The angle runs from 0 to 18 radians, nearly three turns, in steps small enough to look
    // curved. The radius grows to about half the width, and in a square r the outer end comes out
    // near (0.78, 0.17), under the dot.
    for (int k = 0; k <= 120; ++k) {
        const double a = k * 0.15;
        const double rad = 0.6 + a * r.width() * 0.028;
        const QPointF pt(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
        // Without the moveTo the path would begin with a line from the painter's origin.
        if (k == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    p.setPen(QPen(QColor(40, 90, 170), 2, Qt::SolidLine, Qt::RoundCap));
    // An open path is still filled when a brush is set, so the brush has to go.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    Dot(p, r, dot);
}

void DrawInkDrops(QPainter& p, const QRectF& r)
{
    const QColor inks[] = {QColor(0, 166, 226), QColor(214, 0, 136), QColor(255, 214, 0)};
    for (int k = 0; k < 3; ++k) {
        // k % 2 lowers the middle drop by 0.22; the three stand 0.32 apart and are 0.3 wide, so
        // they don't touch.
        const QRectF d = Part(r, 0.04 + k * 0.32, 0.2 + (k % 2) * 0.22, 0.3, 0.5);
        QPainterPath drop;
        drop.moveTo(d.center().x(), d.top());
        // The control point level with the bottom gives a smooth, flat base, while the slanted one
        // above lets the two curves meet in a point at the top.
        drop.cubicTo(d.right(), d.top() + d.height() * 0.55, d.right(), d.bottom(), d.center().x(), d.bottom());
        drop.cubicTo(d.left(), d.bottom(), d.left(), d.top() + d.height() * 0.55, d.center().x(), d.top());
        p.setPen(QPen(kOutline, 0.8));
        p.setBrush(inks[k]);
        p.drawPath(drop);
    }
}

void DrawHeadsOverWiper(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(70, 76, 90));
    for (int k = 0; k < 3; ++k)
        p.drawRect(Part(r, 0.08 + k * 0.3, 0.1, 0.24, 0.4));
    p.setBrush(QColor(0, 166, 226));
    // Heads and droplets share the centres 0.2, 0.5 and 0.8, so each droplet hangs under the
    // middle of its head.
    for (int k = 0; k < 3; ++k)
        p.drawEllipse(Part(r, 0.15 + k * 0.3, 0.55, 0.1, 0.1));
    p.setBrush(QColor(30, 100, 220));
    p.drawRoundedRect(Part(r, 0.04, 0.74, 0.92, 0.14), 2, 2);
}

// Two arrows leave the centre in opposite directions, which gives a head at both ends. With the
// carriage they move down to 0.78 to clear the box ending at 0.58; without it they run through the
// centre, above a bar.
void DrawDoubleArrow(QPainter& p, const QRectF& r, bool bWithCarriage)
{
    const QColor colour(30, 110, 60);
    const double y = bWithCarriage ? r.top() + r.height() * 0.78 : r.center().y();
    Arrow(p, QPointF(r.center().x(), y), QPointF(r.left() + r.width() * 0.02, y), r.width() * 0.3, colour, 2.4);
    Arrow(p, QPointF(r.center().x(), y), QPointF(r.left() + r.width() * 0.98, y), r.width() * 0.3, colour, 2.4);
    if (bWithCarriage) {
        p.setPen(QPen(kOutline, 1));
        p.setBrush(QColor(70, 76, 90));
        p.drawRoundedRect(Part(r, 0.26, 0.14, 0.48, 0.44), 2, 2);
    } else {
        p.setPen(QPen(kOutline, 1));
        p.setBrush(kSteel);
        p.drawRect(Part(r, 0.1, 0.74, 0.8, 0.12));
    }
}

void DrawArrowDownToBar(QPainter& p, const QRectF& r)
{
    // The tip stops at 0.66 and the bar starts at 0.74; the shaft's round cap takes 1.5 units of
    // that gap.
    Arrow(p, At(r, 0.5, 0.04), At(r, 0.5, 0.66), r.width() * 0.34, QColor(30, 100, 220), 3);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(Part(r, 0.1, 0.74, 0.8, 0.14));
}

void DrawBeltTarget(QPainter& p, const QRectF& r)
{
    const QRectF belt = Part(r, 0.02, 0.52, 0.96, 0.32);
    p.setPen(QPen(kOutline, 1.6));
    p.setBrush(QColor(90, 96, 110));
    p.drawRoundedRect(belt, belt.height() / 2, belt.height() / 2);
    const QRectF target = Part(r, 0.28, 0.02, 0.44, 0.44);
    p.setPen(QPen(QColor(200, 20, 20), 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(target);
    // Taking a quarter off each side leaves an inner ring of half the diameter.
    p.drawEllipse(target.adjusted(target.width() * 0.25, target.height() * 0.25, -target.width() * 0.25,
                                  -target.height() * 0.25));
    p.drawLine(QPointF(target.center().x(), target.bottom()), QPointF(target.center().x(), belt.top()));
}

void DrawKeyboard(QPainter& p, const QRectF& r)
{
    const QRectF board = Part(r, 0.0, 0.26, 1.0, 0.5);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(70, 76, 90));
    p.drawRoundedRect(board, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 238));
    // The board is divided into 7 by 4 units. The six keys of a row run from 0.55 to 6.25 units
    // across, the rows start 0.5 and 1.6 units down, and the long key spans 1.5 to 5.5, centred
    // below them.
    const double kw = board.width() / 7.0;
    const double kh = board.height() / 4.0;
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k)
            p.drawRect(
                QRectF(board.left() + kw * (k + 0.55), board.top() + kh * (row * 1.1 + 0.5), kw * 0.7, kh * 0.75));
    p.drawRect(QRectF(board.left() + kw * 1.5, board.top() + kh * 2.8, kw * 4, kh * 0.75));
}

void DrawPowerSymbol(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(200, 20, 20), r.width() * 0.11, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring = r.adjusted(r.width() * 0.18, r.height() * 0.2, -r.width() * 0.18, -r.height() * 0.16);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. From 120 over
    // 300 degrees the ring ends at 60, leaving a 60 degree gap at the top for the stem.
    p.drawArc(ring, 120 * 16, 300 * 16);
    p.drawLine(At(r, 0.5, 0.12), At(r, 0.5, 0.48));
}

void DrawSpeaker(QPainter& p, const QRectF& r)
{
    QPolygonF cone;
    cone << At(r, 0.05, 0.36) << At(r, 0.28, 0.36) << At(r, 0.56, 0.12) << At(r, 0.56, 0.88) << At(r, 0.28, 0.64)
         << At(r, 0.05, 0.64);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(60, 60, 66));
    p.drawPolygon(cone);
    p.setPen(QPen(QColor(30, 100, 220), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Starting at -50 and spanning 100 degrees centres both sound waves on three o'clock, opening
    // away from the cone.
    p.drawArc(Part(r, 0.45, 0.3, 0.3, 0.4), -50 * 16, 100 * 16);
    p.drawArc(Part(r, 0.42, 0.16, 0.5, 0.68), -50 * 16, 100 * 16);
}

// The order makes the paper path: the body hides the foot of the upper sheet, and the lower sheet
// then lies over the body's front.
void DrawPrinter(QPainter& p, const QRectF& r, const QColor& body)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(Part(r, 0.25, 0.06, 0.5, 0.34));
    p.setBrush(body);
    p.drawRoundedRect(Part(r, 0.06, 0.36, 0.88, 0.38), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(Part(r, 0.22, 0.66, 0.56, 0.28));
    p.setBrush(QColor(40, 200, 60));
    p.drawEllipse(Part(r, 0.76, 0.44, 0.08, 0.08));
}

void DrawInfoSign(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(10, 60, 150), 1));
    p.setBrush(QColor(30, 100, 220));
    // The margin is a fixed 2 units on each side, so r has to be larger than 4 units.
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(Part(r, 0.43, 0.2, 0.14, 0.14));
    p.drawRoundedRect(Part(r, 0.43, 0.42, 0.14, 0.38), 2, 2);
}

void DrawNotepad(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(255, 250, 210));
    p.drawRect(Part(r, 0.12, 0.08, 0.6, 0.84));
    p.setPen(QPen(QColor(120, 150, 200), 1));
    for (int k = 0; k < 5; ++k)
        p.drawLine(At(r, 0.2, 0.28 + k * 0.13), At(r, 0.64, 0.28 + k * 0.13));
    p.setPen(QPen(QColor(230, 160, 0), 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(At(r, 0.88, 0.16), At(r, 0.52, 0.76));
    // The thin line starts where the thick one ends and forms the pencil's point.
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(At(r, 0.52, 0.76), At(r, 0.48, 0.86));
}

void DrawGear(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    QPolygonF gear;
    const int nTeeth = 8;
    for (int k = 0; k < nTeeth * 4; ++k) {
        const double a = k * M_PI * 2 / (nTeeth * 4);
        // Four points make one tooth: two on the outer radius, then two on the inner. With 8 teeth
        // that is 32 points, 11.25 degrees apart.
        const double rad = (k % 4 < 2) ? r.width() * 0.46 : r.width() * 0.34;
        gear << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
    }
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(150, 156, 166));
    p.drawPolygon(gear);
    // The hub is painted white, not cut out, so it stays white on a coloured background.
    p.setBrush(Qt::white);
    p.drawEllipse(c, r.width() * 0.13, r.width() * 0.13);
}

void DrawControlPanel(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(70, 76, 90));
    p.drawRoundedRect(r.adjusted(2, 4, -2, -4), 3, 3);
    const QColor knobs[] = {QColor(214, 24, 24), QColor(40, 200, 60), QColor(255, 214, 0)};
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(At(r, 0.25 + k * 0.25, 0.25), At(r, 0.25 + k * 0.25, 0.75));
        p.setBrush(knobs[k]);
        // A knob is 0.14 wide and starts 0.07 left of its track, which centres it; k % 2 sets the
        // middle one lower.
        p.drawRect(Part(r, 0.18 + k * 0.25, 0.3 + (k % 2) * 0.25, 0.14, 0.12));
    }
}

void DrawShip(QPainter& p, const QRectF& r)
{
    QPolygonF hull;
    hull << At(r, 0.04, 0.58) << At(r, 0.96, 0.58) << At(r, 0.8, 0.84) << At(r, 0.18, 0.84);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(30, 70, 160));
    p.drawPolygon(hull);
    p.setBrush(Qt::white);
    // Cabin and funnel stand on each other's edges: the cabin ends at the deck, 0.58, and the
    // funnel at the cabin's roof, 0.34. Move them together.
    p.drawRect(Part(r, 0.3, 0.34, 0.4, 0.24));
    p.setBrush(QColor(214, 24, 24));
    p.drawRect(Part(r, 0.54, 0.14, 0.12, 0.2));
    p.setPen(QPen(QColor(0, 140, 200), 1.4));
    p.drawLine(At(r, 0.0, 0.92), At(r, 1.0, 0.92));
}

void DrawDrill(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(250, 140, 20));
    p.drawRoundedRect(Part(r, 0.08, 0.2, 0.6, 0.28), 4, 4);
    p.drawRoundedRect(Part(r, 0.2, 0.44, 0.18, 0.44), 3, 3);
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(Part(r, 0.68, 0.28, 0.1, 0.12));
    p.setPen(QPen(kSteel, 2));
    p.drawLine(At(r, 0.78, 0.34), At(r, 0.98, 0.34));
}

void DrawLogPage(QPainter& p, const QRectF& r)
{
    QPolygonF page;
    // The step from (0.66, 0.04) to (0.84, 0.22) cuts off the top right corner.
    page << At(r, 0.16, 0.04) << At(r, 0.66, 0.04) << At(r, 0.84, 0.22) << At(r, 0.84, 0.96) << At(r, 0.16, 0.96);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.setPen(QPen(QColor(60, 60, 66), 1.2));
    for (int k = 0; k < 5; ++k)
        p.drawLine(At(r, 0.26, 0.32 + k * 0.12), At(r, k % 2 ? 0.62 : 0.74, 0.32 + k * 0.12));
    p.setPen(QPen(QColor(214, 24, 24), 1.2));
    p.drawLine(At(r, 0.26, 0.2), At(r, 0.5, 0.2));
}

void DrawPerson(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(Part(r, 0.32, 0.06, 0.36, 0.36));
    p.setBrush(QColor(30, 100, 220));
    // The ellipse's box reaches below r, to 1.36, but the chord keeps just its upper half, which
    // ends at 0.91.
    p.drawChord(Part(r, 0.12, 0.46, 0.76, 0.9), 0, 180 * 16);
}

void DrawFourColourFlag(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kOutline, 1.4));
    p.drawLine(At(r, 0.12, 0.06), At(r, 0.12, 0.96));
    const QColor inks[4] = {QColor(0, 166, 226), QColor(214, 0, 136), QColor(255, 214, 0), QColor(28, 28, 28)};
    // Without a pen the squares meet with no outline between them.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 4; ++k) {
        p.setBrush(inks[k]);
        // NOLINTNEXTLINE(bugprone-integer-division): k / 2 is the row of the two-by-two squares
        p.drawRect(Part(r, 0.16 + (k % 2) * 0.38, 0.08 + (k / 2) * 0.27, 0.38, 0.27));
    }
}

} // namespace artgen
