#pragma once
// The key block of the key pads' templates: the digits, the point and the edit keys, in the
// order the pads list them. The pads place the block apart and leave out the keys they lack.

#include "platform/dialog_template.h"

#include <initializer_list>
#include <vector>

struct DigitPadLayout {
    short nTop = 38;     // the row of "7", "8" and "9" and of the clear key
    short nPointX = -1;  // the point key's column; -1 without a point key
    bool bMinMax = true; // the minimum and maximum keys under the delete key
};

std::vector<DialogControl> DigitPadKeys(const DigitPadLayout& layout);

// The pad's template controls: those before the key block, the block, those after it.
std::vector<DialogControl> WithDigitPadKeys(std::initializer_list<DialogControl> before, const DigitPadLayout& layout,
                                            std::initializer_list<DialogControl> after);
