/*
 * Paints the button faces from a table of looks, once with English and once with Korean words, and
 * saves them under the numbers in kFaceImages. A look pairs a drawing function with its two
 * captions, and Face puts the pictogram on the left and the words on the right. The Exit and
 * Language faces stand outside the table and are drawn separately.
 */
#include "face_art.h"

#include "art_canvas.h"
#include "pictograms.h"
#include "screens/host/status_images.h"

#include <functional>

namespace artgen {
namespace {

constexpr int kFaceWidth = 86;
constexpr int kFaceHeight = 41;
constexpr int kExitSize = 41;
const QColor kFaceBack(238, 238, 240);
const QColor kWords(24, 24, 28);
// Both areas lie inside the 86 by 41 face: the pictogram spans x 3 to 34 and the words 36 to 84,
// so they do not overlap.
const QRectF kPictogram(3, 5, 31, 31);
const QRectF kWordArea(36, 2, 48, 37);

struct FaceLook {
    // A std::function lets the table hold plain functions next to lambdas that fix a dot colour or
    // a direction.
    std::function<void(QPainter&, const QRectF&)> draw;
    const char* pszEnglish;
    const char* pszKorean; // UTF-8
};

// In the order of FaceSet.
const FaceLook kFaceLooks[kFaceSets] = {
    {DrawStopSign, "Abort", "중단"},
    {DrawPauseBars, "Pause", "일시\n정지"},
    {DrawPlaySign, "Resume", "재개"},
    {[](QPainter& p, const QRectF& r) { DrawBelt(p, r, kDotOrange); }, "Belt\nCleaning", "벨트\n클리닝"},
    {[](QPainter& p, const QRectF& r) { DrawBelt(p, r, kDotBlack); }, "Belt\nCleaning", "벨트\n클리닝"},
    {[](QPainter& p, const QRectF& r) { DrawRoller(p, r, kDotOrange); }, "Roller\nUp", "롤러\n업"},
    {[](QPainter& p, const QRectF& r) { DrawRoller(p, r, kDotBlack); }, "Roller\nDown", "롤러\n다운"},
    {[](QPainter& p, const QRectF& r) { DrawSpiral(p, r, kDotBlack); }, "Spiral\nOn", "나선\n켜기"},
    {[](QPainter& p, const QRectF& r) { DrawSpiral(p, r, kDotOrange); }, "Spiral\nOff", "나선\n끄기"},
    {DrawInkDrops, "Nozzle\nTest", "노즐\n테스트"},
    {DrawHeadsOverWiper, "Head\nCleaning", "헤드\n클리닝"},
    {[](QPainter& p, const QRectF& r) { DrawDoubleArrow(p, r, false); }, "Purge\nPosition", "퍼지\n위치"},
    {DrawArrowDownToBar, "Head\nGap", "헤드\n갭"},
    {[](QPainter& p, const QRectF& r) { DrawDoubleArrow(p, r, true); }, "Carriage\nRelease", "캐리지\n릴리즈"},
    {DrawBeltTarget, "Belt\nHome", "벨트\n홈"},
    {DrawKeyboard, "Keyboard", "키보드"},
};

QImage Face(const FaceLook& look, const char* pszWords)
{
    QImage image = Canvas(kFaceWidth, kFaceHeight, kFaceBack);
    QPainter p(&image);
    Smooth(p);
    look.draw(p, kPictogram);
    // 12 pixels is the upper limit; longer words are shrunk to fit.
    DrawFittedText(p, kWordArea, QString::fromUtf8(pszWords), kWords, 12);
    return image;
}

} // namespace

bool DrawFaces(const QString& folder)
{
    bool bOk = true;
    // One index serves both tables, so kFaceLooks and kFaceImages must keep the same order.
    for (int i = 0; i < kFaceSets; ++i) {
        // &= evaluates both sides, so a failed write does not stop the remaining faces but still
        // makes the result false.
        bOk &= SaveBitmap(Face(kFaceLooks[i], kFaceLooks[i].pszEnglish), folder, kFaceImages[i].nEnglish);
        bOk &= SaveBitmap(Face(kFaceLooks[i], kFaceLooks[i].pszKorean), folder, kFaceImages[i].nKorean);
    }

    QImage exit = Canvas(kExitSize, kExitSize, kFaceBack);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&exit);
        Smooth(p);
        DrawPowerSymbol(p, QRectF(4, 4, kExitSize - 8, kExitSize - 8));
    }
    bOk &= SaveBitmap(exit, folder, kExitFace);

    QImage language = Canvas(kFaceWidth, kFaceHeight, kFaceBack);
    {
        QPainter p(&language);
        Smooth(p);
        DrawSpeaker(p, kPictogram);
        DrawFittedText(p, kWordArea, QStringLiteral("Language"), kWords, 12);
    }
    bOk &= SaveBitmap(language, folder, kLanguageFace);
    return bOk;
}

} // namespace artgen
