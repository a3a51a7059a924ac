// One image in both layers of a two-layer job: every dot of it lands on the paper exactly once,
// counted over what both engines send together. Each nozzle row of each band pass is placed on
// the paper by the head and the feed alone, the same for every nozzle row of the head and
// both layers: the head's nozzle rows lie N rows apart (N the passes of the resolution, a
// row being a line, or half a line in interleave 1), and the feed moves the paper U rows a
// band (U the rows of a band), shifted by one row in each of the N bands of a pass cycle. So
// band a puts nozzle row n over paper row (a - N + 1) U + a mod N + N (n - n0), n0 being the
// first nozzle row of engine A's layer. Which of its rows an engine sends to a nozzle row
// plays no part in where the dots land: a row sent to the wrong nozzle row shows as its dots
// counted twice, never, or where the image has none.

#include "engine_job_runner.h"

#include "arrange_oracle.h"

#include "print/engine/band_engine_c1b.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_tables.h"
#include "print/engine/print_globals.h"
#include "print/engine/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace engine_test;

namespace {

constexpr int kLineBytes = 664;
constexpr int kFirstNozzlePixel = 49;
constexpr int kReservedRows = 96;
constexpr int kPlaneOfHead[8] = {2, 4, 5, 1, 3, 6, 7, 0};
constexpr int kWidth = 10;

struct Paper {
    int nPasses = 1;    // N
    int nBandRows = 0;  // U
    int nFirstRowA = 0; // n0
    int nRowsPerLine = 1;
    int nBandLines = 0; // head lines of a band pass
    int nSubPasses = 1; // interleave 2: an even-dot and an odd-dot pass of every band
    arrange_oracle::Scale scale{1, 1};
};

Paper PaperOf(const EngineJob& job)
{
    const int r = ResolutionIndexOfCode(job.nResolutionCode);
    const bool b900 = r >= 6;
    Paper p;
    p.nPasses = job.nPassMode == 1 ? maxPassTbl_2Z[r] : maxPassTbl_1X[r];
    const int c = PassColumn(p.nPasses);
    p.nBandRows = job.nPrintMode == 100 ? g_nozzleHalf[7 + c] : g_nozzleValid[c];
    p.nFirstRowA = job.nPrintMode == 100 ? p.nBandRows : kReservedRows;
    p.nRowsPerLine = job.nPassMode == 1 ? 2 : 1;
    p.nSubPasses = job.nPassMode == 2 ? 2 : 1;
    const int nEven = job.nWidth + (job.nWidth & 1);
    p.nBandLines = job.nPassMode == 0 ? nEven : nEven / 2;
    p.scale = job.nPassMode == 0 ? (b900 ? arrange_oracle::kY900 : arrange_oracle::kY600)
                                 : (b900 ? arrange_oracle::kY450 : arrange_oracle::kY300);
    return p;
}

class DotCount {
public:
    explicit DotCount(const EngineJob& job) : m_job(job), m_paper(PaperOf(job))
    {
        m_count.assign(static_cast<std::size_t>(job.nHeight) * job.nWidth * 8 * 2, 0);
    }

    void BandPass(std::size_t k, const std::vector<HeadBlockRead>& heads)
    {
        const int a = static_cast<int>(k) / m_paper.nSubPasses;
        const int nSub = static_cast<int>(k) % m_paper.nSubPasses;
        for (std::size_t h = 0; h < heads.size() && h < 8; ++h)
            Head(a, nSub, static_cast<int>(h), heads[h].data);
    }

    // Every dot of the image once, and nothing else.
    void Finish()
    {
        const EngineJob& job = m_job;
        for (int l = 0; l < job.nHeight; ++l)
            for (int x = 0; x < job.nWidth; ++x)
                for (int p = 0; p < 8; ++p)
                    for (int b = 0; b < 2; ++b) {
                        const int nWant = LayerPixel(job, 0, p, l, x) >> b & 1;
                        const int nGot = m_count[Index(l, x, p, b)];
                        nDots += nWant;
                        if (nGot != nWant)
                            Fault("line " + std::to_string(l) + " column " + std::to_string(x) + " plane "
                                  + std::to_string(p) + " bit " + std::to_string(b) + ": " + std::to_string(nGot)
                                  + " dots, the image has " + std::to_string(nWant));
                    }
    }

    long long nFaults = 0;
    std::vector<std::string> errors;
    long long nDots = 0; // of the image

private:
    std::size_t Index(long long l, int x, int p, int b) const
    {
        return ((static_cast<std::size_t>(l) * m_job.nWidth + x) * 8 + p) * 2 + b;
    }

