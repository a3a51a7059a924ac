/*
 * Checks how CLogFile names, opens, holds and closes the day's log, and what becomes of lines it
 * cannot write. The log goes to a folder given by a relative path, so each test has a sandbox of
 * its own, and tests that compare exact stamps or dated names set the test clock first. Where the
 * closing lines matter, the log lives in an inner block: its destructor writes them, and the text
 * is read after the block. The fault tests also read standard error, which has to be captured
 * before the log is constructed, because opening may already report.
 */
#include "core/log_file.h"

#include "platform/files.h"

#include "support/file_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <thread>

namespace {

using helmo_test::SandboxEnvironment;
using namespace std::chrono;

// "2013.05.02-08:15:07-093 : "
constexpr std::size_t kPrefixBytes = 26;

std::string ReadLog(const CString& name)
{
    // The result of the read is dropped, so callers judge by the text alone.
    std::string data;
    platform::ReadWholeFile(name, data);
    return data;
}

class LogFileTest : public ::testing::Test {
protected:
    // The test clock is set through a free function and not through the fixture, so a time left in
    // place would carry over into the next test.
    void TearDown() override { platform::SetTestNow(std::nullopt); }
    SandboxEnvironment env;
};

TEST_F(LogFileTest, NamesTheFileByStartDayAndPrefixesEveryLine)
{
    // 100 ms before midnight. The 193 ms added below give 00:00:00.093 of May 3, so the stamps
    // change day while the file name must not.
    platform::SetTestNow(sys_days{2013y / 5 / 2} + 23h + 59min + 59s + 900ms);
    {
        CLogFile log;
        ASSERT_TRUE(log.IsOpen());
        EXPECT_EQ(log.GetFileName().str(), ".\\log\\log_20130502.txt");
        platform::AdvanceTestNow(milliseconds(193)); // past midnight: same file
        log.Write("RUN : ON.\n");
        // Write adds no line end of its own. The next entry's prefix therefore follows directly
        // after "no newline" on the same line, as the expected text shows.
        log.Write("%d%% no newline", 50);
        log.Write("헤드 %s\n", CString("청소"));
    }
    EXPECT_FALSE(PathFileExists(".\\log\\log_20130503.txt"));
    const std::string text = ReadLog(".\\log\\log_20130502.txt");
    // A lone \n in the message reaches the file as \r\n, and the UTF-8 text passed through %s
    // comes out unchanged.
    EXPECT_EQ(text, "2013.05.02-23:59:59-900 : ========================================\r\n"
                    "2013.05.02-23:59:59-900 : Software start.\r\n"
                    "2013.05.03-00:00:00-093 : RUN : ON.\r\n"
                    "2013.05.03-00:00:00-093 : 50% no newline"
                    "2013.05.03-00:00:00-093 : 헤드 청소\r\n"
                    "2013.05.03-00:00:00-093 : Software end.\r\n"
                    "2013.05.03-00:00:00-093 : ****************************************\r\n\r\n");
}

TEST_F(LogFileTest, AppendsToTheDaysFileAndHoldsItAlone)
{
    platform::SetTestNow(sys_days{2020y / 1 / 1} + 1h);
    {
        // Constructed and destroyed at once: this leaves one complete run, from the start banner
        // to the row of asterisks, for the second log to append to.
        CLogFile first;
    }
    {
        CLogFile second;
        ASSERT_TRUE(second.IsOpen());
        CLogFile third; // the day's file is held by the second one
        EXPECT_FALSE(third.IsOpen());
        // Writing to a log that did not open must be harmless, and the line must not slip into the
        // file that the second log holds.
        third.Write("lost\n");
    }
    const std::string text = ReadLog(".\\log\\log_20200101.txt");
    EXPECT_EQ(text.find("lost"), std::string::npos);
    const std::regex start("Software start");
    // Two starts, from the first and second logs; the third adds none. The check after it wants
    // the first run's closing row before the last start, which proves appending and not
    // overwriting.
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), start), std::sregex_iterator()), 2);
    EXPECT_LT(text.find("*\r\n\r\n"), text.rfind("Software start"));
}

