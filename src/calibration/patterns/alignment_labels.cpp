/*
 * Builds the scale and the indented titles as plain text; the 41 scale values take six characters
 * each, 246 in all.
 */
#include "calibration/patterns/alignment_labels.h"

#include <cstdio>

std::string AlignmentScaleText()
{
    std::string text;
    for (int v = -20; v <= 20; ++v) {
        char field[16];
        std::snprintf(field, sizeof field, "%4d  ", v);
        text += field;
    }
    return text;
}

std::string LeadingBlanks(int nBlanks, const char* pszTitle)
{
    return std::string(static_cast<std::size_t>(nBlanks), ' ') + pszTitle;
}
