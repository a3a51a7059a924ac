// The packers on one full-width 600-dpi band, all eight heads through the production
// data-parallel loop, beside their SSE2 form, the field-by-field reference form and a parallel
// memcpy of the same output bytes with the same threads. Each packing benchmark reports its
// time as a multiple of that memcpy ("x_memcpy"), measured in the same run.

#include "print/pack/pack_reference.h"

#include "platform/parallel.h"
#include "print/pack/nozzle_data_packer.h"
#include "print/pack/pack_nozzle_rows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Raster bytes per nozzle row. At four pixels a byte this makes 43,700 lines of output, the length
// kOutputBytes allows for.
constexpr DWORD kBandBytes = 10925;
// The engines' packing position: the length word and 396 lines of headroom into the buffer.
constexpr std::size_t kPackingOffset = 4 + 396 * kHeadLineBytes;
constexpr std::size_t kOutputBytes = std::size_t(4) * kBandBytes * kHeadLineBytes;

// The rasters, the table that points into them, the packers' outputs and the memcpy's sources.
// rows owns the raster bytes and the table holds bare pointers, so rows must live as long as the
// table is used.
struct BenchBand {
    struct TableBlock {
        LineTable table;
    };
    std::unique_ptr<TableBlock> table = std::make_unique<TableBlock>();
    std::vector<std::unique_ptr<BYTE[]>> rows;
    std::vector<std::unique_ptr<BYTE[]>> outputs;
    std::vector<std::unique_ptr<BYTE[]>> copySources;

    BenchBand()
    {
        // One xorshift sequence runs on through all the rows instead of restarting for each; the
        // seed must not be zero, or every byte would be.
        std::uint64_t state = 0x2545F4914F6CDD1Dull;
        for (int h = 0; h < kHeadCount; ++h) {
            for (int r = 0; r < kNozzleRows; ++r) {
                auto row = std::make_unique<BYTE[]>(4 + kBandBytes);
                // A row starts with its length in four bytes, and the pixels follow from byte 4,
                // where the fill below starts.
                SetRasterRowLength(row.get(), kBandBytes);
                for (DWORD i = 4; i < 4 + kBandBytes; ++i) {
                    state ^= state << 13;
                    state ^= state >> 7;
                    state ^= state << 17;
                    row[i] = static_cast<BYTE>(state);
                }
                // Taken before the move: moving the unique_ptr into rows leaves the bytes at the
                // same address.
                table->table[h][r][0] = row.get();
                rows.push_back(std::move(row));
            }
            outputs.push_back(std::make_unique<BYTE[]>(kPackingOffset + kOutputBytes));
            copySources.push_back(std::make_unique<BYTE[]>(kPackingOffset + kOutputBytes));
            // Written through once, so that no page of a copy source is met for the first time in
            // a timed copy.
            std::memset(copySources.back().get(), 0x5A, kPackingOffset + kOutputBytes);
        }
    }

    DWORD* Output(int h) { return reinterpret_cast<DWORD*>(outputs[h].get() + kPackingOffset); }

    void CopyOutputs()
    {
        // Starts at kPackingOffset, as Output does, so the memcpy writes from the same address as
        // the packers.
        concurrency::parallel_for(0, kHeadCount, [this](int h) {
            std::memcpy(outputs[h].get() + kPackingOffset, copySources[h].get() + kPackingOffset, kOutputBytes);
        });
    }
};

BenchBand& Band()
{
    static BenchBand band;
    return band;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Best of a few, taken beside each benchmark, so that the ratio is to the memory system as it
// is at that moment, at its quietest.
double MemcpySeconds()
{
    // Higher than any real copy time, so the first of the five runs replaces it.
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Band().CopyOutputs();
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
    }
    return best;
}

// pack is called for eight heads at once on one shared table, so it may write only through the
// output pointer it is given. The memcpy is timed before the loop and stays out of the result.
template <class Pack>
void RunPacking(benchmark::State& state, std::size_t nOutputBytesPerHead, Pack&& pack)
{
    BenchBand& band = Band();
    const double memcpySeconds = MemcpySeconds();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        concurrency::parallel_for(0, kHeadCount, [&](int h) { pack(band.Output(h), h, band.table->table); });
        total += Seconds(std::chrono::steady_clock::now() - start);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHeadCount * nOutputBytesPerHead));
    state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpySeconds;
}

void BM_MemcpyPackOutput(benchmark::State& state)
{
    BenchBand& band = Band();
    for (auto _ : state) {
        band.CopyOutputs();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHeadCount * kOutputBytes));
}

std::string BenchName(const char* pszFamily, const ReferencePacker& packer)
{
    std::string name = pszFamily;
    name += packer.pszName;
    return name;
}

template <class Pack>
void RegisterPacking(const char* pszFamily, const ReferencePacker& packer, Pack pack)
{
    // For a packer of four pixels a byte: 4 x 10,925 = 43,700 lines of kHeadLineBytes each.
    const std::size_t nBytes = std::size_t(packer.nPixels) * kBandBytes * kHeadLineBytes;
    benchmark::RegisterBenchmark(BenchName(pszFamily, packer).c_str(),
                                 [nBytes, pack](benchmark::State& state) { RunPacking(state, nBytes, pack); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

const bool g_bRegistered = [] {
    benchmark::RegisterBenchmark("BM_MemcpyPackOutput", BM_MemcpyPackOutput)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (const ReferencePacker& packer : kReferencePackers) {
        // The callable runs long after this loop has ended and holds packer by reference, so the
        // loop must bind to the elements of kReferencePackers themselves and not to copies.
        RegisterPacking("BM_PackBand/", packer, [&packer](DWORD* pOut, int h, const LineTable& t) {
            (g_nozzleDataPacker.*packer.member)(pOut, h, kBandBytes, t);
        });
    }
    // The form that processors without AVX2 run.
    for (const ReferencePacker& packer : kReferencePackers) {
        RegisterPacking("BM_PackBandSse2/", packer,
                        [layout = LayoutOf(packer)](DWORD* pOut, int h, const LineTable& t) {
                            // The kernel is named here, so SSE2 is measured even on a processor
                            // with AVX2; the layout was worked out once, at registration.
                            PackNozzleRows(PackKernel::Sse2, layout, pOut, h, kBandBytes, t);
                        });
    }
    for (const ReferencePacker& packer : kReferencePackers) {
        RegisterPacking("BM_PackBandReference/", packer, [&packer](DWORD* pOut, int h, const LineTable& t) {
            ReferencePack(packer, pOut, h, kBandBytes, t);
        });
    }
    return true;
}();

} // namespace
