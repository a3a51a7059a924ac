// The ink code and refill log dialog in a working directory of its own: the built-in list for
// a missing file, the list from a file, a refill line for a set clock, and the log read back.

#include "head_screen_fixture.h"

#include "platform/ctime.h"
#include "platform/files.h"
#include "screens/head/ink_abc_code_dlg.h"
#include "support/temp_dir.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

// Runs the ink code dialog against real files. The fixture moves the process into a temporary
// directory and sets the clock to 9 March 2026, so relative names such as InkRefillLog.txt land
// there and refill lines begin with 20260309. A test puts its files in place, then builds the
// dialog and works its controls in the callback given to Run, and reads the files back once Run
// has returned. Working directory and clock belong to the whole process, so the destructor puts
// both back.
class InkAbcCodeTest : public headtest::HeadScreenTest {
protected:
    InkAbcCodeTest() : m_previous(std::filesystem::current_path())
    {
        // m_previous was filled in the initialiser list, so the old directory is known before this
        // line leaves it.
        std::filesystem::current_path(dir.path());
        const CTime time(2026, 3, 9, 14, 30, 0);
        platform::SetTestNow(std::chrono::system_clock::from_time_t(time.GetTime()));
    }
    ~InkAbcCodeTest() override
    {
        platform::SetTestNow(std::nullopt);
        // Members are destroyed after this body, so the process has left the temporary directory
        // before dir goes.
        std::filesystem::current_path(m_previous);
    }
    static void Put(const char* pszName, const std::string& content)
    {
        // Binary mode keeps line ends exactly as given, and the unnamed stream closes at the end
        // of the statement, so the bytes are in the file before a dialog opens it.
        std::ofstream(pszName, std::ios::binary) << content;
    }
    static std::string Content(const char* pszName)
    {
        std::string s;
        platform::ReadWholeFile(CString(pszName), s);
        return s;
    }
    static std::vector<CString> Items(CComboBox& combo)
    {
        std::vector<CString> items(static_cast<std::size_t>(combo.GetCount()));
        for (int i = 0; i < combo.GetCount(); ++i)
            combo.GetLBText(i, items[static_cast<std::size_t>(i)]);
        return items;
    }
    static std::vector<CString> Lines(CListBox& list)
    {
        std::vector<CString> lines(static_cast<std::size_t>(list.GetCount()));
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetText(i, lines[static_cast<std::size_t>(i)]);
        return lines;
    }
    helmo_test::TempDir dir;

private:
    std::filesystem::path m_previous;
};

TEST_F(InkAbcCodeTest, WithoutFilesTheBuiltInListStandsInAndTheFirstRefillMakesTheLog)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        // The first round's refill leaves a log behind; with it in place the second round would
        // not get the message about a missing log.
        std::filesystem::remove("InkRefillLog.txt");
        boxes.texts.clear();
        CInkAbcCodeDlg dlg;
        Run(dlg, [&](CDialog& d) {
            // Both messages have come by the time the callback starts, the one for the code list
            // before the one for the log.
            EXPECT_EQ(boxes.texts, (std::vector<CString>{g_strInkabccodesTxtFileDoesNot[nLanguage],
                                                         g_strInkRefillLogFileDoes[nLanguage]}));
            const std::vector<CString> items = Items(dlg.m_comboInkCode);
            ASSERT_EQ(items.size(), 10u);
            EXPECT_EQ(items.front(), "7TWA3 Q5-C ink");
            EXPECT_EQ(items.back(), "YYYYY HV-D ink");
            EXPECT_EQ(dlg.m_comboInkCode.GetCurSel(), 0);
            dlg.m_nInkNumber = 4096;
            platform::test::Click(d, IDC_REFILL);
            // The number is padded to eight digits, 4096 giving i00004096. The list shows the line
            // without the line end that the file check below includes.
            EXPECT_EQ(Lines(dlg.m_listRefillLog), std::vector<CString>{"20260309,7TWA3,i00004096,Q5-C,"});
            EXPECT_EQ(dlg.m_listRefillLog.GetCurSel(), 0);
            headtest::PictureInLanguage(d, "ink_abc_code");
            platform::test::Click(d, IDOK);
        });
        EXPECT_EQ(Content("InkRefillLog.txt"), "20260309,7TWA3,i00004096,Q5-C,\r\n");
    }
    EXPECT_EQ(screen.inkRefillLog.m_pInkRefillLogFile, nullptr) << "the log is open only while it is read or written";
}

