// Band engine A's object, its job start and its buffers, and the whole-file read check.

#include "engine_job_runner.h"
#include "print_stream_reader.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_memory.h"
#include "print/engine/file_data_buffers.h"
#include "print/engine/job_length.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine_test;

namespace {

// Every buffer pointer of the engine is null.
bool Idle(CBandEngineC1A& e)
{
    return BuffersIdle(e.Buffers());
}

// The tests drive the global engine g_bandEngineC1A rather than an object of their own, so what
// one start leaves behind would reach the next test unless TearDown undoes it.
class JobStart : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_bandEngineC1A.FreeBuffers();
        // A budget left in place would still limit the allocations of later tests.
        SetBandMemoryProbe({});
        g_pCurJobRow->m_bColorBand = 0;
    }
    // The job has to be opened before StartJob runs. The result is StartJob's own: 0 when the job
    // is set up, -1 when a buffer could not be had.
    int Start(const EngineJob& job)
    {
        OpenEngineJob(job, m_folder);
        return g_bandEngineC1A.StartJob(ScreenJobSettings());
    }
    JobFolder m_folder;
    MessageCapture m_messages;
};

// Width 40 keeps the expected figures short: at four pixels a byte it adds 10 bytes to a row.
EngineJob SmallJob(int nCode = 0, int nPassMode = 0)
{
    EngineJob j;
    j.nResolutionCode = nCode;
    j.nPassMode = nPassMode;
    j.nWidth = 40;
    j.nHeight = 10;
    return j;
}

TEST(BandEngineObject, IsBuiltIdle)
{
    auto e = std::make_unique<CBandEngineC1A>();
    EXPECT_STREQ(e->m_szHeadLetters, "ABCDEFGHIJKLMNOP");
    // The letters end at index 15 and their terminator is at 16, so a zero at 23 shows that the
    // tail of the array is cleared too.
    EXPECT_EQ(e->m_szHeadLetters[23], 0);
    EXPECT_STREQ(e->m_szHexDigits, "0123456789abcdef");
    EXPECT_EQ(e->m_bUniDir, 1);
    EXPECT_EQ(e->m_bReversePass, 0);
    EXPECT_EQ(e->m_nPassPhase, 0);
    EXPECT_TRUE(Idle(*e));
    // Freeing must be harmless both on an engine that never started a job and when repeated,
    // because the buffers are idle each time.
    e->FreeBuffers();
    e->FreeBuffers();
    EXPECT_TRUE(Idle(*e));
}

TEST(BandEngineObject, ResolutionDpiOfAnIndex)
{
    auto e = std::make_unique<CBandEngineC1A>();
    e->GetResolutionDpi(9);
    EXPECT_EQ(e->m_nDpiX, 900);
    EXPECT_EQ(e->m_nDpiY, 1200);
    e->GetResolutionDpi(0);
    EXPECT_EQ(e->m_nDpiX, 600);
    EXPECT_EQ(e->m_nDpiY, 300);
    // Indices 12 and -1 must end at 600 x 300, the same pair as index 0.
    for (int nIndex : {12, -1}) {
        e->GetResolutionDpi(nIndex);
        EXPECT_EQ(e->m_nDpiX, 600);
        EXPECT_EQ(e->m_nDpiY, 300);
    }
}

