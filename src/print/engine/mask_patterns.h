#pragma once
// The two keep/drop patterns from which the plane masks of the two-layer print modes are made:
// 1,280 rows of 1,280 two-bit fields (320 bytes), each field 11 (keep) or 00 (drop); rows 0 to
// 1,278 are used, row 1,279 is zero.

#include "platform/win_types.h"

constexpr int kMaskRows = 1280;
constexpr int kMaskRowBytes = 320;
constexpr int kMaskUsedRows = 1279;

struct MaskPattern {
    BYTE byRow[kMaskRows][kMaskRowBytes];
};

// A fade: the kept share falls from nearly all pixels at row 0 to a few at row 1,278, close
// to 1 - (r / 1,279)^2, scattered differently in every row.
extern const MaskPattern g_arrMaskPatternFade;
// Half of the pixels of every row, one of each pair of neighbours, chosen differently in every row.
extern const MaskPattern g_arrMaskPatternUniform;