    void Fault(const std::string& what)
    {
        if (++nFaults <= 12)
            errors.push_back(what);
    }

    void Head(int a, int nSub, int h, const std::vector<std::uint8_t>& data)
    {
        const Paper& g = m_paper;
        const std::string where = "band " + std::to_string(a) + " head " + std::to_string(h) + ": ";
        if (data.size() != static_cast<std::size_t>(g.nBandLines + g.scale.Span()) * kLineBytes) {
            Fault(where + std::to_string(data.size()) + " bytes");
            return;
        }
        const int n = g.nPasses;
        const long long nFeed = static_cast<long long>(a - n + 1) * g.nBandRows + a % n;
        long long nSeen = 0;
        for (int j = 0; j < g.nBandLines; ++j)
            for (const arrange_oracle::Slot& s : arrange_oracle::MappedSlots()) {
                const int t = j + g.scale.Delay(s.delay300);
                const int v = PixelOf(data.data() + static_cast<std::size_t>(t) * kLineBytes, s.out);
                if (v == 0)
                    continue;
                ++nSeen;
                const long long nRow
                    = nFeed + static_cast<long long>(n) * (s.source - kFirstNozzlePixel - g.nFirstRowA);
                const long long nLine = nRow < 0 ? -1 : nRow / g.nRowsPerLine;
                const int nParity = g.nRowsPerLine == 2 ? static_cast<int>(nRow & 1) : nSub;
                const int x = m_job.nPassMode == 0 ? j : 2 * j + nParity;
                if (nLine < 0 || nLine >= m_job.nHeight || x >= m_job.nWidth) {
                    Fault(where + "nozzle row " + std::to_string(s.source - kFirstNozzlePixel) + " prints at paper row "
                          + std::to_string(nRow) + " column " + std::to_string(x) + ", outside the image");
                    continue;
                }
                for (int b = 0; b < 2; ++b)
                    if (v >> b & 1)
                        ++m_count[Index(nLine, x, kPlaneOfHead[h], b)];
            }
        if (NonzeroPixels(data) != nSeen)
            Fault(where + std::to_string(NonzeroPixels(data) - nSeen) + " pixels on no nozzle");
    }

    const EngineJob& m_job;
    Paper m_paper;
    std::vector<std::uint8_t> m_count; // dots landed, by line, column, plane and bit
};

using Case = std::tuple<int, int, int>; // print mode, resolution code, pass mode

class TwoLayerDotCount : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override
    {
        g_bandEngineC1B.FreeBuffers();
        g_mainDlgPrint = MainDialogPrintValues{};
    }
};

// Data for two bands and a few lines, so that the reserved rows go through more than one
// band phase and the flush bands carry the last lines.
TEST_P(TwoLayerDotCount, EveryDotOfTheImageLandsExactlyOnceByBothLayersTogether)
{
    const auto [nPrintMode, nCode, nPassMode] = GetParam();
    SetNozzleCountTables(nPrintMode == 200);
    const Paper paper = PaperOf(JobOf(nPrintMode, nCode, nPassMode, kWidth, 1, 1));
    const int nBandLines = paper.nBandRows / paper.nRowsPerLine;
    EngineJob job = JobOf(nPrintMode, nCode, nPassMode, kWidth, 2 * nBandLines + 5, 1);
    job.chLayerMask = 'A';
    SCOPED_TRACE(Describe(job));

    JobOutput out;
    StreamRead stream;
    RunAndReadJob(job, out, stream);
    if (HasFatalFailure())
        return;

    DotCount count(job);
    for (std::size_t k = 0; k < stream.bandPasses.size(); ++k)
        count.BandPass(k, stream.bandPasses[k]);
    count.Finish();
    EXPECT_EQ(count.nFaults, 0);
    for (const std::string& e : count.errors)
        ADD_FAILURE() << e;
    EXPECT_GT(count.nDots, 0);
}

INSTANTIATE_TEST_SUITE_P(Jobs, TwoLayerDotCount,
                         ::testing::Combine(::testing::Values(100, 200), ::testing::Range(0, kResolutionCount),
                                            ::testing::Range(0, 3)),
                         [](const auto& info) {
                             return "printmode" + std::to_string(std::get<0>(info.param)) + "_index"
                                    + std::to_string(ResolutionIndexOfCode(std::get<1>(info.param))) + "_passmode"
                                    + std::to_string(std::get<2>(info.param));
                         });

} // namespace
