/*
 * Checks the scan that adds up ink per plane from a job file, and the handover that accepts totals
 * from the current scan alone. Small job files are built in memory and scanned through the
 * fixture, where the result code separates success (0), a file fault (-1) and a stopped scan (-2).
 * The stop flag, the drop sizes and the handover are global, so the fixture sets the first two
 * before each of its tests. Two tests feed the file through a pipe to hold a scan in the middle of
 * its work.
 */
#include "engine_test_support.h"

#include "print/engine/ink_usage_handover.h"
#include "print/engine/ink_usage_rip.h"
#include "print/engine/print_globals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace engine_test;

namespace {

std::string Line(int nBytes, char byValue)
{
    std::array<std::string, 8> planes;
    planes.fill(std::string(static_cast<std::size_t>(nBytes), byValue));
    return rtlgen::RtlDeviceLine(planes);
}

std::string InkJob(const std::vector<std::string>& lines, int nWidth = 100, int nCode = 0)
{
    // The header's height is the number of lines given, so the file is consistent unless a test
    // appends to it or cuts it.
    std::string s = rtlgen::RtlHeader(Header(nWidth, static_cast<int>(lines.size()), nCode));
    for (const auto& l : lines)
        s += l;
    return s + rtlgen::RtlEndMarker();
}

class InkUsageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bInkThreadStop = 0;
        SetDropSizes(5, 7, 12);
    }
    // Some tests leave the stop flag at 1, and a scan started later would then end with -2.
    void TearDown() override { g_bInkThreadStop = 0; }
    static void SetDropSizes(BYTE a, BYTE b, BYTE c)
    {
        g_byDropSize[0] = a;
        g_byDropSize[1] = b;
        g_byDropSize[2] = c;
    }
    // Repeated calls in one test overwrite the same file and reuse the same scan object, so they
    // also show that a scan starts afresh after a failed one.
    int Scan(const std::string& bytes, InkUsageJobSettings job = {})
    {
        m_scan.m_strFilePath = m_folder.Write("ink.rtl", bytes).c_str();
        m_scan.m_jobSettings = job;
        return m_scan.CountInkUsage();
    }
    void ExpectEveryTotal(ULONGLONG ull)
    {
        for (int p = 0; p < 8; ++p)
            EXPECT_EQ(m_scan.m_ullInkUsage[p], ull) << "plane " << p + 1;
    }
    JobFolder m_folder;
    MessageCapture m_messages;
    CInkUsageRip m_scan;
};

struct CopiesCase {
    int nMain, nSub;
    bool bMaxDrop;
    ULONGLONG expected;
};

void PrintTo(const CopiesCase& c, std::ostream* os)
{
    *os << c.nMain << "x" << c.nSub << (c.bMaxDrop ? " max drop" : "");
}

