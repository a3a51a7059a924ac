// The ink-usage thread: its totals reach the job end once the scan has ended, a scan still
// running adds nothing, and a new job start stops and joins the scan before it.

#include "app/ink_usage_thread.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"
#include "rtlgen/rtl_writer.h"
#include "support/run_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A job of lines whose eight planes each hold one byte; nSplit: the bytes up to that line.
std::string InkJob(const std::vector<char>& lines, std::size_t* pnUpToLine = nullptr, std::size_t nLine = 0)
{
    // One line of four pixels at two bits each fills exactly one byte per plane, so the byte in
    // lines[i] is the whole of line i in that plane.
    rtlgen::RtlHeaderValues h;
    h.nWidth = 4;
    h.nHeight = static_cast<int>(lines.size());
    std::string s = rtlgen::RtlHeader(h);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (pnUpToLine && i == nLine)
            *pnUpToLine = s.size();
        std::array<std::string, 8> planes;
        // All eight planes get the same byte, so a test can expect one value for all eight totals.
        planes.fill(std::string(1, lines[i]));
        s += rtlgen::RtlDeviceLine(planes);
    }
    return s + rtlgen::RtlEndMarker();
}

// A job file that arrives through a pipe, so the test decides when the scan reads on.
class PipedJob {
public:
    explicit PipedJob(const std::string& path) : m_path(path)
    {
        // A write to a pipe whose reader has gone raises SIGPIPE, which would end the whole test
        // program; ignored, the write just returns an error. The setting stays for the rest of the
        // process.
        std::signal(SIGPIPE, SIG_IGN);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    ~PipedJob()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // Opening a FIFO for writing blocks until a reader has opened it, so the scan has to be
    // started first or the test hangs here. In return, once Open is back the scan is known to hold
    // the file open.
    void Open() { m_fd = open(m_path.c_str(), O_WRONLY); }
    void Write(const std::string& bytes) { (void)!write(m_fd, bytes.data(), bytes.size()); }
    void Close()
    {
        // Closing the only writing end gives the reader an end of file after the bytes already
        // sent. The -1 keeps the destructor from closing the descriptor again.
        close(m_fd);
        m_fd = -1;
    }

private:
    std::string m_path;
    int m_fd = -1;
};

class InkUsageThread : public ::testing::Test {
protected:
    // The copy numbers of the current job row multiply the totals, and the row is global: the two
    // copies set by one test would otherwise double the sums of the next.
    void SetUp() override { *g_pCurJobRow = JobRowPrintValues{}; }
    // Runs before the fixture's members are destroyed, so the thread is dealt with while the
    // temporary folder still exists.
    void TearDown() override { StopInkUsageThread(); }

