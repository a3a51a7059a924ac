// The save dialogs' prompt: a path the save rule refuses is refused before any replace is asked
// for; a path it takes is replaced only once the operator agreed.

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "screens/host/file_save_prompt.h"
#include "screens/host/save_target.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace pt = platform::test;

// Gives each test a sandboxed drive D with the two folders used here, and a message box handler
// that records every text and answers Yes. A test reads the recorded boxes to see what the
// operator would have been asked, and in which order.
class FileSavePromptTest : public helmo_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        fs::create_directories(sandbox.driveD() + "/PX-7362/EXPORT");
        fs::create_directories(sandbox.driveD() + "/PX-7362/SETFILE");
        m_previous = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            boxes.push_back(text);
            return IDYES;
        });
    }
    void TearDown() override
    {
        // The installed handler captures this fixture, so the earlier one goes back before the
        // fixture is destroyed.
        platform::SetMessageBoxHandler(m_previous);
        UiTest::TearDown();
    }
    // A file of the DriveD tree with some content.
    void Put(const std::string& below) const { std::ofstream(sandbox.driveD() + "/" + below) << "old"; }

    helmo_test::SandboxEnvironment sandbox;
    std::vector<CString> boxes;

private:
    platform::MessageBoxHandler m_previous;
};

TEST_F(FileSavePromptTest, ARefusedPathIsRefusedBeforeAnyReplaceIsAskedFor)
{
    Put("PX-7362/EXPORT/old.csv");
    // The file the console keeps exists as well. A replace question would therefore be possible
    // for it, and its absence shows that the refusal came first.
    Put("PX-7362/SETFILE/JobSet.bin");
    // Outside the DriveD tree the dialog gives the path with backslashes.
    CString strInstallation(sandbox.dir().file("installation.ini"));
    strInstallation.Replace('/', '\\');
    struct Case {
        const char* pszWhat;
        CString strPath;
        bool bChosen;
        std::vector<CString> boxes;
    };
    const Case cases[] = {
        {"a new file", "D:\\PX-7362\\EXPORT\\new.csv", true, {}},
        {"a file that is there, replaced after the question",
         "D:\\PX-7362\\EXPORT\\old.csv",
         true,
         {"old.csv already exists.\nDo you want to replace it?"}},
        {"a file the console keeps",
         "D:\\PX-7362\\SETFILE\\JobSet.bin",
         false,
         {SaveTargetRefusal("D:\\PX-7362\\SETFILE\\JobSet.bin")}},
        {"a file outside the DriveD tree", strInstallation, false, {SaveTargetRefusal(strInstallation)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        boxes.clear();
        // FALSE makes it a save dialog. The flags leave out OFN_OVERWRITEPROMPT, so the dialog is
        // not asked to put a replace question of its own.
        CFileDialog dlg(FALSE, "csv", nullptr, OFN_HIDEREADONLY, "CSV files(*.csv)|*.csv||");
        dlg.m_ofn.lpstrInitialDir = "D:\\PX-7362\\EXPORT";
        // The answer has to be set before RunSaveDialog, which opens the dialog and takes it.
        pt::AnswerNextFileDialog(c.strPath);
        // A marker for the output path: a refused choice must leave it alone, a taken one must
        // overwrite it with the chosen path.
        CString strPath = "unchanged";
        EXPECT_EQ(RunSaveDialog(dlg, strPath), c.bChosen);
        EXPECT_EQ(strPath, c.bChosen ? c.strPath : CString("unchanged"));
        // Compares the whole list, so an extra box fails too: none for a new file, the question
        // alone for old.csv, the refusal alone for the last two cases.
        EXPECT_EQ(boxes, c.boxes);
    }
}

} // namespace
