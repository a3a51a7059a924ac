// Band line arrangement of a full-width band: 43,700 lines per head, the eight heads in
// parallel as the band engines run them, against a memcpy of the same output bytes.

#include "platform/parallel.h"
#include "print/pack/arrange_band.h"
#include "print/pack/kernel_isa.h"
#include "print/pack/head_line.h"
#include "print/pack/nozzle_data_packer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBandLines = 43700;
// The largest span in kDrivers. Heads sizes its headroom and tail from it, so a driver with a
// longer span needs this raised first, or its output would run past out.
constexpr std::size_t kMaxSpan = 594;

using Driver = DWORD (CNozzleDataPacker::*)(HeadLine*, HeadLine*, DWORD, bool) const;

// One arranger with its span, the lines by which its output is counted as longer than its input;
// OutputBytes turns the span into bytes and MemcpySeconds is keyed by it.
struct DriverCase {
    const char* name;
    Driver driver;
    int span;
};

// Each plain and reversed pair shares a span, so the eight drivers need four memcpy baselines:
// 198, 297, 396 and 594. A driver with a new span also needs that span in the first loop of
// kRegistered, or it reports no x_memcpy.
const DriverCase kDrivers[] = {
    {"ArrangeBandY600", &CNozzleDataPacker::ArrangeBandY600, 396},
    {"ArrangeBandY600Reversed", &CNozzleDataPacker::ArrangeBandY600Reversed, 396},
    {"ArrangeBandY300", &CNozzleDataPacker::ArrangeBandY300, 198},
    {"ArrangeBandY300Reversed", &CNozzleDataPacker::ArrangeBandY300Reversed, 198},
    {"ArrangeBandY900", &CNozzleDataPacker::ArrangeBandY900, 594},
    {"ArrangeBandY900Reversed", &CNozzleDataPacker::ArrangeBandY900Reversed, 594},
    {"ArrangeBandY450", &CNozzleDataPacker::ArrangeBandY450, 297},
    {"ArrangeBandY450Reversed", &CNozzleDataPacker::ArrangeBandY450Reversed, 297},
};

// Every head's buffers as the engines lay them out: headroom, band and the room after it;
// and the output. Built once, pages touched.
struct Heads {
    std::vector<HeadLine> in[kHeadCount];
    std::vector<HeadLine> out[kHeadCount];

    Heads()
    {
        concurrency::parallel_for(0, kHeadCount, [&](int h) {
            // 594 lines of headroom, 43,700 of band and 1,188 after it make 45,482 zeroed lines.
            // Only the band is filled with noise below, so an arranger that reads around the band
            // finds zeros.
            in[h].assign(kMaxSpan + kBandLines + 2 * kMaxSpan, HeadLine{});
            out[h].assign(kBandLines + kMaxSpan, HeadLine{});
            // The factor h + 1 gives each head its own sequence and keeps the seed nonzero; from
            // zero, the xorshift below would yield nothing but zeros.
            std::uint64_t x = 0x9E3779B97F4A7C15ULL * (h + 1);
            for (std::size_t i = 0; i < kBandLines; ++i) {
                for (DWORD& w : in[h][kMaxSpan + i].dwWord) {
                    x ^= x << 13;
                    x ^= x >> 7;
                    x ^= x << 17;
                    w = static_cast<DWORD>(x);
                }
            }
        });
    }
    HeadLine* Band(int h) { return in[h].data() + kMaxSpan; }
};

Heads& TheHeads()
{
    // Built on the first call, which each benchmark makes before its timed loop, so the fill is
    // not timed. Later benchmarks share the buffers and overwrite each other's output.
    static Heads heads;
    return heads;
}

// Seconds per band of the memcpy, by span, for the ratio of the arrangers.
std::map<int, double>& MemcpySeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

std::size_t OutputBytes(int span)
{
    // The output is span lines longer than the band: 43,700 + 396 = 44,096 lines for Y600, and
    // 44,294 for a span of 594, which fills out exactly.
    return (kBandLines + span) * sizeof(HeadLine);
}

void BM_MemcpyArrangeOutput(benchmark::State& state, int span)
{
    Heads& heads = TheHeads();
    const std::size_t bytes = OutputBytes(span);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // For its last span lines the source runs on past the band into the zeroed tail, whose
        // 1,188 lines cover the longest span.
        concurrency::parallel_for(0, kHeadCount,
                                  [&](int h) { std::memcpy(heads.out[h].data(), heads.Band(h), bytes); });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::ClobberMemory();
    }
    // The library may call this function several times with growing iteration counts; the last
    // call's mean is the one kept.
    MemcpySeconds()[span] = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHeadCount * bytes));
}

