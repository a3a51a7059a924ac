// The stream band engine A stages, as the simulated controller's decoder reads it: the two
// decoders are written apart, so each checks the other's reading of the form.

#include "engine_job_runner.h"
#include "print_stream_reader.h"

#include "print_stream_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>

using namespace engine_test;

namespace {

unsigned long long Drops(const std::vector<std::uint8_t>& data)
{
    unsigned long long n = 0;
    for (std::uint8_t b : data)
        n += static_cast<unsigned long long>(std::popcount(static_cast<unsigned>((b | b >> 1) & 0x55)));
    return n;
}

void ExpectBothReadTheSameJob(const EngineJob& job)
{
    JobFolder folder;
    MessageCapture messages;
    const JobOutput out = RunEngineJob(job, folder);
    ASSERT_EQ(out.nStart, 0);
    ASSERT_EQ(out.nFeedError, 0);
    const StreamRead ours = ReadPrintStream(out.stream);
    ASSERT_EQ(ours.error, "");

    CSimPrintStreamDecoder sim;
    // Pieces of an odd size, as the transfers may cut the stream.
    const BYTE* p = reinterpret_cast<const BYTE*>(out.stream.data());
    for (std::size_t i = 0; i < out.stream.size(); i += 4093)
        sim.Feed(p + i, std::min<std::size_t>(4093, out.stream.size() - i));
    const SimStreamStats& stats = sim.Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    const SimJobStats& simJob = stats.jobs[0];
    EXPECT_TRUE(simJob.ended);
    EXPECT_EQ(simJob.headers, 1);
    for (const auto& [name, value] : ours.registers)
        EXPECT_EQ(simJob.Register(name), value) << name;
    ASSERT_EQ(simJob.bandPasses.size(), ours.bandPasses.size());
    for (std::size_t k = 0; k < ours.bandPasses.size(); ++k) {
        ASSERT_EQ(simJob.bandPasses[k].heads.size(), 8u);
        for (int h = 0; h < 8; ++h) {
            const SimHeadBlockStats& block = simJob.bandPasses[k].heads[h];
            EXPECT_EQ(block.head, static_cast<char>('A' + h));
            EXPECT_EQ(block.dataLength, ours.bandPasses[k][h].data.size());
            EXPECT_EQ(block.drops, Drops(ours.bandPasses[k][h].data)) << "band pass " << k << " head " << h;
        }
    }
    EXPECT_EQ(stats.bytes, out.stream.size());
}

TEST(StreamAgainstSimulatedController, BothReadTheSameJob)
{
    EngineJob job;
    job.nResolutionCode = 1; // 600 x 1200: two passes
    job.nPassMode = 2;
    job.nWidth = 37;
    job.nHeight = 1300;
    job.nPrintDir = 0;
    job.nCopies = 2;
    job.nCopiesAcross = 2;
    job.nGapDots = 12;
    job.bDoubleStrike = true;
    ExpectBothReadTheSameJob(job);
}

// Both layers in the head blocks that engine B writes.
TEST(StreamAgainstSimulatedController, BothReadTheSameTwoLayerJob)
{
    EngineJob job;
    job.nPrintMode = 200;
    job.nResolutionCode = 3; // 600 x 2400: four passes
    job.nPassMode = 1;
    job.nWidth = 29;
    job.nHeight = 1400;
    job.nPrintDir = 0;
    job.nCopies = 2;
    ExpectBothReadTheSameJob(job);
}

} // namespace
