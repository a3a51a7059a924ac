// The waveform dialogs against the simulator's waveform tables: a table written from a file
// and read back into another, what a bad file sends (nothing), and a failed transfer.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "platform/files.h"
#include "screens/head/head_waveform_dlg.h"
#include "screens/head/head_waveform_wait_dlgs.h"
#include "support/temp_dir.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class HeadWaveformTest : public headtest::HeadScreenTest {
protected:
    // Writes the content under the test's temporary folder and returns the full path. The same
    // name may be used again, as the loop over bad files does with bad.txt.
    std::string File(const std::string& name, const std::string& content)
    {
        std::string path = dir.file(name);
        platform::WriteFileAtomic(CString(path), content.data(), content.size());
        return path;
    }
    // One number per line, each 7 more than the last and wrapped at 256: from 3 it runs 3, 10, 17,
    // and the line at index 37 holds 262 % 256 = 6. As 7 and 256 share no factor, no value repeats
    // within the 224 of a table, so a shifted or swapped byte shows up.
    static std::string Numbers(int nCount, int nFirst = 0)
    {
        std::string s;
        for (int i = 0; i < nCount; ++i)
            s += std::to_string((nFirst + 7 * i) % 256) + "\n";
        return s;
    }
    // Adds up the writes to every data block, whose addresses lie 4 apart, and to the start
    // command. Zero therefore means that no part of a table went out.
    int DataWrites()
    {
        int n = 0;
        for (int k = 0; k < kWaveformBlockCount; ++k)
            n += Writes(WORD(REG_WAVEFORM_DATA_OUT + 4 * k));
        return n + Writes(REG_WAVEFORM_WRITE_START);
    }
    helmo_test::TempDir dir;
};

TEST_F(HeadWaveformTest, ATableWrittenFromAFileReadsBackIntoAnother)
{
    const std::string source = File("in.txt", Numbers(224, 3));
    CHeadWaveformWriteWaitDlg write;
    // The head number is the second byte of the start payloads checked below, {1, 5, 0, 0}.
    write.m_nHead = 5;
    write.m_strFilePath = CString(source);
    ASSERT_EQ(Run(write), IDOK);
    EXPECT_EQ(Written(REG_WAVEFORM_WRITE_START), (std::vector<std::vector<BYTE>>{{1, 5, 0, 0}}));
    // Looks into the simulator's own table, so the write is proved without the read dialog.
    // Otherwise two errors that cancel each other, such as a reversed order in both directions,
    // could pass.
    const auto table = Machine([](CSimMachine& m) { return m.Waveforms().Head(5); });
    for (int i = 0; i < 224; ++i)
        ASSERT_EQ(table[i], (3 + 7 * i) % 256) << "byte " << i;

    const std::string copy = dir.file("out.txt");
    CHeadWaveformReadWaitDlg read;
    read.m_nHead = 5;
    read.m_strFilePath = CString(copy);
    ASSERT_EQ(Run(read), IDOK);
    EXPECT_EQ(Written(REG_WAVEFORM_READ_START), (std::vector<std::vector<BYTE>>{{1, 5, 0, 0}}));
    EXPECT_EQ(Reads(REG_WAVEFORM_READ_READY), 1);
    std::string expected;
    // The file read back ends its lines with CR LF while the source has LF alone, so the two files
    // hold the same numbers but are not equal byte for byte.
    for (int i = 0; i < 224; ++i)
        expected += std::to_string((3 + 7 * i) % 256) + "\r\n";
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile(CString(copy), written));
    EXPECT_EQ(written, expected);
}

