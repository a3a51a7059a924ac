// The prime pattern built and staged whole, as the calibration print's build step runs it on
// the user-interface thread, timed in its two phases, and a memcpy of the staged job.
//   alloc_draw_ms     buffers allocated (every page touched) and the rasters drawn: the
//                     user-interface thread alone
//   convert_stage_ms  from the drawn rasters to the job handed over: each head's conversion
//                     into the staging buffer, one task per head, and the buffers freed
//   x_memcpy          the whole build over a memcpy of the staged bytes in the same run

#include "print/patterns/calib_pattern_job.h"
#include "print/engine/print_output.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0, Clock::time_point t1)
{
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_PrimePattern(benchmark::State& state)
{
    CPrintOutput output;
    CalibrationTabPatternValues repeat;
    CCalibPatternJob job(output, repeat);
    job.m_nCalibDropSize = 3;
    job.SetPrinterSerialNo("PX7362-BENCH");
    Clock::time_point tDrawn;
    job.SetRasterCapture([&](int, BYTE* const(&)[kHeadCount], DWORD) { tDrawn = Clock::now(); });

    double dTotal = 0;
    double dDraw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!job.BuildPattern(1)) {
            state.SkipWithError("the prime pattern was not built");
            return;
        }
        const auto t1 = Clock::now();
        dTotal += Seconds(t0, t1);
        dDraw += Seconds(t0, tDrawn);
    }
    const DWORD nStaged = output.m_nPciDataLen;
    const int nRuns = 3;

    // As many bytes as the job staged, copied in the same run while they are still staged; a
    // first copy untimed, so that no page of the second buffer, which the job leaves unwritten,
    // is met for the first time in a timed one.
    double dCopy = 0;
    if (output.m_upPciDataBuf1 && output.DataBufferSize() >= nStaged) {
        std::memcpy(output.m_upPciDataBuf2, output.m_upPciDataBuf1, nStaged);
        benchmark::ClobberMemory();
        for (int i = 0; i < nRuns; ++i) {
            const auto t0 = Clock::now();
            std::memcpy(output.m_upPciDataBuf2, output.m_upPciDataBuf1, nStaged);
            benchmark::ClobberMemory();
            dCopy += Seconds(t0, Clock::now());
        }
    }

    const double n = static_cast<double>(state.iterations());
    if (n == 0)
        return;
    const double dBuild = dTotal / n;
    state.SetBytesProcessed(static_cast<std::int64_t>(nStaged) * state.iterations());
    state.counters["staged_MB"] = nStaged / 1e6;
    state.counters["alloc_draw_ms"] = 1e3 * dDraw / n;
    state.counters["convert_stage_ms"] = 1e3 * (dTotal - dDraw) / n;
    if (dCopy > 0)
        state.counters["x_memcpy"] = dBuild / (dCopy / nRuns);
}

BENCHMARK(BM_PrimePattern)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
