#pragma once
// The operator access codes: installation settings kept as salted hashes. The level-1 code
// has six digits, the level-2 code four, and level 3 has two codes of eight digits.

#include <span>

struct AccessCodeSetting {
    const char* pszKey; // installation setting
    int nLevel;         // 0: a code that a screen asks for, not an operator level
    int nDigits;        // a screen's code has at most this many, possibly none
};

// In the order a typed code is compared with them.
inline constexpr AccessCodeSetting kAccessCodeSettings[] = {
    {"AccessCodeLevel1", 1, 6},
    {"AccessCodeLevel2", 2, 4},
    {"AccessCodeLevel3", 3, 8},
    {"AccessCodeLevel3Second", 3, 8},
};

// The codes that screens ask for before an action.
inline constexpr AccessCodeSetting kScreenAccessCodeSettings[] = {
    {"AccessCodeTotalPrintTimeClear", 0, 8},
};
// The calibration access code: one to eight digits, no operator level (level 0).
inline constexpr AccessCodeSetting kCalibrationAccessCodeSetting = {"AccessCodeCalibration", 0, 8};
