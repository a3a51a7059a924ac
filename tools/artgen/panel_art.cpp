/*
 * Paints the small ink bitmaps and saves them to a folder under the ids it is given in tables.
 * DrawPanelImages walks kInkLooks and kInkImages with one index, so both must keep the same ink
 * order. Tank icons come from SubTankIcon, while the gauge painters share GaugeBody, which draws
 * the glass and hands back the area left for a letter, a level or a cross.
 */
#include "panel_art.h"

#include "art_canvas.h"
#include "screens/host/status_images.h"

#include <QPainterPath>

namespace artgen {
namespace {

struct InkLook {
    const char* pszLetters;
    QColor colour;
    QColor letterOnColour; // a letter drawn on the ink's colour
    int nIconWidth;
};

// In the order of PanelInk.
// clang-format off
const InkLook kInkLooks[kPanelInks] = {
    {"Y", QColor(255, 214, 0), QColor(40, 40, 40), 23},
    {"R", QColor(214, 32, 32), Qt::white, 23},
    {"O", QColor(250, 128, 10), Qt::white, 24},
    {"M", QColor(214, 0, 136), Qt::white, 23},
    {"K", QColor(28, 28, 28), Qt::white, 23},
    {"B", QColor(28, 70, 206), Qt::white, 24},
    {"V", QColor(126, 48, 186), Qt::white, 23},
    {"Gy", QColor(96, 96, 102), Qt::white, 24},
    {"C", QColor(0, 166, 226), Qt::white, 23},
};
// clang-format on

// The two pairs that only the main ink tank notice loads.
const InkLook kSecondOrange = {"O", QColor(255, 150, 40), Qt::white, 24};
const InkLook kWhiteGreen = {"WG", QColor(0, 150, 70), Qt::white, 24};

const QColor kFrame(70, 70, 74);
const QColor kGaugeGrey(176, 176, 178);
const QColor kGaugeBack(246, 246, 246);
const QColor kAlarmRed(214, 20, 20);
constexpr int kGaugeWidth = 23;
constexpr int kGaugeHeight = 31;
constexpr int kIconHeight = 24;

// A full tank takes the ink's colour and its matching letter colour; an empty one is white with a
// dark letter, so light inks stay readable.
QImage SubTankIcon(const InkLook& ink, bool bFull)
{
    QImage image = Canvas(ink.nIconWidth, kIconHeight, Qt::transparent);
    QPainter p(&image);
    Smooth(p);
    // The half-pixel inset leaves room for the 1.2 pen: a 24-wide icon gets a 21 x 20 tank ending
    // at 22.5.
    const QRectF tank(1.5, 2.5, ink.nIconWidth - 3.0, kIconHeight - 4.0);
    p.setPen(QPen(kFrame, 1.2));
    p.setBrush(bFull ? ink.colour : QColor(Qt::white));
    p.drawRoundedRect(tank, 4, 4);
    // The second character decides the size: "Y" has the terminator there and gets 14, "Gy" gets
    // 11. The letters must therefore not be an empty string.
    DrawFittedText(p, tank, QString::fromLatin1(ink.pszLetters), bFull ? ink.letterOnColour : QColor(30, 30, 30),
                   ink.pszLetters[1] ? 11 : 14);
    return image;
}

// The gauge's glass: a frame with a cap, returned as the inner area.
QRectF GaugeBody(QPainter& p, const QColor& back)
{
    p.setPen(QPen(kFrame, 1.2));
    p.setBrush(kFrame);
    p.drawRect(QRectF(8, 0.5, 7, 3));
    p.setBrush(back);
    // On the 23 x 31 canvas the body is 20 x 26, and the returned area is 17 x 23 with its corner
    // at (3, 5).
    const QRectF body(1.5, 3.5, kGaugeWidth - 3.0, kGaugeHeight - 5.0);
    p.drawRoundedRect(body, 2, 2);
    return body.adjusted(1.5, 1.5, -1.5, -1.5);
}

QImage LetterGauge(const QString& letter, const QColor& back, const QColor& letterColour)
{
    QImage image = Canvas(kGaugeWidth, kGaugeHeight, Qt::transparent);
    QPainter p(&image);
    Smooth(p);
    const QRectF inner = GaugeBody(p, back);
    DrawFittedText(p, inner, letter, letterColour, 16);
    return image;
}

QImage LevelGauge(const InkLook& ink, int nLevel)
{
    QImage image = Canvas(kGaugeWidth, kGaugeHeight, Qt::transparent);
    QPainter p(&image);
    Smooth(p);
    const QRectF inner = GaugeBody(p, kGaugeBack);
    // The fill grows up from the bottom edge. At five levels a step is 23 / 5 = 4.6 pixels, so
    // level 2 covers the lowest 9.2.
    const double dStep = inner.height() / kGaugeLevels;
    p.setPen(Qt::NoPen);
    p.setBrush(ink.colour);
    p.drawRect(QRectF(inner.left(), inner.bottom() - dStep * nLevel, inner.width(), dStep * nLevel));
    // Marks of the fifths.
    p.setPen(QPen(QColor(90, 90, 94), 0.8));
    // Starts at 1 and stops short of kGaugeLevels, as the bottom and top edges need no mark.
    for (int k = 1; k < kGaugeLevels; ++k) {
        const double y = inner.bottom() - dStep * k;
        p.drawLine(QPointF(inner.left(), y), QPointF(inner.left() + 5, y));
    }
    return image;
}

QImage ErrorGauge()
{
    QImage image = Canvas(kGaugeWidth, kGaugeHeight, Qt::transparent);
    QPainter p(&image);
    Smooth(p);
    const QRectF inner = GaugeBody(p, kGaugeGrey);
    p.setPen(QPen(kAlarmRed, 2.6, Qt::SolidLine, Qt::RoundCap));
    const QRectF x = inner.adjusted(3, 5, -3, -5);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.topRight(), x.bottomLeft());
    return image;
}

} // namespace

