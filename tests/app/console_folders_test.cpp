// What a start clears of a killed console's saves: the temporaries of a replace wherever a
// save may have been in the D: tree, and nothing of anyone else's.

#include "app/console_folders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ConsoleFolders, TheTemporariesOfAReplaceAreRemovedWhereverASaveCanHaveBeen)
{
    helmo_test::SandboxEnvironment sandbox;
    const std::string d = sandbox.driveD();
    const std::string outside = sandbox.dir().file("outside");
    fs::create_directories(d + "/PX-7362/EXPORT/2026/March");
    fs::create_directories(d + "/.hidden");
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, d + "/PX-7362/EXPORT/linked");
    // The working folder is D: itself, where a waveform's save dialog opens.
    fs::current_path(d);
    struct Case {
        std::string path;
        bool bRemoved;
    };
    const Case cases[] = {
        {d + "/PX-7362/EXPORT/2026/jobs.csv.tmp0a1b2c3d", true},
        {d + "/PX-7362/EXPORT/2026/March/alarms.csv.tmpDEADBEEF", true},
        {"wave.txt.tmp89abcdef", true},
        {d + "/PX-7362/EXPORT/2026/jobs.csv", false},
        {d + "/PX-7362/EXPORT/2026/notes.tmp", false},
        // No save dialog offers a hidden folder, and a link leads out of the tree.
        {d + "/.hidden/x.csv.tmp01234567", false},
        {outside + "/x.csv.tmp01234567", false},
    };
    for (const Case& c : cases)
        std::ofstream(c.path) << "x";
    PrepareConsoleFolders();
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(c.path), !c.bRemoved) << c.path;
    EXPECT_TRUE(fs::is_directory(d + "/PX-7362/LISTFILE"));
}

} // namespace