TEST_F(JobStart, StagesTheHeaderAndSetsUpTheJob)
{
    EngineJob job = SmallJob();
    job.nCopies = 2;
    job.nPrintDir = 0;
    ASSERT_EQ(Start(job), 0);
    CBandEngineC1A& e = g_bandEngineC1A;

    const std::string staged = TakeStagedBytes();
    // 168 bytes are 13 registers of 12 bytes (letter, ESC, "#R", eight hex digits) plus three
    // commands of 4 bytes: 156 + 12.
    ASSERT_EQ(staged.size(), 168u);
    const StreamRead read = ReadPrintStream(staged, 8, false);
    ASSERT_EQ(read.error, "");
    const std::map<char, std::uint32_t> want
        = {{'R', 600}, {'Y', 600},      {'W', 40},    {'H', 10}, {'Q', 22}, {'D', 0}, {'C', 0},
           {'A', 0},   {'B', 0x100000}, {'P', 0x100}, {'T', 2},  {'E', 0},  {'F', 0}};
    EXPECT_EQ(read.registers, want);

    EXPECT_EQ(e.m_nLineLen, 40 / 4 + 933);
    EXPECT_EQ(e.m_nStartDots, 0);
    EXPECT_EQ(e.m_nMarginDots, 0);
    EXPECT_EQ(e.m_nBandLines, 40);
    EXPECT_EQ(e.m_nHalfBandLines, 20);
    // The constructor leaves this flag at 1, so 0 here can only come from the job's print
    // direction.
    EXPECT_EQ(e.m_bUniDir, 0);
    EXPECT_EQ(e.m_nPassCount, 1);
    EXPECT_EQ(g_printOutput.DataBufferSize(), (e.BandBufferSize() + 48) * 8);
    // Room for the reader's rows: the row buffers' length after the margin.
    EXPECT_EQ(g_printTab.m_ripFileC1A.m_nRowRoom, static_cast<DWORD>(e.m_nLineLen));
    EXPECT_EQ(g_printTab.m_ripFileC1A.m_nRowSkip, 0u);

    // Two copies of 10 lines in one band, no flush band at one pass.
    EXPECT_EQ(e.m_nTotalBands, 1u);
    EXPECT_EQ(g_printTab.m_nProgressMax, 1);
    EXPECT_EQ(g_printTab.m_strProgressPercent.str(), "0%");
    EXPECT_EQ(g_printTab.m_nCopyCount, 0);
    EXPECT_TRUE(m_messages.texts.empty());
}

// The job of the golden header (600 x 300, interleave 1, 1,000 lines, three copies along,
// unidirectional) as the job start writes it; only the width is narrower here.
TEST_F(JobStart, WritesTheGoldenHeaderOfItsJob)
{
    EngineJob job = SmallJob(4, 1);
    job.nWidth = 40;
    job.nHeight = 1000;
    job.nCopies = 3;
    job.nPrintDir = 1;
    ASSERT_EQ(Start(job), 0);
    const std::string ESC = "\x1b";
    // Values are eight upper-case hex digits: 258 is 600, 12C is 300, 28 is the width 40, 3E8 is
    // the height 1000, and T holds the three copies.
    const std::string expected
        = " " + ESC + "&S" + " " + ESC + "&M" + "R" + ESC + "#R00000258" + "Y" + ESC + "#R0000012C" + "W" + ESC
          + "#R00000028" + "H" + ESC + "#R000003E8" + "Q" + ESC + "#R00000079" + "D" + ESC + "#R00000001" + "C" + ESC
          + "#R00000000" + "A" + ESC + "#R00000000" + "B" + ESC + "#R00100000" + "P" + ESC + "#R00000100" + "T" + ESC
          + "#R00000003" + "E" + ESC + "#R00000000" + "F" + ESC + "#R00000000" + " " + ESC + "&X";
    EXPECT_EQ(TakeStagedBytes(), expected);
    EXPECT_EQ(g_bandEngineC1A.m_bUniDir, 1);
    EXPECT_EQ(g_bandEngineC1A.m_nPassCount, 2);
}

