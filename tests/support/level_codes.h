#pragma once
// The operator access codes that the tests store and type: one for each setting of
// kAccessCodeSettings, in its order.

#include "app/access_code_keys.h"
#include "platform/access_code.h"

namespace helmo_test {

inline constexpr const char* kLevelCodes[4] = {"123456", "2468", "13572468", "86427531"};
inline constexpr const char* kLevel1Code = kLevelCodes[0];
inline constexpr const char* kLevel3Code = kLevelCodes[2];

// Stores the code of setting i; false when it could not be stored.
inline bool StoreLevelCode(int i)
{
    return platform::SetAccessCode(kAccessCodeSettings[i].pszKey, kLevelCodes[i]);
}

// Stores every code; false when one could not be stored.
inline bool StoreLevelCodes()
{
    for (int i = 0; i < 4; ++i) {
        if (!StoreLevelCode(i))
            return false;
    }
    return true;
}

} // namespace helmo_test
