// What the main dialog does for the ink screens: a logo click runs its ink code dialog, and the
// refill log stream it holds is closed when it is destroyed.

#include "main_dialog_fixture.h"

#include "platform/message_loop.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <filesystem>

namespace {

// Whether any descriptor of this process is open on the file.
bool OpenInThisProcess(const std::filesystem::path& file)
{
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec) == file)
            return true;
    return false;
}

TEST_F(MainDialogTest, ALogoClickRunsTheInkCodeDialogAndTheRefillLogClosesWithTheMainDialog)
{
    helmo_test::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::filesystem::path log = std::filesystem::path(dir.path()) / "InkRefillLog.txt";
    onModal = [](CDialog& d) {
        if (d.GetTemplateID() != IDD_INK_ABC_CODE_DLG)
            return false;
        d.EndDialog(IDOK);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        opened.clear();
        d.PostMessage(WM_LOGO_CLICK, 0, 0);
        // Its missing files' messages may come before it.
        EXPECT_TRUE(platform::WaitUntil(
            [&] { return std::find(opened.begin(), opened.end(), IDD_INK_ABC_CODE_DLG) != opened.end(); }, 3000));
        ASSERT_EQ(d.InkRefillLog().OpenInkRefillLog(true), 0);
        EXPECT_TRUE(OpenInThisProcess(log));
        d.CloseProgram(0);
    });
    EXPECT_FALSE(OpenInThisProcess(log));
    std::filesystem::current_path(previous);
}

} // namespace