TEST_F(JobStart, ColourBandOnlyForJobListJobs)
{
    struct Case {
        const char* what;
        int nCode;
        bool bJobList;
        bool bColourBand;
        int nStart;
        int nMargin;
    };
    // The margin is the position in whole dots, rounded down to a multiple of four so that it
    // fills whole bytes. 20 mm at 600 dpi is 472.4 dots, giving 472; at 900 dpi it is 708.7,
    // giving 708. Both flags must be set, or start and margin stay 0.
    const Case cases[] = {
        {"600 dpi across, 20 mm", 0, true, true, 188, 472},
        {"900 dpi across, 20 mm", 7, true, true, 280, 708},
        {"print-tab job", 0, false, true, 0, 0},
        {"colour band off", 0, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineJob job = SmallJob(c.nCode);
        job.bColourBand = c.bJobList;
        job.nColourBandPosMm = 20;
        OpenEngineJob(job, m_folder);
        // Set on the job row after opening and before the start, so that StartJob sees the case's
        // own value whatever the other flag is.
        g_pCurJobRow->m_bColorBand = c.bColourBand;
        ASSERT_EQ(g_bandEngineC1A.StartJob(ScreenJobSettings()), 0);
        const CBandEngineC1A& e = g_bandEngineC1A;
        EXPECT_EQ(e.m_nStartDots, c.nStart);
        EXPECT_EQ(e.m_nMarginDots, c.nMargin);
        // For the first case (188 + 472) / 4 = 165 bytes. The row length counts them on both
        // sides, 943 + 330 = 1273, while the reader skips only the leading 165. The band grows by
        // the same margin in dots, 40 + 2 * 660 = 1360 lines.
        const int nMarginBytes = (c.nStart + c.nMargin) / 4;
        EXPECT_EQ(e.m_nLineLen, 40 / 4 + 933 + 2 * nMarginBytes);
        EXPECT_EQ(e.m_nBandLines, 40 + 2 * (c.nStart + c.nMargin));
        EXPECT_EQ(g_printTab.m_ripFileC1A.m_nRowSkip, static_cast<DWORD>(nMarginBytes));
        TakeStagedBytes();
    }
}

TEST_F(JobStart, MiddleSlotsHoldOnlyTheRowsAGroupCanUse)
{
    ASSERT_EQ(Start(SmallJob(3)), 0); // 600 x 2400: four passes, groups of four rows
    const CBandEngineC1A& e = g_bandEngineC1A;
    ASSERT_EQ(e.m_nPassCount, 4);
    // The first and the last head stand for all eight.
    for (int h : {0, 7})
        for (int r = 0; r < kNozzleRows; ++r) {
            const auto& slots = e.m_pLineDataBuf[h][r];
            ASSERT_TRUE(slots[0] && slots[3]) << r;
            // In a group of four, slots 0 and 3 exist for every row, slot 1 for rows 0 and 1, and
            // slot 2 for rows 0 to 2. Code that uses a middle slot must therefore respect the
            // row's place in its group.
            EXPECT_EQ(slots[1] != nullptr, r % 4 <= 1) << r;
            EXPECT_EQ(slots[2] != nullptr, r % 4 <= 2) << r;
            for (int k = 4; k < 8; ++k)
                ASSERT_EQ(slots[k], nullptr);
        }
}

TEST_F(JobStart, SideAOfPrintMode100HoldsOnlyTheUpperRows)
{
    EngineJob job = SmallJob(1); // 600 x 1200, two passes
    job.nPrintMode = 100;
    ASSERT_EQ(Start(job), 0);
    const CBandEngineC1A& e = g_bandEngineC1A;
    // Rows 1245 and 1246 straddle the limit, so a shift by one row fails here. Line buffers and
    // stored rows must share that limit, and two passes need slots 0 and 1.
    EXPECT_EQ(e.m_pLineDataBuf[0][1245][0], nullptr);
    EXPECT_EQ(e.m_pLineDataStr[0][1245], nullptr);
    EXPECT_NE(e.m_pLineDataBuf[0][1246][0], nullptr);
    EXPECT_NE(e.m_pLineDataBuf[0][1246][1], nullptr);
    EXPECT_NE(e.m_pLineDataStr[0][1246], nullptr);
}

TEST_F(JobStart, ANewJobFreesThePreviousJobsBuffers)
{
    // The four-pass job fills slots 1 to 3, which a one-pass job does not use. Any of them still
    // set after the second start would be a leftover of the first.
    ASSERT_EQ(Start(SmallJob(3)), 0);
    ASSERT_EQ(Start(SmallJob(0)), 0);
    for (int r = 0; r < kNozzleRows; ++r)
        for (int k = 1; k < 8; ++k)
            ASSERT_EQ(g_bandEngineC1A.m_pLineDataBuf[5][r][k], nullptr) << r << " " << k;
}

// Each budget equals the bytes requested before the buffer that is to fail, which pins the
// allocation order: per head the line rows, the kept line and the stored rows, then the scratch
// row, eight packed bands and eight arranged bands. With 947-byte rows, 2558 * 947 = 2,422,426
// bytes cover the first head's slot 0 and nothing more. Changing a size or the order means
// recalculating these figures.
TEST_F(JobStart, AFailedBufferIsNamedAndTheJobDoesNotStart)
{
    constexpr unsigned long long kRow = 40 / 4 + 933 + 4;
    constexpr unsigned long long kBand = (40 / 4 + 933 + 2ULL) * 2558 + 4 + 2103552;
    constexpr unsigned long long kHeadRows = 2 * 2558 + 1; // slot 0, the kept line, the stored rows
    struct Case {
        const char* what;
        int nCode;
        unsigned long long nBudget;
        std::string message;
    };
    const std::string prefix = "메모리 부족 (Memory Allocation Fail) (";
    const Case cases[] = {
        {"line buffer", 0, 0, prefix + "m_pLineDataBuf[i][j][k], size = 947)"},
        {"middle slot", 3, 2558 * kRow, prefix + "m_pLineDataBuf[i][j+l][k], size = 947)"},
        {"kept line", 0, 2558 * kRow, prefix + "g_pFileDatBuf_C1A[i], size = 947)"},
        {"stored rows", 0, 2559 * kRow, prefix + "m_pLineDataStr[i][j], size = 947)"},
        {"scratch row", 0, 8 * kHeadRows * kRow, prefix + "m_pLineTmp, size = 947)"},
        {"packed band", 0, (8 * kHeadRows + 1) * kRow,
         prefix + "m_pNotArrBuf[i], size = " + std::to_string(kBand) + ")"},
        {"arranged band", 0, (8 * kHeadRows + 1) * kRow + 8 * kBand,
         prefix + "m_pArrOutBuf[i], size = " + std::to_string(kBand) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.texts.clear();
        // Captured by value, because the probe stays installed until TearDown, after the case
        // table is gone.
        const unsigned long long nBudget = c.nBudget;
        SetBandMemoryProbe([nBudget] { return nBudget; });
        EXPECT_EQ(Start(SmallJob(c.nCode)), -1);
        // The message naming the buffer comes first, then the general one.
        EXPECT_EQ(m_messages.texts, (std::vector<std::string>{c.message, "Memory Empty"}));
        // A failure part-way must also release what was already allocated, in the engine and in
        // the print output.
        EXPECT_TRUE(Idle(g_bandEngineC1A));
        EXPECT_EQ(g_printOutput.m_upPciDataBuf1, nullptr);
        EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
    }
}

class CountingHost : public CPrintScreensHost {
public:
    void UpdatePrintTabControls() override {}
    void UpdateJobProgressText() override {}
    void PumpOneMessage() override { ++nPumps; }
    int nPumps = 0;
};

class FileCheck : public ::testing::Test {
protected:
    void SetUp() override { g_pPrintScreensHost = &m_host; }
    void TearDown() override
    {
        // The host is a member of the fixture, so the global pointer would dangle once the test
        // object is destroyed.
        g_pPrintScreensHost = nullptr;
        g_printTab.m_bRtlCheckCancel = 0;
    }
    // A job of nLines device lines; line nBadLine (1-based) has a malformed row command.
    int Check(int nLines, int nBadLine = 0)
    {
        // Width 64 makes 16 bytes a plane row, the length the malformed command also carries; only
        // its count "1x" is bad. Lines start at 1, so the default nBadLine of 0 spoils none.
        std::string bytes = rtlgen::RtlHeader(Header(64, nLines));
        for (int l = 1; l <= nLines; ++l)
            bytes += l == nBadLine ? rtlgen::RtlCommand('b', "1x", 'V') + std::string(16, '\0')
                                   : rtlgen::RtlDeviceLine(Planes(16, l));
        CRipFile& rip = g_printTab.m_ripFileC1A;
        rip.m_strFilePath = m_folder.Write("check.rtl", bytes + rtlgen::RtlEndMarker()).c_str();
        EXPECT_EQ(rip.Open(), 0);
        EXPECT_EQ(rip.DeviceHeader(FALSE), 0);
        // Reads the lines through to the end of the file, and needs it open with its header read.
        // Returns 0 when all lines read, -1 on a bad line, -2 when cancelled.
        const int nResult = CBandEngineC1A::AllocLineBuffers(rip, g_printTab.m_bRtlCheckCancel);
        rip.Close();
        return nResult;
    }
    CountingHost m_host;
    JobFolder m_folder;
    MessageCapture m_messages;
};

TEST_F(FileCheck, ReadsEveryLineAndPumpsEveryHundred)
{
    EXPECT_EQ(Check(250), 0);
    EXPECT_EQ(m_host.nPumps, 2);
    EXPECT_EQ(Check(0), 0);
}

TEST_F(FileCheck, StopsAtALineThatFailsToRead)
{
    EXPECT_EQ(Check(300, 150), -1);
    EXPECT_EQ(m_host.nPumps, 1);
}

TEST_F(FileCheck, StopsAtTheNextHundredWhenCancelled)
{
    g_printTab.m_bRtlCheckCancel = 1;
    EXPECT_EQ(Check(250), -2);
    EXPECT_EQ(m_host.nPumps, 1);
}

} // namespace
