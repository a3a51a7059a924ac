// Band engine A's line feeders call by call: bands, flush bands, copies along, the fixed
// length, Double Strike, read and re-open failures, and the two-layer modes' close rules.

#include "engine_job_runner.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/plane_masks.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace engine_test;

namespace {

// The tests drive the global engine and print output objects, so a job has to be opened with Start
// before Call or Calls is used. Start may run several times in one test, and its jobs share
// m_folder.
class LineFeeder : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The buffers, the dialog values (a mask choice, for instance) and the job state are
        // global and would otherwise carry over into the next test.
        g_bandEngineC1A.FreeBuffers();
        g_mainDlgPrint = MainDialogPrintValues{};
        g_printOutput.m_nState = g_printOutput.m_nNextState = 0;
    }
    // An ASSERT that fails in here returns from Start alone; the test body goes on with its feeder
    // calls.
    void Start(const EngineJob& job)
    {
        OpenEngineJob(job, m_folder);
        ASSERT_EQ(g_bandEngineC1A.StartJob(ScreenJobSettings()), 0);
        // Call takes a nonzero m_nPciDataLen as a pass staged by its own feeder call, so bytes
        // left from StartJob have to be taken out first.
        TakeStagedBytes();
        g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStateFeed;
    }
    // One letter per feeder call: B a band pass staged, 0 nothing staged, 1 no band yet,
    // E a failure, C the close state entered.
    char Call()
    {
        CBandEngineC1A& e = g_bandEngineC1A;
        const int n = g_nPassMode == 1 ? e.FeedLineMode1() : g_nPassMode == 2 ? e.FeedLineMode2() : e.FeedLineMode0();
        // Read before TakeStagedBytes, which empties the staging buffer for the next call.
        const bool bStaged = g_printOutput.m_nPciDataLen != 0;
        TakeStagedBytes();
        if (n == -1)
            return 'E';
        // '?' and '!' stand for data staged together with "no band yet" or with the close. No
        // expected string contains them, so either one fails the comparison.
        if (n == 1)
            return bStaged ? '?' : '1';
        if (g_printOutput.m_nState == kJobStateClose)
            return bStaged ? '!' : 'C';
        return bStaged ? 'B' : '0';
    }
    // Stops after the first C or E, so n is an upper limit: Calls(20) on a job that gives "BC"
    // makes two calls. A string of full length without C means that the job was still open.
    std::string Calls(int n)
    {
        std::string s;
        for (int i = 0; i < n && (s.empty() || (s.back() != 'C' && s.back() != 'E')); ++i)
            s += Call();
        return s;
    }
    JobFolder m_folder;
    MessageCapture m_messages;
};

// In pass mode 0 and the default code, 2,558 lines fill one band exactly, and the heights in these
// tests are chosen around that number.
EngineJob Lines(int nHeight, int nPassMode = 0, int nCode = 4)
{
    EngineJob j;
    j.nResolutionCode = nCode; // 600 x 300: one pass, two in interleave 1
    j.nPassMode = nPassMode;
    j.nWidth = 16;
    j.nHeight = nHeight;
    return j;
}