// A run that writes no line leaves no folder and no file; the first line begins the log, named
// by the day it begins.
TEST_F(LogFileTest, ALogBegunAtItsFirstLineLeavesNothingBehindARunThatWritesNone)
{
    platform::SetTestNow(sys_days{2021y / 3 / 4} + 8h);
    {
        CLogFile log(CLogFile::kAtFirstLine);
        EXPECT_FALSE(log.IsOpen());
    }
    EXPECT_FALSE(PathIsDirectory(".\\log"));

    {
        CLogFile log(CLogFile::kAtFirstLine);
        // The clock moves from March 4 to March 5 between construction and the first line. The
        // file must be log_20210305, so the name cannot have been fixed in the constructor.
        platform::AdvanceTestNow(hours(24));
        log.Write("RUN : ON.\n");
        // Were this to begin the log again, a second pair of start lines would stand between RUN
        // and the end lines, and the exact comparison would fail.
        log.Begin(); // begun already: no second banner
    }
    EXPECT_EQ(ReadLog(".\\log\\log_20210305.txt"),
              "2021.03.05-08:00:00-000 : ========================================\r\n"
              "2021.03.05-08:00:00-000 : Software start.\r\n"
              "2021.03.05-08:00:00-000 : RUN : ON.\r\n"
              "2021.03.05-08:00:00-000 : Software end.\r\n"
              "2021.03.05-08:00:00-000 : ****************************************\r\n\r\n");
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeLeavesTheLogClosed)
{
    // A plain file already has the folder's name, so the folder cannot be created. The temporary
    // stream is closed at the end of the statement, before the log is constructed.
    std::ofstream("log") << "a file where the folder should be";
    CLogFile log;
    EXPECT_FALSE(log.IsOpen());
    log.Write("nothing %d\n", 1);
    EXPECT_FALSE(PathIsDirectory(".\\log"));
}

TEST_F(LogFileTest, LongLinesAreWrittenWhole)
{
    CString name;
    {
        CLogFile log;
        name = log.GetFileName();
        // Far longer than a usual fixed formatting buffer. The search includes the \r\n, so a line
        // cut short at its end is found out as well.
        log.Write("%s\n", std::string(20000, 'k'));
    }
    EXPECT_NE(ReadLog(name).find(std::string(20000, 'k') + "\r\n"), std::string::npos);
}

TEST_F(LogFileTest, EveryLineIsInTheFileWholeWhenWriteReturns)
{
    CLogFile log;
    ASSERT_TRUE(log.IsOpen());
    // The start lines are already in the file, so growth is measured from here and not from zero.
    std::size_t nSize = ReadLog(log.GetFileName()).size();
    // Lines around and far past a stream buffer's 4 KiB, as a flood writes them; the file is
    // read while the log is still open.
    for (const std::size_t nLength : {10u, 4070u, 4096u, 4097u, 9000u, 1u, 70000u}) {
        const std::string body(nLength, 'x');
        log.Write("%s\n", body);
        const std::string text = ReadLog(log.GetFileName());
        // Each line adds the 26 prefix bytes, the body and \r\n: a body of 10 makes the file 38
        // bytes longer.
        ASSERT_EQ(text.size(), nSize + kPrefixBytes + nLength + 2) << "line of " << nLength;
        // The comparison starts at the last three prefix bytes, " : ", which leaves out the time,
        // since the clock is not fixed in this test. It runs to the end of the text, so nothing
        // may follow the line.
        EXPECT_EQ(text.compare(nSize + kPrefixBytes - 3, std::string::npos, " : " + body + "\r\n"), 0);
        nSize = text.size();
    }
}