TEST_F(HeadWaveformTest, AFileThatIsNoWholeTableSendsNothing)
{
    // Only the first case has the wrong length. The others have 224 lines with one bad entry among
    // them, for example 100 + 1 + 123, so it is the value that gets them refused and not the
    // count.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"short", Numbers(223)},
        {"above a byte", "256\n" + Numbers(223)},
        {"negative", Numbers(100) + "-1\n" + Numbers(123)},
        {"a word", Numbers(10) + "ten\n" + Numbers(213)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHeadWaveformWriteWaitDlg write;
        write.m_strFilePath = CString(File("bad.txt", c.content));
        EXPECT_EQ(Run(write), IDCANCEL);
    }
    EXPECT_EQ(DataWrites(), 0);
    // A refused table closes the wait with IDCANCEL and shows no box of its own, unlike the file
    // that cannot be opened in the next test.
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(HeadWaveformTest, AMissingFileIsAFileOpenError)
{
    CHeadWaveformWriteWaitDlg write;
    write.m_strFilePath = CString(dir.file("missing.txt"));
    EXPECT_EQ(Run(write), IDCANCEL);
    CHeadWaveformReadWaitDlg read;
    // The folder in this path was never created, so the output file cannot be opened. The read has
    // to notice this before it sends its start command, as the last check shows.
    read.m_strFilePath = CString(dir.file("missing/out.txt"));
    EXPECT_EQ(Run(read), IDCANCEL);
    EXPECT_EQ(boxes.texts, (std::vector<CString>{"File Open Error", "File Open Error"}));
    EXPECT_EQ(DataWrites() + Writes(REG_WAVEFORM_READ_START), 0);
}

TEST_F(HeadWaveformTest, AFailedBlockReadLeavesTheOldFileAsItWas)
{
    const std::string path = File("keep.txt", "old table\n");
    // The fault lies 12 above the first data address and not on the first block, so the transfer
    // can be under way when it breaks. A dialog that emptied or filled the file as blocks came in
    // would lose the old table.
    AddFault({SimReplyFault::NoReply, WORD(REG_WAVEFORM_DATA_IN + 12), std::nullopt, -1});
    CHeadWaveformReadWaitDlg read;
    read.m_strFilePath = CString(path);
    EXPECT_EQ(Run(read), IDCANCEL);
    std::string content;
    ASSERT_TRUE(platform::ReadWholeFile(CString(path), content));
    EXPECT_EQ(content, "old table\n");
}

TEST_F(HeadWaveformTest, TheWriteWaitsForTheControllerToTakeTheTable)
{
    // With the delay, the controller is not ready at the first poll, so the dialog has to ask at
    // least twice before it may report success.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_WAVEFORM_WRITE_START, 300); });
    CHeadWaveformWriteWaitDlg write;
    // 230 numbers are six more than a table holds, and the write still succeeds: extra lines are
    // accepted, while one line too few is refused.
    write.m_strFilePath = CString(File("in.txt", Numbers(230)));
    EXPECT_EQ(Run(write), IDOK);
    EXPECT_GE(Reads(REG_WAVEFORM_WRITE_READY), 2);
}

TEST_F(HeadWaveformTest, TheChooserPicksAHeadAndReportsTheResult)
{
    screen.ship.m_nKindOfInk = 1;
    // The simulated drive D: has to exist as a folder before the read can save into it.
    std::filesystem::create_directories(sandbox.driveD());
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        CHeadWaveformDlg dlg;
        CString strHead;
        CString strMessage;
        Run(dlg, [&](CDialog& d) {
            headtest::PictureInLanguage(d, "head_waveform");
            // The head buttons of the chooser count up from 1003, so this one picks head 5, whose
            // letter is V with ink kind 1.
            platform::test::OnNextModal([](CDialog& select) { platform::test::Click(select, 1003 + 5); });
            platform::test::Click(d, IDC_WAVEFORM_HEAD);
            d.GetDlgItemText(IDC_WAVEFORM_HEAD, strHead);
            // The second visit to the chooser is cancelled. The letter was read before it, and
            // m_nHead is compared after the dialog has closed.
            platform::test::OnNextModal([](CDialog& select) { platform::test::Click(select, IDCANCEL); });
            platform::test::Click(d, IDC_WAVEFORM_HEAD);
            // A new file each time: an existing one would ask before it is replaced. A save
            // goes into drive D: only.
            platform::test::AnswerNextFileDialog(CString(nLanguage == 0 ? "D:\\head_en.txt" : "D:\\head_ko.txt"));
            // The scripts for the wait and for the message box are set before the click and used
            // in that order, because the click returns only when both dialogs have closed.
            platform::test::OnNextModal(
                [&](CDialog& wait) { headtest::PictureInLanguage(wait, "head_waveform_read_wait"); });
            platform::test::OnNextModal([&](CDialog& box) {
                strMessage = static_cast<CMessageDlg&>(box).m_strMessage;
                platform::test::Click(box, IDOK);
            });
            platform::test::Click(d, IDC_WAVEFORM_READ);
            platform::test::Click(d, IDOK);
        });
        EXPECT_EQ(strHead, "V");
        EXPECT_EQ(dlg.m_nHead, 5) << "a cancelled choice keeps the head";
        EXPECT_EQ(strMessage, CString("\r\n\r\n") + g_strReadOk[nLanguage]);
    }
    EXPECT_EQ(Written(REG_WAVEFORM_READ_START).back(), (std::vector<BYTE>{1, 5, 0, 0}));
}

TEST_F(HeadWaveformTest, AFailedWriteIsReportedAsWriteFail)
{
    // Only the start register goes unanswered; the data blocks are taken as usual. A write whose
    // blocks all arrived must still be reported as failed when its start was not accepted.
    AddFault({SimReplyFault::NoReply, REG_WAVEFORM_WRITE_START, std::nullopt, -1});
    CHeadWaveformDlg dlg;
    CString strMessage;
    Run(dlg, [&](CDialog& d) {
        platform::test::AnswerNextFileDialog(CString(File("in.txt", Numbers(224))));
        platform::test::OnNextModal(
            [&](CDialog& wait) { headtest::PictureInLanguage(wait, "head_waveform_write_wait"); });
        // The result box follows the wait dialog, so this second script gets the message dialog.
        // The cast to CMessageDlg depends on that order.
        platform::test::OnNextModal([&](CDialog& box) {
            strMessage = static_cast<CMessageDlg&>(box).m_strMessage;
            platform::test::Click(box, IDOK);
        });
        platform::test::Click(d, IDC_WAVEFORM_WRITE);
        platform::test::Click(d, IDOK);
    });
    EXPECT_EQ(strMessage, CString("\r\n\r\n") + g_strWriteFail[0]);
}

} // namespace
