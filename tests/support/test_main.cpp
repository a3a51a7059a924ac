#include "platform/access_code_hash.h"

#include <gtest/gtest.h>

#include <cstdlib>

// fontconfig keeps its configuration until the process ends, where LeakSanitizer would
// report it; everything else the tests allocate is still checked for leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

int main(int argc, char** argv)
{
    // Every test reads and writes its own files only, in UTC, without a display.
    setenv("TZ", "UTC", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // New access-code hashes cost a millisecond, not a second; the program's count has a test.
    platform::test::SetAccessCodeIterations(1000);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