TEST_F(LineFeeder, EachCallFlushesAtMostOneBandPass)
{
    struct Case {
        const char* what;
        EngineJob job;
        std::string calls;
    };
    EngineJob copies = Lines(10);
    copies.nCopies = 3;
    EngineJob length = Lines(2600);
    length.bLengthMode = true;
    length.nLengthLines = 2559;
    length.nWidthLines = 16;
    const Case cases[] = {
        {"a band, the rest of the data, its flush band", Lines(2600), "B1BC"},
        {"data ending on a band boundary needs no flush band", Lines(2558), "BC"},
        {"interleave 2: two passes per band", Lines(2558, 2), "BBC"},
        {"interleave 2, one line into a band", Lines(2559, 2), "BB1BBC"},
        {"interleave 1, one line: two flush bands", Lines(1, 1), "1BBC"},
        {"copies along re-open the file", copies, "111BC"},
        {"the fixed length on a band boundary keeps its flush band", length, "B1BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.job);
        EXPECT_EQ(Calls(20), c.calls);
    }
    EXPECT_TRUE(m_messages.texts.empty());
}

TEST_F(LineFeeder, CopiesAlongAreCountedAtEveryEndOfTheData)
{
    EngineJob job = Lines(10);
    job.nCopies = 3;
    Start(job);
    // The third end of the data is counted too, although no copy follows it, so the count ends at
    // nCopies.
    for (const int nCount : {1, 2, 3}) {
        EXPECT_EQ(Call(), '1');
        EXPECT_EQ(g_printTab.m_nCopyCount, nCount);
        EXPECT_EQ(g_printTab.m_strCopyCount.str(), std::to_string(nCount) + " /");
    }
    // The copies continue one band: thirty lines, one band.
    EXPECT_EQ(Calls(5), "BC");
}

TEST_F(LineFeeder, DoubleStrikeRepeatsEveryPassAndStopsWhenSwitchedOff)
{
    EngineJob job = Lines(10);
    job.bDoubleStrike = true;
    Start(job);
    EXPECT_EQ(Calls(2), "1B");
    // The flush band has been staged once, and its repeat is due on the next call.
    EXPECT_EQ(g_bandEngineC1A.m_bRepeatPassPending, 1);
    // Switched off in the job, as a copy's header read does.
    g_bandEngineC1A.m_nDoubleStrike = 0;
    // The repeat is still pending when Double Strike goes off: that call stages nothing, and the
    // one after it closes the job.
    EXPECT_EQ(Calls(5), "0C");

    job.nPassMode = 2;
    Start(job);
    // Interleave 2 has two passes per band and each is staged twice, which gives four B for the
    // one flush band.
    EXPECT_EQ(Calls(10), "1BBBBC");

    // The next copy's header read switches it off: only the first band is repeated.
    EngineJob copies = Lines(2600);
    copies.bDoubleStrike = true;
    copies.nCopies = 2;
    Start(copies);
    // The first 2,558 lines are staged twice (BB) and the 42 left reach the end (1), where the
    // re-open switches Double Strike off. Another 2,516 lines of the second copy complete the next
    // band, staged once (B); the last 84 end the data (1) and go out in one flush band (B).
    EXPECT_EQ(Calls(10), "BB1B1BC");
    EXPECT_EQ(g_printTab.m_ripFileC1A.m_nDoubleStrike, 0);
    EXPECT_EQ(g_bandEngineC1A.m_nDoubleStrike, 0);
}

TEST_F(LineFeeder, AMalformedLineStopsTheBandUnprocessed)
{
    EngineJob job = Lines(200);
    job.nBadLine = 100;
    Start(job);
    EXPECT_EQ(Call(), 'E');
    EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
    // The band stops at row 99 with nothing staged, so the rows read before the malformed line do
    // not go out as a short band.
    EXPECT_EQ(g_bandEngineC1A.m_nBandRow, 99);
}

TEST_F(LineFeeder, AFailedReopenForTheNextCopyIsReported)
{
    struct Case {
        const char* what;
        bool bRemove;
        std::string message;
    };
    for (const Case& c : {Case{"file gone", true, "[RE] Can not open file !!!"},
                          Case{"header broken", false, "[RE] RIP file error ! - Device Header()"}}) {
        SCOPED_TRACE(c.what);
        // The capture collects over both cases, while the check below expects exactly one message.
        m_messages.texts.clear();
        EngineJob job = Lines(10);
        // A second copy is what makes the feeder re-open the file. Ten lines end within the first
        // call, so the failure shows in that very call.
        job.nCopies = 2;
        Start(job);
        const std::string path = g_printTab.m_ripFileC1A.m_strFilePath.str();
        if (c.bRemove) {
            std::remove(path.c_str());
        } else {
            // "r+b" overwrites the first six bytes and keeps the rest, so the file still opens and
            // it is the header read that fails.
            std::FILE* fp = std::fopen(path.c_str(), "r+b");
            ASSERT_NE(fp, nullptr);
            std::fputs("no RTL", fp);
            std::fclose(fp);
        }
        EXPECT_EQ(Call(), 'E');
        EXPECT_EQ(m_messages.texts, std::vector<std::string>{c.message});
    }
}

TEST_F(LineFeeder, WithoutTheJobsBuffersNothingIsRead)
{
    Start(Lines(10));
    // The job has started properly before this, so the -1 comes from the missing buffers and not
    // from a failed start.
    g_bandEngineC1A.FreeBuffers();
    EXPECT_EQ(g_bandEngineC1A.FeedLineMode0(), -1);
}

TEST_F(LineFeeder, TwoLayerModesLeaveTheHeadBlocksToEngineB)
{
    struct Case {
        const char* what;
        int nPrintMode;
        int nPassMode;
        std::string calls;
    };
    // Pass mode 0 closes in every print mode; pass mode 2 leaves the close to band engine B.
    const Case cases[] = {
        {"print mode 100, pass mode 0", 100, 0, "100C"},
        {"print mode 100, pass mode 2", 100, 2, "1000000000"},
        {"print mode 200, pass mode 2", 200, 2, "1000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineJob job = Lines(10, c.nPassMode);
        job.nPrintMode = c.nPrintMode;
        Start(job);
        EXPECT_EQ(Calls(10), c.calls);
        const CBandEngineC1A& e = g_bandEngineC1A;
        // Nothing is staged, yet the command record has been built and its length can be checked.
        // Pass mode 2 feeds half a band per pass, so both terms are the half-band ones, 198 being
        // half of 396.
        const int nLines = c.nPassMode == 0 ? e.m_nBandLines + 396 : e.m_nHalfBandLines + 198;
        EXPECT_EQ(CommandRecordLength(e.m_pArrOutBuf[0]), static_cast<DWORD>(nLines * 664));
    }
}

// The feeder that brings the job to its close sets the local job client's state with the print
// output engine's, in every print and pass mode.
TEST_F(LineFeeder, TheCloseStateIsSetForTheLocalJobClientToo)
{
    for (const int nPrintMode : {0, 100, 200}) {
        for (const int nPassMode : {0, 1, 2}) {
            SCOPED_TRACE(::testing::Message() << "print mode " << nPrintMode << ", pass mode " << nPassMode);
            // Cleared for each combination, or the close state left by the one before would
            // satisfy the check.
            g_nClientJobState = 0;
            JobFolder folder;
            const JobOutput out = RunEngineJob(JobOf(nPrintMode, 0, nPassMode, 16, 10, 1), folder);
            ASSERT_EQ(out.nFeedError, 0);
            EXPECT_EQ(g_printOutput.m_nState, kJobStateClose);
            EXPECT_EQ(g_nClientJobState, kJobStateClose);
        }
    }
    // TearDown does not reset this global.
    g_nClientJobState = 0;
}

TEST_F(LineFeeder, Interleave2MasksEachPassFromTheRowsAsRead)
{
    // Has to be set before PreparePlaneMasksA, which prepares nothing when no mask is chosen.
    g_mainDlgPrint.m_bLayerMaskA = 1;
    EngineJob job = Lines(10, 2, 0); // 600 x 600, one pass
    job.nPrintMode = 100;
    job.nWidth = 2000; // rows longer than a mask row
    Start(job);
    PreparePlaneMasksA(0);
    const CBandEngineC1A& e = g_bandEngineC1A;
    EXPECT_EQ(Call(), '1');
    for (const int nPass : {0, 1}) {
        EXPECT_EQ(Call(), '0');
        // The two masks share no pixel. Had the second pass been masked from the first one's
        // result instead of from the rows as read, its rows would come out blank.
        const PlaneMaskTable& mask = nPass == 0 ? g_arrPlaneMaskEven : g_arrPlaneMaskOdd;
        for (const int h : {0, 5})
            for (const int r : {1278, 1287}) {
                // The ten lines lie in rows 1,278 to 1,287 and take mask rows 0 to 9. A row is a
                // four-byte length word and then 500 bytes, 2,000 pixels at two bits; from byte
                // 320 on the mask repeats.
                const RasterRow* pRow = e.m_pLineDataBuf[h][r][0];
                const RasterRow* pRead = e.m_pLineDataStr[h][r];
                ASSERT_EQ(RasterRowLength(pRow), 500u);
                for (DWORD i = 0; i < 500; ++i)
                    ASSERT_EQ(pRow[4 + i], pRead[4 + i] & mask[h][r - 1278][i % 320])
                        << "pass " << nPass << " head " << h << " row " << r << " byte " << i;
            }
    }
}

} // namespace
