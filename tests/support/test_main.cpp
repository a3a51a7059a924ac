#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Every test reads and writes its own files only.
    setenv("TZ", "UTC", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
