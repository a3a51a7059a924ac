#pragma once
// Inside the layer: the dialog font and dialog units. Every face a template names is drawn
// with one installed sans-serif that has Hangul and Chinese (Noto Sans CJK); dialog units
// convert to pixels from that font's metrics the way Windows computes them: the average
// width of "A".."Z""a".."z" over 52 characters, rounded, is 4 horizontal units, the
// character height is 8 vertical units. Points are taken at 96 dots per inch.

#include "platform/win_types.h"

#include <QFont>

namespace platform::detail {

// a * b / c rounded half away from zero, as Windows' MulDiv.
int MulDivRound(int a, int b, int c);

QString SubstituteFamily();
// The substitute font with an em height of nPixelHeight pixels.
QFont SubstituteFont(const char* pszFace, int nPixelHeight);
QFont DialogFont(const char* pszFace, int nPointSize);

struct BaseUnits {
    int cx = 0; // pixels per 4 horizontal dialog units
    int cy = 0; // pixels per 8 vertical dialog units
};
BaseUnits DialogBaseUnits(const QFont& font);
RECT MapDialogRect(const RECT& dlu, const BaseUnits& units);

} // namespace platform::detail
