// The program's registrations of the screens that lower libraries open (app_tests is linked
// as the program is).
#include "screens/host/screen_opener.h"
#include "screens/support/host_screen_openers.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenOpenersOfTheProgram, EveryScreenTheHostOpenedIsRegistered)
{
    for (const char* pszName : screentest::kHostScreenOpeners)
        EXPECT_TRUE(IsScreenOpenerRegistered(pszName)) << pszName;
}

} // namespace
