// The print road in a process whose address space is limited (CTest runs this program under
// prlimit --as, one case per process: what a process has started once, the band's thread and
// the loops' workers, it keeps). A ballast takes the room left at a chosen moment of a job,
// so that a thread's stack no longer fits and little else does, and gives it back: the job
// ends with its message, nothing aborts, and the next job prints whole.

#include "address_space_ballast.h"
#include "engine_job_runner.h"
#include "engine_test_support.h"

#include "platform/page_arena.h"
#include "platform/parallel.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/engine_buffers.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_job_screens.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "support/fake_print_window.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using namespace engine_test;

namespace {

// Room for a step's small allocations, not for a thread's stack (4 MiB and more).
constexpr std::size_t kRoomLeft = std::size_t{2} << 20;

// Four bands of band engine A, narrow.
EngineJob FourBands()
{
    EngineJob job;
    job.nWidth = 24;
    job.nHeight = 2558 * 3 + 300;
    job.nSeed = 4;
    return job;
}

class ShortMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(AddressSpaceLimit(), 0u) << "the program runs under an address-space limit (prlimit --as)";
        g_pPrintInterfaceWindow = &window;
        g_pPrintJobScreens = &screens;
        g_nPrintInterface = 0;
        ResetPrintOutput();
    }
    void TearDown() override
    {
        ResetPrintOutput();
        g_printTab.m_ripFileC1A.Close();
        g_pPrintInterfaceWindow = nullptr;
        g_pPrintJobScreens = nullptr;
    }

    // The job's stream as the engines give it, every step on this thread.
    std::string Reference()
    {
        const JobOutput out = RunEngineJob(job, folder);
        EXPECT_EQ(out.nStart, 0);
        ResetPrintOutput();
        return out.stream;
    }
    void BeginJob()
    {
        messages.texts.clear();
        screens.calls.clear();
        stream.clear();
        OpenEngineJob(job, folder);
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
    }
    // The pump's hand-over of a full buffer: the next state is entered and the bytes go.
    void HandOver()
    {
        CPrintOutput& out = g_printOutput;
        stream.append(reinterpret_cast<const char*>(out.m_upPciDataCur), out.m_nPciDataLen);
        out.m_bPciDataFull = 0;
        out.m_bStepDone = 0;
        out.m_nState = out.m_nNextState;
        out.RotateDataBuffers();
    }
    // One print tick: a step, whose band is worked beside this thread, and its hand-over.
    void Tick()
    {
        g_printOutput.StepJob(false);
        if (g_printOutput.m_bPciDataFull && g_printOutput.m_bStepDone)
            HandOver();
    }
    // Ticks until the job is back at 0; false when it is not within the ticks.
    bool TickToEnd()
    {
        for (int i = 0; i < 1000000; ++i) {
            Tick();
            if (g_printOutput.m_nState == kJobStateIdle)
                return true;
            std::this_thread::yield();
        }
        return false;
    }
    // The next job, with memory back, prints the reference stream to its end.
    void ExpectTheNextJobPrints(const std::string& reference)
    {
        BeginJob();
        ASSERT_TRUE(TickToEnd());
        // Tens of megabytes: a message that prints them would itself run short.
        EXPECT_EQ(stream.size(), reference.size());
        EXPECT_TRUE(stream == reference) << "the stream differs from the engines'";
        EXPECT_EQ(messages.texts, (std::vector<std::string>{g_strPrintingCompleted[g_nLanguage]}));
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
    }
    // What a job stopped by an error leaves.
    void ExpectStopped(const std::vector<std::string>& texts)
    {
        EXPECT_EQ(g_printOutput.m_nState, kJobStateIdle);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
        EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
        EXPECT_EQ(messages.texts, texts);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintStopped"}));
    }

    const EngineJob job = FourBands();
    JobFolder folder;
    MessageCapture messages;
    helmo_test::CFakePrintWindow window;
    helmo_test::CFakeJobScreens screens;
    std::string stream;
};