class InkTotals : public InkUsageTest, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(InkTotals, WeighDropsAndCopies)
{
    const CopiesCase& c = GetParam();
    if (c.bMaxDrop)
        SetDropSizes(7, 12, 18);
    InkUsageJobSettings job;
    job.m_nMainCopyNo = c.nMain;
    job.m_nSubCopyNo = c.nSub;
    // The byte E4 is 11 10 01 00 in binary, one pixel of each value from 3 to 0. With sizes 5, 7
    // and 12 it weighs 24, and 2 x 3 copies make 144; the larger sizes give 7 + 12 + 18 = 37.
    ASSERT_EQ(Scan(InkJob({Line(1, '\xE4')}), job), 0);
    ExpectEveryTotal(c.expected);
    // A finished scan must have closed its file and given up its plane buffers.
    EXPECT_EQ(m_scan.m_pFile, nullptr);
    EXPECT_EQ(m_scan.m_pPlaneBuf[0], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Copies, InkTotals,
                         ::testing::Values(CopiesCase{1, 1, false, 24}, CopiesCase{2, 3, false, 144},
                                           CopiesCase{1, 1, true, 37}));

TEST_F(InkUsageTest, EveryPlaneIsCountedOverTheFirstPlanesCount)
{
    std::array<std::string, 8> planes;
    planes.fill(std::string(1, '\xE4'));
    // Plane 1 sets the count of two bytes for all planes. Plane 3 has three bytes, but its last
    // one is not counted, which leaves 2 * 24 = 48.
    planes[0] = std::string(2, '\xE4');
    planes[2] = std::string(3, '\xE4');
    ASSERT_EQ(Scan(InkJob({rtlgen::RtlDeviceLine(planes)})), 0);
    EXPECT_EQ(m_scan.m_ullInkUsage[0], 48u);
    EXPECT_EQ(m_scan.m_ullInkUsage[1], 24u); // its second byte is the buffer's zero
    EXPECT_EQ(m_scan.m_ullInkUsage[2], 48u);
}

TEST_F(InkUsageTest, EmptyImageCountsNothing)
{
    ASSERT_EQ(Scan(InkJob({})), 0);
    ExpectEveryTotal(0);
}

TEST_F(InkUsageTest, CounterModeChecksTheEnd)
{
    std::string oneLineMore
        = rtlgen::RtlHeader(Header(100, 1)) + Line(1, '\x55') + Line(1, '\x55') + rtlgen::RtlEndMarker();
    // The header announces one line and two follow, so what stands after the first is not the end
    // marker. The next check has the marker in place but a byte behind it; both must fail without
    // a message.
    EXPECT_EQ(Scan(oneLineMore), -1);
    EXPECT_EQ(Scan(InkJob({Line(1, '\x55')}) + "x"), -1);
    EXPECT_TRUE(m_messages.texts.empty());
}

TEST_F(InkUsageTest, FileCutInTheLastPlane)
{
    std::string job = InkJob({Line(4, '\x55')});
    job.resize(job.size() - 6 - 2); // no end marker, two bytes of plane 8 missing
    EXPECT_EQ(Scan(job), -1);
    EXPECT_EQ(m_messages.texts, std::vector<std::string>{"File Read Error 7 ! - Device Line()"});
}

TEST_F(InkUsageTest, UnreadableFilesGiveMinusOneQuietly)
{
    m_scan.m_strFilePath = "/nonexistent/ink.rtl";
    EXPECT_EQ(m_scan.CountInkUsage(), -1);
    // The file itself is well formed, but its header carries resolution code 12, which the scan
    // turns down.
    EXPECT_EQ(Scan(InkJob({Line(1, '\x55')}, 100, 12)), -1);
    EXPECT_TRUE(m_messages.texts.empty());
}

TEST_F(InkUsageTest, RowLongerThanItsBufferIsRefused)
{
    // 100 pixels across: a plane buffer holds 100 / 4 + 64 = 89 bytes.
    EXPECT_EQ(Scan(InkJob({Line(89, '\x55')})), 0);
    EXPECT_EQ(Scan(InkJob({Line(90, '\x55')})), -1);
}

TEST_F(InkUsageTest, LengthModeRunsThroughTheImageAgain)
{
    InkUsageJobSettings job;
    job.m_bLengthMode = 1;
    job.m_nSpecLengthLines = 7;
    job.m_nMainRepeat = 3;
    job.m_nSpecWidthDots = 8; // two bytes: the row and its first copy
    // Lines 1, 2, 3, 1, 2, 3, 1; after the data nothing is checked.
    ASSERT_EQ(Scan(InkJob({Line(1, '\x55'), Line(1, '\xAA'), Line(1, '\xFF')}) + "junk", job), 0);
    // Four pixels per byte: the first line comes three times (12 pixels of size 5), the second and
    // third twice each (8 of size 7, 8 of size 12). That is 60 + 56 + 96 = 212, doubled by the
    // second byte of the width to 424.
    ExpectEveryTotal(2 * (12 * 5 + 8 * 7 + 8 * 12));
}

TEST_F(InkUsageTest, StopRequestedBeforeTheScanCountsNothing)
{
    g_bInkThreadStop = 1;
    EXPECT_EQ(Scan(InkJob({Line(1, '\xFF')})), -2);
    ExpectEveryTotal(0);
    EXPECT_EQ(m_scan.m_pFile, nullptr);
}

// A job file that arrives through a pipe, so that a test decides when the scan may read on.
// A scan that stops closes its end early: what is written after that is lost, not a fault.
class PipedJob {
public:
    explicit PipedJob(const std::string& path) : m_path(path)
    {
        // Writing to a pipe whose reader has closed raises SIGPIPE, which would end the whole test
        // process; ignored, it becomes a failed write. The setting stays in force after the test.
        std::signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    // Opening a pipe for writing blocks until a reader opens it, so the scan thread has to be
    // running first.
    void Open() { m_fd = open(m_path.c_str(), O_WRONLY); }
    // The result is dropped on purpose, since a scan that stops early makes this write fail.
    void Write(const std::string& bytes) { (void)!write(m_fd, bytes.data(), bytes.size()); }
    void Close() { close(m_fd); }

private:
    std::string m_path;
    int m_fd = -1;
};

TEST_F(InkUsageTest, StopRequestIsHonouredBetweenLines)
{
    helmo_test::TempDir dir;
    PipedJob pipe(dir.file("ink.rtl"));
    const std::string job = InkJob({Line(1, '\xFF'), Line(1, '\xFF'), Line(1, '\xFF')});
    // Taking off two lines and the six bytes of the end marker leaves the header and the first
    // line.
    const std::size_t nFirstLineEnd = job.size() - 2 * Line(1, '\xFF').size() - 6;

    int nResult = 0;
    std::thread scan([&] {
        m_scan.m_strFilePath = dir.file("ink.rtl").c_str();
        nResult = m_scan.CountInkUsage();
    });
    pipe.Open();
    pipe.Write(job.substr(0, nFirstLineEnd));
    // The flag is raised before the remaining bytes are written. The scan cannot have reached the
    // end by then, so it must notice the request while lines are still to come.
    g_bInkThreadStop = 1;
    pipe.Write(job.substr(nFirstLineEnd));
    pipe.Close();
    // The join must come before nResult and the totals are read, as the scan thread writes both.
    scan.join();
    EXPECT_EQ(nResult, -2);
    ExpectEveryTotal(0);
}

TEST_F(InkUsageTest, ScanOfAnEarlierJobNeverReachesTheNewTotals)
{
    helmo_test::TempDir dir;
    PipedJob pipe(dir.file("old.rtl"));
    const std::string oldJob = InkJob({Line(1, '\xFF'), Line(1, '\xFF'), Line(1, '\xFF')});
    const std::size_t nFirstLineEnd = oldJob.size() - 2 * Line(1, '\xFF').size() - 6;

    // Taken before the thread starts, so the old scan holds a ticket that the next BeginScan makes
    // stale.
    const DWORD nOldTicket = g_inkUsageHandover.BeginScan();
    int nOldResult = 0;
    bool bOldStored = false;
    std::thread oldScan([&] {
        CInkUsageRip scan;
        scan.m_strFilePath = dir.file("old.rtl").c_str();
        scan.m_nScanTicket = nOldTicket;
        nOldResult = scan.CountInkUsage();
        if (nOldResult == 0)
            bOldStored = g_inkUsageHandover.Store(nOldTicket, scan.m_ullInkUsage);
    });
    pipe.Open();
    pipe.Write(oldJob.substr(0, nFirstLineEnd));

    // The next job starts while the old scan waits for its second line, and its scan ends.
    const DWORD nNewTicket = g_inkUsageHandover.BeginScan();
    m_scan.m_nScanTicket = nNewTicket;
    ASSERT_EQ(Scan(InkJob({Line(1, '\xE4')})), 0);
    ASSERT_TRUE(g_inkUsageHandover.Store(nNewTicket, m_scan.m_ullInkUsage));

    // The stop flag stays 0 here, so the stale ticket alone has to make the old scan give -2 once
    // it can read on.
    pipe.Write(oldJob.substr(nFirstLineEnd));
    pipe.Close();
    oldScan.join();
    EXPECT_EQ(nOldResult, -2);
    EXPECT_FALSE(bOldStored);
    ULONGLONG ullTotals[8];
    g_inkUsageHandover.Read(ullTotals);
    // 24 is the weight of the new job's single E4 byte; any pixel of the old FF lines would change
    // it.
    for (ULONGLONG t : ullTotals)
        EXPECT_EQ(t, 24u);
}

TEST(InkUsageHandover, StoreOfAnOldTicketIsRefused)
{
    CInkUsageHandover handover;
    const ULONGLONG ullOld[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const DWORD nOld = handover.BeginScan();
    EXPECT_TRUE(handover.Store(nOld, ullOld));
    const DWORD nNew = handover.BeginScan();
    EXPECT_FALSE(handover.Store(nOld, ullOld));
    ULONGLONG ullRead[8];
    handover.Read(ullRead);
    // The first store was accepted, yet the totals read as zero, so beginning a scan also clears
    // what the previous one left.
    for (ULONGLONG t : ullRead)
        EXPECT_EQ(t, 0u);
    EXPECT_TRUE(handover.IsCurrent(nNew));
    // Ticket 0 must not pass as the current one even while a scan is under way.
    EXPECT_FALSE(handover.IsCurrent(0));
}

} // namespace