// Returns false if at least one bitmap could not be saved. The &= does not short-circuit, so the
// remaining images are still drawn and written after a failure.
bool DrawPanelImages(const QString& folder)
{
    bool bOk = true;
    for (int i = 0; i < kPanelInks; ++i) {
        const InkImageIds& ids = kInkImages[i];
        const InkLook& ink = kInkLooks[i];
        bOk &= SaveBitmap(SubTankIcon(ink, false), folder, ids.nLittle);
        bOk &= SaveBitmap(SubTankIcon(ink, true), folder, ids.nFull);
        // An id of 0 marks an ink without gauges; it gets just its two tank icons.
        if (ids.nEmpty == 0)
            continue;
        bOk &= SaveBitmap(LetterGauge(QStringLiteral("E"), kGaugeGrey, kAlarmRed), folder, ids.nEmpty);
        bOk &= SaveBitmap(LetterGauge(QStringLiteral("E"), ink.colour, ink.letterOnColour), folder, ids.nEmptyBlink);
        for (int nLevel = 1; nLevel <= kGaugeLevels; ++nLevel)
            bOk &= SaveBitmap(LevelGauge(ink, nLevel), folder, ids.anLevel[nLevel - 1]);
    }
    for (const auto& [look, ids] :
         {std::pair{kSecondOrange, kSecondOrangeIcons}, std::pair{kWhiteGreen, kWhiteGreenIcons}}) {
        // Index 0 is the empty tank's id and index 1 the full one's.
        bOk &= SaveBitmap(SubTankIcon(look, false), folder, ids[0]);
        bOk &= SaveBitmap(SubTankIcon(look, true), folder, ids[1]);
    }
    bOk &= SaveBitmap(ErrorGauge(), folder, kGaugeError);
    return bOk;
}

} // namespace artgen
