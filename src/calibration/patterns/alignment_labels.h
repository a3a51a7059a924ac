#pragma once
// What the bidirectional and horizontal alignment patterns print beside their blocks: the
// scale of offsets -20 to 20 and the titles, each title after a run of blank cells.

#include <string>

// Each value right-aligned in four characters and two blanks: " -20   -19 ...    20  ".
std::string AlignmentScaleText();
// nBlanks blank cells, then the title.
std::string LeadingBlanks(int nBlanks, const char* pszTitle);