TEST_F(LogFileTest, ConcurrentWritersNeverTearALine)
{
    CString name;
    {
        CLogFile log;
        name = log.GetFileName();
        // The tag is both the letter in the line and the letter repeated 40 times after it, so
        // pieces of two threads' lines can be told apart. Both threads are joined before the block
        // ends, because they use the log by reference.
        auto writer = [&log](char tag) {
            for (int i = 0; i < 10000; ++i)
                log.Write("thread %c line %05d %s\n", tag, i, std::string(40, tag));
        };
        std::thread a(writer, 'A');
        std::thread b(writer, 'B');
        a.join();
        b.join();
    }
    std::vector<CString> lines;
    ASSERT_TRUE(platform::ReadTextLines(name, lines));
    const std::regex line(R"(\d{4}\.\d\d\.\d\d-\d\d:\d\d:\d\d-\d{3} : thread ([AB]) line \d{5} (A{40}|B{40}))");
    int counts[2] = {0, 0};
    for (const CString& l : lines) {
        std::smatch m;
        const std::string& s = l.str();
        // Skips the start and end lines, which carry no thread text.
        if (s.find("thread") == std::string::npos)
            continue;
        ASSERT_TRUE(std::regex_match(s, m, line)) << s;
        // The pattern alone would accept an A line with a body of B's, so the body's first letter
        // is compared with the tag. The counts at the end then show that no line was lost.
        ASSERT_EQ(m[2].str()[0], m[1].str()[0]);
        counts[m[1].str()[0] - 'A']++;
    }
    EXPECT_EQ(counts[0], 10000);
    EXPECT_EQ(counts[1], 10000);
}

