// Save and Export on a fresh install: the console's folders of DriveD are missing when it
// starts (but for one job record and one alarm record, without which the two exports are not
// offered), and Setting Save, Adjustment Save, History Export and Log Export each write their
// file into the folders, which the console made when it started.

#include "console_journey.h"

#include "support/job_history_bytes.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace pt = platform::test;

constexpr UINT IDC_SETTING_SAVE = 1652;
constexpr UINT IDC_ADJUSTMENT_SAVE = 1030;
constexpr UINT IDC_EXPORT = 1681; // the history's and the log's
constexpr int kSettingTab = 4;
constexpr int kAdjustmentTab = 5;
constexpr int kHistoryTab = 3;
constexpr int kLogTab = 9; // at level 1
constexpr std::size_t kAlarmRecordBytes = 48;

// One alarm (Cover Open) of 2024-03-05 14:02:09.
std::string AlarmRecordBytes()
{
    std::string b(kAlarmRecordBytes, '\0');
    const int words[] = {2024, 3, 2, 5, 14, 2, 9, 57};
    for (int i = 0; i < 8; ++i)
        helmo_test::PutLE(b, 2 * static_cast<std::size_t>(i), static_cast<std::uint64_t>(words[i]), 2);
    helmo_test::PutLE(b, 16, 1ULL << 2, 8);
    return b;
}

} // namespace

class SaveExportJourney : public ConsoleJourney {
protected:
    // The message box that the next click opens: its text is kept, then OK.
    void KeepNextBox()
    {
        AnswerNext([this](CDialog& box) {
            boxes.push_back(pt::MessageBoxText(box));
            pt::Click(box, IDOK);
        });
    }
    // The same for the notice of a page (a message dialog).
    void KeepNextNotice()
    {
        AnswerNext([this](CDialog& notice) {
            boxes.push_back(static_cast<CMessageDlg&>(notice).m_strMessage);
            pt::Click(notice, IDOK);
        });
    }
    void PutRecord(const std::string& path, const std::string& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Tree() const { return sandbox.driveD() + "/PX-7362"; }
    std::vector<CString> boxes;
};

TEST_P(SaveExportJourney, SaveAndExportOnAnEmptyDriveD)
{
    ASSERT_FALSE(fs::exists(Tree())) << "DriveD is not empty";
    helmo_test::HistoryFields job;
    job.name = u"sample.rtl";
    job.startYear = job.endYear = 2024;
    job.startMonth = job.endMonth = 3;
    job.startDay = job.endDay = 5;
    PutRecord(Tree() + "/LISTFILE/JobHistory.lst", helmo_test::HistoryRecordBytes(job));
    PutRecord(Tree() + "/LOG/Error.log", AlarmRecordBytes());
    Run([&](CHelmoDlg&) {
        ASSERT_TRUE(ChooseTab(kSettingTab));
        pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\journey.sei");
        KeepNextNotice();
        ASSERT_TRUE(Press(IDC_SETTING_SAVE));
        EXPECT_TRUE(fs::is_regular_file(Tree() + "/CONFIG/journey.sei"));

        ASSERT_TRUE(ChooseTab(kAdjustmentTab));
        pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\journey.aln");
        KeepNextNotice();
        ASSERT_TRUE(Press(IDC_ADJUSTMENT_SAVE));
        EXPECT_TRUE(fs::is_regular_file(Tree() + "/CONFIG/journey.aln"));

        ASSERT_TRUE(ChooseTab(kHistoryTab));
        pt::AnswerNextFileDialog("D:\\PX-7362\\EXPORT\\history.csv");
        KeepNextBox();
        ASSERT_TRUE(Press(IDC_EXPORT));
        EXPECT_TRUE(fs::is_regular_file(Tree() + "/EXPORT/history.csv"));

        ASSERT_TRUE(EnterLevel(1));
        ASSERT_TRUE(ChooseTab(kLogTab));
        pt::AnswerNextFileDialog("D:\\PX-7362\\EXPORT\\alarms.csv");
        KeepNextBox();
        ASSERT_TRUE(Press(IDC_EXPORT));
        EXPECT_TRUE(fs::is_regular_file(Tree() + "/EXPORT/alarms.csv"));
    });
    const int n = GetParam();
    EXPECT_EQ(boxes, (std::vector<CString>{g_strSaveOk[n], g_strSaveOk[n], "Export OK.", "Export OK."}));
}

CONSOLE_JOURNEYS(SaveExportJourney);