TEST_F(InkAbcCodeTest, TheListFileAndTheLogAreReadWhateverTheirLineEnds)
{
    Put("InkABCcodes.txt", "AAA11 Red\r\nBBB22 Blue\r\n");
    // One line ends in a bare LF and the other in CR LF, and both count. The refill adds its line
    // at the end and leaves these bytes as they are.
    Put("InkRefillLog.txt", "20250101,OLD,i00000001,Old,\n20250102,OLD,i00000002,Old,\r\n");
    CInkAbcCodeDlg dlg;
    Run(dlg, [&](CDialog& d) {
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_EQ(Items(dlg.m_comboInkCode), (std::vector<CString>{"AAA11 Red ink", "BBB22 Blue ink"}));
        EXPECT_EQ(dlg.m_nLogCount, 2);
        // Index 1 is BBB22 Blue, and 99999999 fills all eight digits of the number field.
        dlg.m_comboInkCode.SetCurSel(1);
        dlg.m_nInkNumber = 99999999;
        platform::test::Click(d, IDC_REFILL);
        EXPECT_EQ(dlg.m_nLogCount, 3);
        EXPECT_EQ(dlg.m_listRefillLog.GetCurSel(), 2);
        platform::test::Click(d, IDOK);
    });
    EXPECT_EQ(Content("InkRefillLog.txt"),
              "20250101,OLD,i00000001,Old,\n20250102,OLD,i00000002,Old,\r\n20260309,BBB22,i99999999,Blue,\r\n");
    EXPECT_EQ(dlg.m_pInkListFile, nullptr) << "the list file is closed with the dialog";
}

TEST_F(InkAbcCodeTest, ARefillWithoutASelectionUsesTheFirstInk)
{
    // An empty log counts as present. With no list file the built-in list is used, so the first
    // ink is 7TWA3 Q5-C.
    Put("InkRefillLog.txt", "");
    CInkAbcCodeDlg dlg;
    Run(dlg, [&](CDialog& d) {
        // Drops the messages from opening, so that the first text left is the one the refill
        // causes.
        boxes.texts.clear();
        dlg.m_comboInkCode.SetCurSel(-1);
        dlg.m_nInkNumber = 7;
        platform::test::Click(d, IDC_REFILL);
        platform::test::Click(d, IDOK);
    });
    EXPECT_EQ(boxes.texts.front(), "Unknow ink");
    EXPECT_EQ(Content("InkRefillLog.txt"), "20260309,7TWA3,i00000007,Q5-C,\r\n");
}

TEST_F(InkAbcCodeTest, ALinkInPlaceOfTheRefillLogIsRefusedWithAMessage)
{
    Put("elsewhere.txt", "kept\n");
    std::filesystem::create_symlink(std::filesystem::absolute("elsewhere.txt"), "InkRefillLog.txt");
    // Starts before the dialog exists, so messages from its opening are captured along with those
    // from the refill.
    testing::internal::CaptureStderr();
    CInkAbcCodeDlg dlg;
    Run(dlg, [&](CDialog& d) {
        dlg.m_nInkNumber = 5;
        platform::test::Click(d, IDC_REFILL);
        // A refill that could not be logged is not counted either.
        EXPECT_EQ(dlg.m_nLogCount, 0);
        platform::test::Click(d, IDOK);
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Content("elsewhere.txt"), "kept\n");
    EXPECT_NE(err.find("InkRefillLog.txt is a symbolic link"), std::string::npos) << err;
    // Stops the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(screen.logLines.empty());
    EXPECT_NE(screen.logLines.back().str().find("InkRefillLog.txt is a symbolic link"), std::string::npos);
}

TEST_F(InkAbcCodeTest, ALogThatIsThereButCannotBeReadIsNotCalledMissing)
{
    Put("InkABCcodes.txt", "AAA11 Red\r\n");
    Put("elsewhere.txt", "20250101,OLD,i00000001,Old,\n");
    // Each case puts something other than a plain file under the log's name; make holds the step
    // that does so.
    struct Case {
        const char* pszWhat;
        void (*make)();
    };
    const Case cases[] = {
        {"a folder", [] { std::filesystem::create_directory("InkRefillLog.txt"); }},
        {"a link",
         [] { std::filesystem::create_symlink(std::filesystem::absolute("elsewhere.txt"), "InkRefillLog.txt"); }},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Clears what the case before left. For a link this removes the link itself and keeps
        // elsewhere.txt.
        std::filesystem::remove_all("InkRefillLog.txt");
        c.make();
        boxes.texts.clear();
        CInkAbcCodeDlg dlg;
        Run(dlg, [&](CDialog& d) {
            // The list file exists, so this is the single message expected, and it differs from
            // the one for a missing log.
            EXPECT_EQ(boxes.texts, std::vector<CString>{g_strInkRefillLogFileCannotRead[0]});
            EXPECT_EQ(dlg.m_listRefillLog.GetCount(), 0);
            platform::test::Click(d, IDOK);
        });
    }
    // Ends the capture and drops its text; googletest allows one stderr capture at a time.
    testing::internal::GetCapturedStderr();
}

} // namespace
