// The band engines on a full-width 600-dpi job read from a file: one feed step reads a band,
// packs the eight heads in parallel, arranges them and stages the eight head blocks, as the
// print tick does; against a memcpy of the staged bytes. Engine A alone reads bands of 2,558
// lines; in a two-layer job (print mode 100) both engines read bands of 1,278 lines of the
// same file and engine B merges engine A's band into its own.

#include "bench_job_file.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/plane_masks.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kWidth = 43200;      // 72 inches at 600 dpi across
constexpr int kFileLines = 2558;   // one band; the job repeats the file along the feed
constexpr int kResolutionCode = 0; // 600 x 600: one pass

// The job opened and started as the job screens and the state machine leave it.
bool StartBenchJob(const BenchJobFile& file, int nPrintMode)
{
    g_nPassMode = 0;
    g_nPrintMode = nPrintMode;
    g_bPrintFromPrintTab = nPrintMode == 0 ? 1 : 0;
    SetNozzleCountTables(false);
    PrintTabJobValues& tab = g_printTab;
    tab.m_nBackCopyNumber = 1 << 30;
    tab.m_bMultiBackCopy = 1;
    tab.m_nSideCopyNumber = 1;
    for (CRipFile* rip : {&tab.m_ripFileC1A, &tab.m_ripFileC1B}) {
        rip->m_strFilePath = file.Path().c_str();
        if (rip->Open() != 0 || rip->DeviceHeader(FALSE) != 0)
            return false;
        rip->m_nPrintDir = 1;
        if (nPrintMode == 0)
            break;
    }
    if (nPrintMode != 0) {
        g_mainDlgPrint.m_bLayerMaskA = 1;
        PreparePlaneMasksA(kResolutionCode);
    }
    // The job's settings as a job start copies them; they outlive the benchmark's job.
    static PrintJobSettings s_job;
    s_job = PrintJobSettingsOfScreens();
    if (g_bandEngineC1A.StartJob(s_job) != 0 || (nPrintMode != 0 && g_bandEngineC1B.StartJob(s_job) != 0))
        return false;
    g_printOutput.RotateDataBuffers();
    return true;
}

template <class Engine>
void FeedUntilABand(Engine& engine)
{
    for (int i = 0; i < 10 && engine.FeedLineMode0() == 1; ++i) {
    }
}

// One feed step of the print tick: feeder calls until a band is staged.
DWORD FeedOneBand()
{
    FeedUntilABand(g_bandEngineC1A);
    if (g_bandEngineC1A.Job().nPrintMode != 0)
        FeedUntilABand(g_bandEngineC1B);
    const DWORD n = g_printOutput.m_nPciDataLen;
    g_printOutput.RotateDataBuffers();
    return n;
}

void RunEngineBand(benchmark::State& state, int nPrintMode)
{
    static BenchJobFile file("engine", kWidth, kFileLines, kResolutionCode);
    if (!StartBenchJob(file, nPrintMode)) {
        state.SkipWithError("the job does not start");
        return;
    }
    // A first band untimed into each of the two staging buffers, so that no page of the band
    // or staging buffers is met for the first time in a timed one.
    for (int i = 0; i < 2; ++i)
        if (FeedOneBand() == 0)
            state.SkipWithError("no band was staged");
    std::uint64_t nStaged = 0;
    double dSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const DWORD n = FeedOneBand();
        dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (n == 0) {
            state.SkipWithError("no band was staged");
            break;
        }
        nStaged += n;
    }
    const std::uint64_t nBand = state.iterations() ? nStaged / state.iterations() : 0;

    // The same bytes copied once, between the two staging buffers, in the same run; a first
    // copy untimed, so that no page of either buffer is met for the first time in a timed one.
    std::memcpy(g_printOutput.m_upPciDataBuf2, g_printOutput.m_upPciDataBuf1, nBand);
    benchmark::ClobberMemory();
    double dCopy = 0;
    const int nCopies = 3;
    for (int i = 0; i < nCopies; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(g_printOutput.m_upPciDataBuf2, g_printOutput.m_upPciDataBuf1, nBand);
        dCopy += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(nStaged));
    state.counters["staged_MB_per_band"] = static_cast<double>(nBand) / 1e6;
    if (dCopy > 0 && state.iterations())
        state.counters["x_memcpy"] = dSeconds / static_cast<double>(state.iterations()) / (dCopy / nCopies);
    g_bandEngineC1B.FreeBuffers();
    g_bandEngineC1A.FreeBuffers();
    g_printTab.m_ripFileC1A.Close();
    g_printTab.m_ripFileC1B.Close();
    g_mainDlgPrint = MainDialogPrintValues{};
}

void BM_EngineBand(benchmark::State& state)
{
    RunEngineBand(state, 0);
}

// One full-width band through both engines.
void BM_EngineBandTwoLayer(benchmark::State& state)
{
    RunEngineBand(state, 100);
}

BENCHMARK(BM_EngineBand)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineBandTwoLayer)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