TEST_F(ShortMemory, ABandWhoseThreadCannotStartEndsTheJobWithTheMemoryBoxAndTheNextJobPrints)
{
    // As the console does at its start.
    concurrency::StartWorkers();
    const std::string reference = Reference();
    // The job's pages are zeroed within its start, so that its first band follows at once.
    SetPageWarmUpForTests(~std::size_t{0});
    BeginJob();
    Tick();
    SetPageWarmUpForTests();
    ASSERT_EQ(g_printOutput.m_nState, kJobStateFeed) << "the job has its buffers and its header went out";
    {
        const CAddressSpaceBallast ballast(kRoomLeft);
        Tick();
        ExpectStopped({kMemoryEmpty});
    }
    ExpectTheNextJobPrints(reference);
}

TEST_F(ShortMemory, AJobThatStartsShortOfMemoryEndsWithTheMemoryBoxAndTheNextJobPrints)
{
    concurrency::StartWorkers();
    const std::string reference = Reference();
    // Nothing kept from the reference: the start needs new pages.
    g_bandEngineC1A.FreeBuffers();
    g_bandEngineC1A.ReleasePages();
    g_printOutput.ReleaseDataPages();
    BeginJob();
    {
        const CAddressSpaceBallast ballast(kRoomLeft);
        Tick();
        EXPECT_EQ(g_printOutput.m_nState, kJobStateIdle);
        EXPECT_EQ(stream, "") << "no header of a job that did not start";
        ASSERT_FALSE(messages.texts.empty());
        EXPECT_EQ(messages.texts.back(), kMemoryEmpty) << "after the message of the buffer that failed, if any";
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintStopped"}));
    }
    ExpectTheNextJobPrints(reference);
}

TEST_F(ShortMemory, ASenderThatCannotStartEndsTheJobAndItsBufferIsNotSentAgain)
{
    concurrency::StartWorkers();
    const std::string reference = Reference();
    BeginJob();
    g_printOutput.StepJob(false);
    ASSERT_EQ(g_printOutput.m_bPciDataFull, 1);
    {
        const CAddressSpaceBallast ballast(kRoomLeft);
        g_printOutput.m_nState = g_printOutput.m_nNextState;
        g_printOutput.HandOverPcie(g_printOutput.m_upPciDataCur, g_printOutput.m_nPciDataLen);
        ExpectStopped({"ERROR : Failed to begin worker-thread !"});
        EXPECT_EQ(g_printOutput.m_nLastSendLen, 0u);
    }
    ExpectTheNextJobPrints(reference);
}

TEST_F(ShortMemory, WithoutWorkersTheLoopsRunOnTheCallingThreadAndTheJobPrintsTheSame)
{
    // No loop has run in this process: its first one has to start the workers.
    std::vector<std::thread::id> who(64);
    std::vector<int> runs(64, 0);
    {
        const CAddressSpaceBallast ballast(kRoomLeft);
        concurrency::parallel_for(0, 64, [&](int i) {
            who[i] = std::this_thread::get_id();
            ++runs[i];
        });
    }
    EXPECT_EQ(runs, std::vector<int>(64, 1));
    EXPECT_EQ(std::count(who.begin(), who.end(), std::this_thread::get_id()), 64);

    // With memory back the loops keep to the threads that started: the band engines' loops
    // run here and in the band's thread alone, and the job prints as the engines give it.
    const std::string reference = Reference();
    ExpectTheNextJobPrints(reference);
}

TEST_F(ShortMemory, AWarmUpWhoseWorkersCannotStartZeroesTheBlocksOnTheCallingThread)
{
    SetPageWarmUpForTests(0);
    CPageArena pages(EZeroing::InWarmUp);
    constexpr std::size_t kBytes = std::size_t{1} << 20;
    BYTE* p = pages.Take(kBytes);
    ASSERT_NE(p, nullptr);
    std::fill(p, p + kBytes, BYTE{0xA5});
    pages.Reset();
    ASSERT_EQ(pages.Take(kBytes), p) << "the next job's block is the last one's, to be zeroed";
    {
        const CAddressSpaceBallast ballast(kRoomLeft);
        pages.WarmUp();
        EXPECT_TRUE(pages.Warm());
    }
    EXPECT_EQ(std::count(p, p + kBytes, BYTE{0}), static_cast<std::ptrdiff_t>(kBytes));
    SetPageWarmUpForTests();
}

} // namespace
