// Every job reaches exactly 100 % at its end and never passes it: the console's band total
// against the print phase that the simulated controller reports as the band passes arrive,
// for every print mode, resolution and pass mode.

#include "engine_job_runner.h"

#include "machine.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/job_length.h"
#include "print/engine/resolution.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <tuple>

using namespace engine_test;

namespace {

// Runs what the machine schedules at once: only the counts are looked at here.
class CImmediateEffects : public ISimEffects {
public:
    void After(int, std::function<void()> fn) override { fn(); }
    void SendNotice(const char*) override {}
};

constexpr std::size_t kJobHeaderBytes = 168;

DWORD ReportedPhase(const CSimMachine& m)
{
    const auto b = m.StatusBytes(CSimMachine::kStatusFirst);
    return static_cast<DWORD>(b[27]) | static_cast<DWORD>(b[28]) << 8 | static_cast<DWORD>(b[29]) << 16
           | static_cast<DWORD>(b[30]) << 24;
}

using Modes = std::tuple<int, int, int>; // print mode, resolution code, pass mode

class EveryMode : public ::testing::TestWithParam<Modes> {};

TEST_P(EveryMode, ProgressEndsAtExactlyAHundredPercent)
{
    const auto [nPrintMode, nCode, nPassMode] = GetParam();
    EngineJob job;
    job.nPrintMode = nPrintMode;
    job.nResolutionCode = nCode;
    job.nPassMode = nPassMode;
    job.nWidth = 16;
    // A job inside its first band, and one just past it.
    job.nHeight = (nCode + nPassMode) % 2 ? 37 : 2600;
    job.nPrintDir = 1;
    job.nSeed = static_cast<unsigned>(nPrintMode + nCode * 3 + nPassMode);
    SCOPED_TRACE(Describe(job));
    JobFolder folder;
    MessageCapture messages;
    const JobOutput out = RunEngineJob(job, folder);
    ASSERT_EQ(out.nStart, 0);
    ASSERT_EQ(out.nFeedError, 0);
    ASSERT_GT(out.nTotalBands, 0u);
    // Engine B's total is the print tab's range in the two-layer modes.
    if (IsTwoLayer(job)) {
        EXPECT_EQ(out.nBandTotalB, out.nTotalBands);
    }
    EXPECT_EQ(out.nBandsDone, out.nTotalBands);

    // The pieces as the job state machine hands them over: the header, each feed step's
    // bands, the job end.
    CImmediateEffects effects;
    CSimMachine machine(effects);
    machine.Registers().SetByte(CSimMachine::kJobDataType, 0, nPrintMode == 200 ? 1 : 0);
    const BYTE* p = reinterpret_cast<const BYTE*>(out.stream.data());
    const std::size_t nSteps = std::accumulate(out.steps.begin(), out.steps.end(), std::size_t{0});
    ASSERT_GE(out.stream.size(), kJobHeaderBytes + nSteps);
    machine.TakePrintData(p, kJobHeaderBytes);
    std::size_t at = kJobHeaderBytes;
    int nPercent = JobProgressPercent(ReportedPhase(machine), out.nTotalBands);
    for (const std::size_t n : out.steps) {
        machine.TakePrintData(p + at, n);
        at += n;
        const int nNow = JobProgressPercent(ReportedPhase(machine), out.nTotalBands);
        EXPECT_GE(nNow, nPercent);
        EXPECT_LE(nNow, 100) << "after " << at << " bytes";
        nPercent = nNow;
    }
    machine.TakePrintData(p + at, out.stream.size() - at);
    EXPECT_EQ(machine.PrintInput().Decoder().Stats().errors, 0) << machine.PrintInput().Decoder().Stats().lastError;
    EXPECT_EQ(ReportedPhase(machine), out.nTotalBands);
    EXPECT_EQ(JobProgressPercent(ReportedPhase(machine), out.nTotalBands), 100);
}

INSTANTIATE_TEST_SUITE_P(Jobs, EveryMode,
                         ::testing::Combine(::testing::Values(0, 100, 200), ::testing::Range(0, kResolutionCount),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return "mode" + std::to_string(std::get<0>(info.param)) + "_code"
                                    + std::to_string(std::get<1>(info.param)) + "_passmode"
                                    + std::to_string(std::get<2>(info.param));
                         });

} // namespace
