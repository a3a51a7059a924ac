#pragma once
// What the alignment tests expect of the text beside the blocks.

#include <cstdio>
#include <string>

// " -20   -19   -18" ... "    19    20  ": each value in four characters and two blanks.
inline std::string ScaleText()
{
    std::string s;
    for (int v = -20; v <= 20; ++v) {
        char field[8];
        std::snprintf(field, sizeof field, "%4d  ", v);
        s += field;
    }
    return s;
}

inline std::string Blanks(int n, const char* pszTitle)
{
    return std::string(static_cast<std::size_t>(n), ' ') + pszTitle;
}