    // The thread is given no path: it works on the file named in g_printTab, so the path must be
    // stored before the start.
    void StartOn(const std::string& path, int nMaxDrop = 0)
    {
        g_printTab.m_ripFileC1A.m_strFilePath = path.c_str();
        StartInkUsageThread(nMaxDrop);
    }
    static bool WaitScanEnd()
    {
        // Polls for up to 5000 sleeps of 1 ms, at least five seconds. On a timeout the flag is
        // still set and the result is false, so a stuck scan fails the test instead of hanging it.
        for (int i = 0; i < 5000 && g_bInkUsageRunning; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return g_bInkUsageRunning == 0;
    }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    helmo_test::TempDir dir;
};

TEST_F(InkUsageThread, TheTotalsOfAFinishedScanReachTheJobEndAndARunningScanAddsNothing)
{
    std::size_t nSecondLine = 0;
    // 0xE4 is 11 10 01 00 in binary: one pixel of each drop value from 3 down to 0. Each drop size
    // is thus counted once per byte, and a wrong size changes the sum.
    const std::string job = InkJob({'\xE4', '\xE4'}, &nSecondLine, 1);
    PipedJob pipe(dir.file("piped.rtl"));
    g_pCurJobRow->m_nMainCopyNo = 2;
    StartOn(dir.file("piped.rtl"));
    pipe.Open();
    pipe.Write(job.substr(0, nSecondLine));
    // Starting from ones shows that the call itself clears the array, even when it returns false.
    ULONGLONG ullTotals[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(GetJobInkUsage(ullTotals));
    for (ULONGLONG t : ullTotals)
        EXPECT_EQ(t, 0u);
    // The second line and the end marker let the waiting scan run to its end.
    pipe.Write(job.substr(nSecondLine));
    pipe.Close();
    ASSERT_TRUE(WaitScanEnd());
    ASSERT_TRUE(GetJobInkUsage(ullTotals));
    // E4: drops of 12 + 7 + 5 per byte, two lines, two copies across.
    for (ULONGLONG t : ullTotals)
        EXPECT_EQ(t, 2u * 24u * 2u);
}

TEST_F(InkUsageThread, MaxDropSetsTheLargerDropSizes)
{
    StartOn(Write("a.rtl", InkJob({'\xE4'})), 1);
    ASSERT_TRUE(WaitScanEnd());
    EXPECT_EQ(g_byDropSize[0], 7);
    EXPECT_EQ(g_byDropSize[1], 12);
    EXPECT_EQ(g_byDropSize[2], 18);
    ULONGLONG ullTotals[8];
    ASSERT_TRUE(GetJobInkUsage(ullTotals));
    // 7 + 12 + 18 = 37 for the one byte E4, read from the last of the eight planes.
    EXPECT_EQ(ullTotals[7], 37u);
    // A second start with 0 shows that the drop sizes are set anew by each start and the larger
    // ones do not stick.
    StartOn(Write("b.rtl", InkJob({'\xE4'})), 0);
    ASSERT_TRUE(WaitScanEnd());
    EXPECT_EQ(g_byDropSize[2], 12);
}

TEST_F(InkUsageThread, AFileThatCannotBeReadLeavesZeroTotals)
{
    const std::string before = helmo_test::RunLogText();
    StartOn(dir.file("missing.rtl"));
    ASSERT_TRUE(WaitScanEnd());
    ULONGLONG ullTotals[8] = {1};
    // A scan that failed still counts as ended, so the call succeeds and hands out zeros; the 1
    // put into the first element must be gone.
    ASSERT_TRUE(GetJobInkUsage(ullTotals));
    for (ULONGLONG t : ullTotals)
        EXPECT_EQ(t, 0u);
    // The search begins where the log ended before the start, so the same message from an earlier
    // test cannot satisfy it. With an empty log beforehand the check is skipped.
    if (!before.empty()) {
        EXPECT_NE(helmo_test::RunLogText().find("INK USAGE THREAD : RTL File Error. (end)", before.size()),
                  std::string::npos);
    }
}

TEST_F(InkUsageThread, ANewJobStopsAndJoinsTheScanBeforeIt)
{
    std::size_t nAfterFirstLine = 0;
    // An FF byte is four of the largest drops, 4 * 12 = 48 a line against 24 for E4, so any line
    // of the old job leaking into the new totals would show.
    const std::string oldJob = InkJob({'\xFF', '\xFF', '\xFF'}, &nAfterFirstLine, 1);
    PipedJob pipe(dir.file("old.rtl"));
    StartOn(dir.file("old.rtl"));
    pipe.Open();
    pipe.Write(oldJob.substr(0, nAfterFirstLine));
    const std::string before = helmo_test::RunLogText();
    // The old scan waits for its second line; it is fed once the new start has asked it to stop.
    std::thread feeder([&] {
        // The feeding needs its own thread: the main thread is inside StartOn, waiting for the old
        // scan, while that scan waits for bytes from the pipe. Fed before the stop request, the
        // old scan could simply finish and the test would prove nothing. The loop gives up after
        // 10000 sleeps, so the bytes are sent in any case.
        for (int i = 0; i < 10000 && g_bInkThreadStop == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pipe.Write(oldJob.substr(nAfterFirstLine));
        pipe.Close();
    });
    StartOn(Write("new.rtl", InkJob({'\xE4'})));
    // Joined ahead of the first ASSERT, since an early return with a joinable std::thread would
    // terminate the program, and the feeder uses locals of this test.
    feeder.join();
    ASSERT_TRUE(WaitScanEnd());
    ULONGLONG ullTotals[8];
    ASSERT_TRUE(GetJobInkUsage(ullTotals));
    for (ULONGLONG t : ullTotals)
        EXPECT_EQ(t, 24u) << "the new job's alone";
    if (!before.empty()) {
        const std::string text = helmo_test::RunLogText().substr(before.size());
        const std::size_t a = text.find("INK USAGE THREAD is running.");
        const std::size_t b = text.find("Termination request sent to INK USAGE THREAD.");
        const std::size_t c = text.find("INK USAGE THREAD : Terminate Request. (end)");
        const std::size_t d = text.find("INK USAGE THREAD is begin.");
        ASSERT_NE(d, std::string::npos);
        // Testing d alone against npos is enough: npos is the largest value, so a missing a, b or
        // c breaks the chain of comparisons too.
        EXPECT_TRUE(a < b && b < c && c < d) << text;
        EXPECT_EQ(text.find("So were killed"), std::string::npos);
    }
}

} // namespace