void BM_ArrangeBand(benchmark::State& state, const DriverCase& c, bool bDir)
{
    Heads& heads = TheHeads();
    // The input length only: the extra span lines are output, counted in OutputBytes and not here.
    const DWORD byteCount = static_cast<DWORD>(kBandLines * sizeof(HeadLine));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        concurrency::parallel_for(0, kHeadCount, [&](int h) {
            // The member pointer is bound to the one shared packer, so eight tasks call it at
            // once, each with its own head's buffers.
            benchmark::DoNotOptimize(
                (g_nozzleDataPacker.*c.driver)(heads.out[h].data(), heads.Band(h), byteCount, bDir));
        });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHeadCount * OutputBytes(c.span)));
    // Looked up with find, as operator[] would insert a zero. The entry is missing when a
    // benchmark filter left the memcpy out; the counter is then omitted.
    const auto memcpy = MemcpySeconds().find(c.span);
    if (memcpy != MemcpySeconds().end() && memcpy->second > 0)
        state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy->second;
}

// The arrangement as the band engines stage it: straight into the staging buffer, the slots
// without a nozzle cleared.
void BM_ArrangeBandToStaging(benchmark::State& state, bool bOneHead)
{
    Heads& heads = TheHeads();
    const DWORD byteCount = static_cast<DWORD>(kBandLines * sizeof(HeadLine));
    const int nHeads = bOneHead ? 1 : kHeadCount;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        concurrency::parallel_for(0, nHeads, [&](int h) {
            benchmark::DoNotOptimize(ArrangeBand(kDelayScaleY600, ArrangeForm::Plain, heads.out[h].data(),
                                                 heads.Band(h), byteCount, false, UnmappedSlots::Zeroed));
        });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * nHeads * OutputBytes(396)));
    const auto memcpy = MemcpySeconds().find(396);
    // One head goes without the ratio, because the stored memcpy time is for eight heads in
    // parallel.
    if (!bOneHead && memcpy != MemcpySeconds().end() && memcpy->second > 0)
        state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy->second;
}

// Engine B's staging in the two-layer modes, on one thread: the OR of two heads' bands.
void BM_ArrangeBandsOfBothToStagingOneHead(benchmark::State& state)
{
    Heads& heads = TheHeads();
    const DWORD byteCount = static_cast<DWORD>(kBandLines * sizeof(HeadLine));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ArrangeBandOfBoth(kDelayScaleY600, ArrangeForm::Plain, heads.out[0].data(),
                                                   heads.Band(0), heads.Band(1), byteCount, false,
                                                   UnmappedSlots::Zeroed));
        benchmark::ClobberMemory();
    }
    // Counts the merged output once, though two bands are read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * OutputBytes(396)));
}

// One head alone on one thread: the arranger's own cost, less exposed to other load.
void BM_MemcpyArrangeOutputOneHead(benchmark::State& state, int span)
{
    Heads& heads = TheHeads();
    const std::size_t bytes = OutputBytes(span);
    for (auto _ : state) {
        std::memcpy(heads.out[0].data(), heads.Band(0), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Reports no ratio; its bytes per second are to be read beside BM_MemcpyArrangeOutputOneHead of
// the same span.
void BM_ArrangeBandOneHead(benchmark::State& state, const DriverCase& c)
{
    Heads& heads = TheHeads();
    const DWORD byteCount = static_cast<DWORD>(kBandLines * sizeof(HeadLine));
    for (auto _ : state) {
        benchmark::DoNotOptimize((g_nozzleDataPacker.*c.driver)(heads.out[0].data(), heads.Band(0), byteCount, false));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * OutputBytes(c.span)));
}

// The memcpy of each span first, so that every arranger can report its ratio to it.
const bool kRegistered = [] {
    for (const int span : {198, 297, 396, 594})
        benchmark::RegisterBenchmark(("BM_MemcpyArrangeOutput/span:" + std::to_string(span)).c_str(),
                                     BM_MemcpyArrangeOutput, span)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    for (const DriverCase& c : kDrivers)
        for (const bool bDir : {false, true})
            benchmark::RegisterBenchmark(
                ("BM_ArrangeBand/" + std::string(c.name) + "/bDir:" + std::to_string(bDir)).c_str(), BM_ArrangeBand, c,
                bDir)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    for (const bool bOneHead : {false, true})
        benchmark::RegisterBenchmark(bOneHead ? "BM_ArrangeBandToStagingOneHead" : "BM_ArrangeBandToStaging",
                                     BM_ArrangeBandToStaging, bOneHead)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    // ArrangeBandOfBoth is measured only where the processor has AVX2; elsewhere the benchmark is
    // absent from the list.
    if (CpuHasAvx2())
        benchmark::RegisterBenchmark("BM_ArrangeBandsOfBothToStagingOneHead", BM_ArrangeBandsOfBothToStagingOneHead)
            ->Unit(benchmark::kMillisecond);
    for (const int span : {198, 396})
        benchmark::RegisterBenchmark(("BM_MemcpyArrangeOutputOneHead/span:" + std::to_string(span)).c_str(),
                                     BM_MemcpyArrangeOutputOneHead, span)
            ->Unit(benchmark::kMillisecond);
    // Y600 and Y300, whose spans 396 and 198 match the two memcpys just above. The list's copies
    // end with the loop; the registration keeps its own copy of c.
    for (const DriverCase& c : {kDrivers[0], kDrivers[2]})
        benchmark::RegisterBenchmark(("BM_ArrangeBandOneHead/" + std::string(c.name)).c_str(), BM_ArrangeBandOneHead, c)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
