/*
 * Builds the key block shared by the pad templates on a grid with rows 25 units apart, counted
 * from layout.nTop, and can splice it between a pad's other controls.
 */
#include "screens/input/keypad_digit_keys.h"

#include "text/texts.h"
#include "screens/input/keypad_keys.h"

std::vector<DialogControl> DigitPadKeys(const DigitPadLayout& layout)
{
    constexpr short kRow = 25;
    const auto y = [&](int nRow) { return static_cast<short>(layout.nTop + kRow * nRow); };
    std::vector<DialogControl> keys;
    // "1" to "9" from the bottom row up, three to a row.
    static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // For "5", i is 4: column 1 gives x = 10 + 30 = 40, and row 2 - 1 = 1 gives y = 38 + 25 = 63
    // with the default top. The ids of the digits 1 to 9 must be consecutive, because i is added
    // to the first.
    for (int i = 0; i < 9; ++i)
        // NOLINTNEXTLINE(performance-inefficient-vector-operation): a dozen keys, once per pad template
        keys.push_back(
            PUSHBUTTON(kDigits[i], IDC_KEYPAD_DIGIT1 + i, static_cast<short>(10 + 30 * (i % 3)), y(2 - i / 3), 27, 23)
                .Kept());
    keys.push_back(PUSHBUTTON("0", IDC_KEYPAD_DIGIT0, 10, y(3), 27, 23).Kept());
    if (layout.nPointX >= 0)
        keys.push_back(PUSHBUTTON(".", IDC_KEYPAD_POINT, layout.nPointX, y(3), 27, 23).Kept());
    keys.push_back(PUSHBUTTON(g_strClear, IDC_KEYPAD_CLEAR, 110, y(0), 30, 23));
    keys.push_back(PUSHBUTTON(g_strDelete, IDC_KEYPAD_DELETE, 110, y(1), 30, 23));
    if (layout.bMinMax) {
        keys.push_back(PUSHBUTTON(g_strMin_2, IDC_KEYPAD_MIN, 110, y(2), 30, 23));
        keys.push_back(PUSHBUTTON(g_strMax, IDC_KEYPAD_MAX, 110, y(3), 30, 23));
    }
    return keys;
}

// The list order becomes the template's control order, so a pad chooses through before and after
// where its own controls stand relative to the keys.
std::vector<DialogControl> WithDigitPadKeys(std::initializer_list<DialogControl> before, const DigitPadLayout& layout,
                                            std::initializer_list<DialogControl> after)
{
    std::vector<DialogControl> controls(before);
    const std::vector<DialogControl> keys = DigitPadKeys(layout);
    controls.insert(controls.end(), keys.begin(), keys.end());
    controls.insert(controls.end(), after.begin(), after.end());
    return controls;
}
