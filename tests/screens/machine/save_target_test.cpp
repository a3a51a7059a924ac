// Where a save dialog may write, with DriveD at the folder that also holds the installation and
// registry files (as the default, the home folder, does).

#include "platform/installation.h"
#include "platform/registry.h"
#include "screens/host/save_target.h"
#include "support/temp_dir.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Feeds a table of paths to SaveTargetRefusal and compares the answer in both languages. An
// allowed path gives an empty string, and a refused one gives the path as typed in brackets
// followed by the reason. The reason arrays are indexed by g_nLanguage, with English at 0 and
// Korean at 1.
const char* const kOutsideDriveD[]
    = {"Files can be saved only in the folders of drive D:.", "파일은 D: 드라이브의 폴더에만 저장할 수 있습니다."};
const char* const kConsoleFile[] = {"This file belongs to the program and cannot be replaced.",
                                    "이 파일은 프로그램이 사용하는 파일이므로 바꿀 수 없습니다."};

TEST(SaveTarget, OnlyTheDriveDTreeAndNeverAFileTheConsoleKeeps)
{
    // The sandbox has to exist before the first use of the settings and registry paths, which the
    // test then writes to.
    helmo_test::SandboxEnvironment sandbox;
    const std::string root = sandbox.dir().path();
    CInstallationSettings::Instance().SetString("DriveD", CString(root));
    fs::create_directories(root + "/PX-7362/EXPORT");
    fs::create_directories(root + "/PX-7362/SETFILE");
    fs::create_directories(root + "/PX-7362/LISTFILE");
    std::ofstream(platform::RegistryFilePath()) << "[General]\n";
    // The link is spelled under EXPORT but leads into SETFILE, so a file reached through it must
    // be refused like one in SETFILE itself.
    fs::create_symlink(root + "/PX-7362/SETFILE", root + "/PX-7362/EXPORT/via-link");
    const std::string outsideLink = root + "/PX-7362/EXPORT/out";
    fs::create_symlink("/tmp", outsideLink);

    struct Case {
        std::string path;
        const char* const* reason; // null: allowed
    };
    // CONFIG\new is not created above, so a missing folder is no reason to refuse. Three steps up
    // from EXPORT pass PX-7362 and the root and end outside it. The last two rows are refused for
    // the folder RIPFILE and for the ending RTL.
    const Case cases[] = {
        {"D:\\PX-7362\\EXPORT\\a.csv", nullptr},
        {"D:\\PX-7362\\CONFIG\\new\\x.sei", nullptr},
        {"D:\\PX-7362\\EXPORT\\..\\..\\..\\a.csv", kOutsideDriveD},
        {"/tmp/a.csv", kOutsideDriveD},
        {outsideLink + "/a.csv", kOutsideDriveD},
        {"", kOutsideDriveD},
        {CInstallationSettings::Instance().FilePath(), kConsoleFile},
        {platform::RegistryFilePath(), kConsoleFile},
        {"D:\\PX-7362\\SETFILE\\JobSet.bin", kConsoleFile},
        {"D:\\PX-7362\\EXPORT\\via-link\\JobSet.bin", kConsoleFile},
        {"D:\\PX-7362\\LISTFILE\\JobHistory.lst", kConsoleFile},
        {"D:\\PX-7362\\RIPFILE\\a.csv", kConsoleFile},
        {"D:\\PX-7362\\EXPORT\\a.RTL", kConsoleFile},
    };
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        for (const Case& c : cases) {
            const CString want = c.reason ? CString("[" + c.path + "] - " + c.reason[nLanguage]) : CString();
            EXPECT_EQ(SaveTargetRefusal(CString(c.path)), want) << c.path;
        }
    }
    g_nLanguage = 0;
}

} // namespace