TEST_F(LogFileTest, ALinkInPlaceOfTheDaysFileIsRefusedAndTheLogGoesToStandardError)
{
    platform::SetTestNow(sys_days{2021y / 3 / 4} + 9h);
    std::filesystem::create_directories("log");
    {
        std::ofstream("elsewhere.txt") << "kept\n";
    }
    // The target is made absolute because a relative one would be resolved from the folder of the
    // link, log, and not from the working folder where elsewhere.txt lies.
    std::filesystem::create_symlink(std::filesystem::absolute("elsewhere.txt"), "log/log_20210304.txt");
    testing::internal::CaptureStderr();
    {
        CLogFile log;
        log.Write("RUN : ON.\n");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // The log must not write through the link, so the target keeps exactly its old content. The
    // line itself turns up on standard error with its usual prefix and line end.
    EXPECT_EQ(ReadLog("elsewhere.txt"), "kept\n");
    EXPECT_NE(err.find("log_20210304.txt is a symbolic link"), std::string::npos) << err;
    EXPECT_NE(err.find(" : RUN : ON.\r\n"), std::string::npos) << err;
}

// How often the text holds the piece.
int Count(const std::string& text, const std::string& piece)
{
    int n = 0;
    // The search goes on one character after each hit, so overlapping hits count: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// One way to make the day's file impossible to open. The test calls make before it constructs the
// log and mend while that log is still alive, between two writes.
struct UnwritableLogCase {
    const char* pszCase;
    // Puts the fault in place of the day's file; empty, or why this machine cannot.
    std::function<std::string(const std::string& path)> make;
    // Takes it away again, so that the log can be written.
    std::function<void(const std::string& path)> mend;
};

TEST_F(LogFileTest, ALogThatCannotBeOpenedSaysSoOnceCountsItsLinesAndWritesTheCountOnceItCan)
{
    // The clock stands still for the whole test, so the stamp 10:00:00-000 can be written out in
    // the expected texts.
    platform::SetTestNow(sys_days{2022y / 6 / 7} + 10h);
    const std::string path = "log/log_20220607.txt";
    // Declared outside the table because make and mend of the second case share it: make creates
    // the fault in it, and mend ends the fault by resetting it.
    std::unique_ptr<helmo_test::UnreadableFile> unreadable;
    const UnwritableLogCase cases[] = {
        {"a folder in its place",
         [](const std::string& p) {
             std::filesystem::create_directories(p);
             return std::string();
         },
         [](const std::string& p) { std::filesystem::remove(p); }},
        {"a file of another user's that cannot be opened",
         [&](const std::string& p) {
             std::ofstream(p) << "earlier run\r\n";
             unreadable = std::make_unique<helmo_test::UnreadableFile>(p);
             return unreadable->Refusal();
         },
         [&](const std::string& p) {
             unreadable.reset();
             helmo_test::MakeReadable(p);
         }},
    };
    for (const UnwritableLogCase& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Starts each case with an empty folder, so that neither the earlier case's text nor its
        // obstacle counts in this one.
        std::filesystem::remove_all("log");
        std::filesystem::create_directories("log");
        if (const std::string refusal = c.make(path); !refusal.empty())
            FAIL() << refusal;
        testing::internal::CaptureStderr();
        {
            CLogFile log;
            EXPECT_FALSE(log.IsOpen());
            for (int i = 0; i < 5; ++i)
                log.Write("lost %d\n", i);
            c.mend(path);
            // The log is not constructed again after the mend. This write has to open the file
            // itself, put the count of lost lines in first and then its own line.
            log.Write("RUN : ON.\n");
            EXPECT_TRUE(log.IsOpen());
        }
        const std::string err = testing::internal::GetCapturedStderr();
        // Seven lines were lost, but the fault is reported a single time, not once for each line.
        EXPECT_EQ(Count(err, "cannot be written"), 1) << err;
        const std::string text = ReadLog(".\\log\\log_20220607.txt");
        // The two start lines and the five: lost, counted, and the count written first.
        EXPECT_EQ(Count(text, "lost "), 0) << text;
        EXPECT_NE(text.find(" : 7 lines were not written\r\n2022.06.07-10:00:00-000 : RUN : ON.\r\n"),
                  std::string::npos)
            << text;
        EXPECT_TRUE(
            text.ends_with(" : Software end.\r\n2022.06.07-10:00:00-000 : " + std::string(40, '*') + "\r\n\r\n"))
            << text;
    }
}

TEST_F(LogFileTest, LinesThatAFullDiskRefusesAreCountedSaidOnceAndNeverLeftHalfWritten)
{
    std::filesystem::create_directories("log");
    // Gives the log folder a small file system of its own, which can be filled and emptied without
    // touching the real disk. If the machine cannot provide it, the test fails with the reason and
    // is not skipped.
    helmo_test::FolderFault disk(std::filesystem::absolute("log"), helmo_test::FolderFault::Kind::SmallFileSystem);
    if (!disk.Refusal().empty())
        FAIL() << disk.Refusal();
    // Filled before the log is constructed, so its two start lines are refused as well: 2 + 60
    // gives the 62 expected below.
    ASSERT_TRUE(disk.Fill());
    testing::internal::CaptureStderr();
    CString name;
    {
        CLogFile log;
        name = log.GetFileName();
        for (int i = 0; i < 60; ++i)
            log.Write("line %02d\n", i);
        disk.Unfill();
        // The first write after there is room again brings out the count, ahead of its own text.
        log.Write("room again\n");
        // Full again: a line longer than the room left goes in part, and that part comes out again.
        ASSERT_TRUE(disk.Fill());
        log.Write("%s\n", std::string(20000, 'x'));
        disk.Unfill();
        log.Write("room once more\n");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string text = ReadLog(name);
    EXPECT_EQ(Count(text, " : line "), 0) << text;
    EXPECT_NE(text.find(" : 62 lines were not written\r\n"), std::string::npos) << text;
    EXPECT_LT(text.find(" : 62 lines were not written"), text.find(" : room again"));
    // The body is nothing but x, so even three of them in a row would show that part of the
    // refused line had stayed.
    EXPECT_EQ(text.find("xxx"), std::string::npos) << "half a line stayed";
    EXPECT_NE(text.find(" : 1 line was not written\r\n"), std::string::npos) << text;
    EXPECT_LT(text.find(" : 1 line was not written"), text.find(" : room once more"));
    // Every line in the file is whole: a time prefix, a message and a line end.
    std::vector<CString> lines;
    ASSERT_TRUE(platform::ReadTextLines(name, lines));
    // Empty lines are let through below because the closing row is followed by a blank line.
    const std::regex line(R"(\d{4}\.\d\d\.\d\d-\d\d:\d\d:\d\d-\d{3} : .*)");
    for (const CString& l : lines)
        EXPECT_TRUE(l.IsEmpty() || std::regex_match(l.str(), line)) << l.str();
    // Said once for each stretch in which lines were lost.
    EXPECT_EQ(Count(err, "cannot be written"), 2) << err;
}

} // namespace
