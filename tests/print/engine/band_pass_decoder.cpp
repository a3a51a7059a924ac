#include "band_pass_decoder.h"

#include "arrange_oracle.h"

#include "print/engine/band_engine_c1b.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_tables.h"
#include "print/engine/plane_masks.h"
#include "print/engine/resolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine_test {

namespace {

constexpr int kPlaneOfHead[8] = {2, 4, 5, 1, 3, 6, 7, 0}; // inverse of the planes' heads 7 3 0 4 1 2 5 6
constexpr int kFirstNozzlePixel = 49;
constexpr int kLineBytes = 664;
constexpr int kReservedRows = 96;

// The plane mask of a layer's masked rows: a table by band of the pair (pass mode 2: even,
// odd dots), or the edge tables of engine B.
struct LayerMask {
    const PlaneMaskTable* plane[2] = {};
    int nEdgeTables[2] = {-1, -1}; // the even rows' table; the odd rows' is the next
    int nFirstRow = 0;             // nozzle row of mask row 0
    int nRows = 0;
};

// Which nozzle rows a layer prints and the image row each prints in each of its bands.
struct LayerRule {
    int nFirstRow = 0;  // B
    int nRows = 0;      // U
    int nBandRows = 0;  // H, stored rows per band
    int nPasses = 1;    // P
    int nLeadBands = 0; // bands of the stream before the layer's first band
    // Engine B in print mode 200: nozzle row i prints stored row H - 96 P + P i + (band mod P).
    bool bReserved = false;
    LayerMask mask;
};

// The geometry of a job as its tables define it.
struct Geometry {
    int nSpan = 0;
    arrange_oracle::Scale scale{1, 1};
    int e = 1; // head lines per pixel column: 1, or 2 in the interleave modes
    int nColourLines = 0;
    int nFirstCopy = 0;
    int nCopyLines = 0;
    int nGapLines = 0;
    int nCopies = 1;
    int nLastCopyLines = 0;
    int nBandLines = 0;   // n, head lines of every band pass
    int nRowSkip = 0;     // bytes before a row's first pixels: engine A's colour band
    long long nLines = 0; // image lines printed along the feed, copies included
    int nRepeats = 1;     // Double Strike: every band pass twice
    int nPassesPerBand = 1;
    std::vector<LayerRule> layers;
};

LayerMask MaskOf(const EngineJob& job, int nLayer, int nFirstRow, int nRows)
{
    LayerMask m;
    m.nFirstRow = nFirstRow;
    m.nRows = nRows;
    const bool bB = nLayer == 1;
    if (job.chLayerMask == 'C') {
        // Engine A has no edge masks.
        if (bB) {
            m.nEdgeTables[0] = job.nPassMode == 0 ? 0 : job.nPassMode == 2 ? 2 : 4;
            m.nEdgeTables[1] = job.nPassMode == 0 ? 0 : 4;
        }
        return m;
    }
    if (job.chLayerMask != 'A' && job.chLayerMask != 'B')
        return m;
    switch (job.nPassMode) {
    case 0: m.plane[0] = m.plane[1] = bB ? &g_arrPlaneMaskAllInv : &g_arrPlaneMaskAll; break;
    case 1: m.plane[0] = m.plane[1] = bB ? &g_arrPlaneMaskOddInv : &g_arrPlaneMaskOdd; break;
    default:
        m.plane[0] = bB ? &g_arrPlaneMaskEvenInv : &g_arrPlaneMaskEven;
        m.plane[1] = bB ? &g_arrPlaneMaskOddInv : &g_arrPlaneMaskOdd;
        break;
    }
    return m;
}

void AddLayers(const EngineJob& job, Geometry& g, int nPasses)
{
    const int c = PassColumn(nPasses);
    if (job.nPrintMode == 100) {
        const int h = g_nozzleHalf[7 + c];
        g.layers.push_back({h, h, h, nPasses, 0, false, MaskOf(job, 0, h, g_nozzleHalf[c])});
        g.layers.push_back({0, h, h, nPasses, nPasses, false, MaskOf(job, 1, 0, g_nozzleHalf[c])});
    } else if (job.nPrintMode == 200) {
        const int v = g_nozzleValid[c];
        g.layers.push_back({96, v, v, nPasses, 0, false, MaskOf(job, 0, v, kReservedRows)});
        g.layers.push_back({0, kReservedRows, v, nPasses, nPasses, true, MaskOf(job, 1, 0, kReservedRows)});
    } else {
        const int h = g_nozzleFull[7 + c];
        g.layers.push_back({0, h, h, nPasses, 0, false, {}});
    }
}

Geometry GeometryOf(const EngineJob& job)
{
    Geometry g;
    const int r = ResolutionIndexOfCode(job.nResolutionCode);
    const bool b900 = r >= 6;
    AddLayers(job, g, job.nPassMode == 1 ? maxPassTbl_2Z[r] : maxPassTbl_1X[r]);
    g.e = job.nPassMode == 0 ? 1 : 2;
    g.scale = job.nPassMode == 0 ? (b900 ? arrange_oracle::kY900 : arrange_oracle::kY600)
                                 : (b900 ? arrange_oracle::kY450 : arrange_oracle::kY300);
    g.nSpan = g.scale.Span();

    int nStart = 0;
    int nMargin = 0;
    if (job.bColourBand) {
        nStart = b900 ? 280 : 188;
        nMargin = static_cast<int>(job.nColourBandPosMm / (b900 ? 25.4 / 900 : 25.4 / 600)) / 4 * 4;
    }
    const int nEven = job.nWidth + (job.nWidth & 1);
    g.nColourLines = nStart / g.e;
    g.nFirstCopy = (nMargin + nStart) / g.e;
    g.nRowSkip = (nMargin + nStart) / 4;
    g.nCopyLines = g.e == 1 ? job.nWidth : nEven / 2;
    g.nGapLines = g.e == 1 ? job.nGapDots : job.nGapDots / 2;
    g.nCopies = std::max(job.nCopiesAcross, 1);
    if (job.bLengthMode) {
        g.nBandLines = job.nWidthLines + 2 * (job.bColourBand ? g.nFirstCopy : 0);
        g.nLastCopyLines = std::clamp(job.nWidthLines - (g.nCopies - 1) * g.nCopyLines, 0, g.nCopyLines);
    } else {
        g.nBandLines = nEven / g.e * g.nCopies + (g.nCopies - 1) * g.nGapLines + 2 * ((nMargin + nStart) / g.e);
        g.nLastCopyLines = g.nCopyLines;
    }
    g.nLines = static_cast<long long>(job.nHeight) * std::max(job.nCopies, 1);
    if (job.bLengthMode)
        g.nLines = std::min<long long>(g.nLines, std::max(job.nLengthLines - 1, 0));
    g.nRepeats = job.bDoubleStrike ? 2 : 1;
    g.nPassesPerBand = job.nPassMode == 2 ? 2 : 1;
    return g;
}

// What a band line shows across: a copy's column, the colour band, or nothing.
struct Across {
    enum Kind { Blank, Colour, Image } kind = Blank;
    int nCopy = 0;
    int nWithin = 0; // the copy's head line
};

Across AcrossOf(const Geometry& g, bool bFixed, int j)
{
    Across a;
    if (g.nColourLines > 0 && (j < g.nColourLines || j >= g.nBandLines - g.nColourLines)) {
        a.kind = Across::Colour;
        return a;
    }
    const int nPos = j - g.nFirstCopy;
    const int nStride = g.nCopyLines + g.nGapLines;
    if (nPos < 0 || nStride <= 0)
        return a;
    a.nCopy = nPos / nStride;
    a.nWithin = nPos % nStride;
    const int nLimit = bFixed && a.nCopy == g.nCopies - 1 && a.nCopy > 0 ? g.nLastCopyLines : g.nCopyLines;
    if (a.nCopy < g.nCopies && a.nWithin < nLimit)
        a.kind = Across::Image;
    return a;
}

// A mapped slot of the arranged line: its pixel, the nozzle row it carries and its delay.
struct SlotDelay {
    int nOut;
    int nRow;
    int nDelay;
};

// The stored row of a layer's band that a nozzle row prints, or -1.
long long StoredRow(const LayerRule& l, int nBand, int nRow)
{
    const int r = nRow - l.nFirstRow;
    if (nBand < 0 || r < 0 || r >= l.nRows)
        return -1;
    const int p = nBand % l.nPasses;
    if (l.bReserved)
        return static_cast<long long>(nBand) * l.nBandRows + l.nBandRows - kReservedRows * l.nPasses + l.nPasses * r
               + p;
    const long long n
        = static_cast<long long>(nBand - l.nPasses + 1) * l.nBandRows + p + static_cast<long long>(l.nPasses) * r;
    return n;
}

// Whether a layer's rule prints a stored row at all: engine B's reserved rows print only the
// seam of every band.
bool Covers(const LayerRule& l, long long nStored)
{
    if (!l.bReserved)
        return true;
    const long long t = nStored / l.nBandRows;
    const long long o = nStored % l.nBandRows - (l.nBandRows - kReservedRows * l.nPasses);
    return o >= 0 && o % l.nPasses == t % l.nPasses;
}

class Checker {
public:
    Checker(const EngineJob& job, LineIdCheck& out) : m_job(job), m_g(GeometryOf(job)), m_out(out)
    {
        const int w = job.nWidth;
        const std::size_t nLayers = m_g.layers.size();
        m_image.resize(nLayers);
        for (std::size_t k = 0; k < nLayers; ++k) {
            m_image[k].resize(static_cast<std::size_t>(8) * job.nHeight * w);
            for (int p = 0; p < 8; ++p)
                for (int l = 0; l < job.nHeight; ++l)
                    for (int x = 0; x < w; ++x)
                        m_image[k][(static_cast<std::size_t>(p) * job.nHeight + l) * w + x]
                            = static_cast<std::uint8_t>(LayerPixel(job, static_cast<int>(k), p, l, x));
        }
        const std::size_t nPixels = static_cast<std::size_t>(m_g.nCopies) * m_g.nLines * w * 8;
        m_count.assign(nLayers, std::vector<std::uint8_t>(nPixels, 0));
        m_value.assign(nLayers, std::vector<std::uint8_t>(nPixels, 0));
        for (const arrange_oracle::Slot& s : arrange_oracle::MappedSlots())
            m_slots.push_back({s.out, s.source - kFirstNozzlePixel, m_g.scale.Delay(s.delay300)});
    }

    void Pass(std::size_t k, const std::vector<HeadBlockRead>& heads)
    {
        const int u = static_cast<int>(k) / m_g.nRepeats;
        const int b = u / m_g.nPassesPerBand;
        const int nSub = u % m_g.nPassesPerBand;
        const bool bReverse = m_job.nPrintDir != 1 && k % 2 == 1;
        const bool bUpward = m_job.bVertMirror == bReverse;
        for (std::size_t h = 0; h < heads.size() && h < 8; ++h)
            Head(k, b, nSub, bReverse, bUpward, static_cast<int>(h), heads[h].data);
    }

    void Finish()
    {
        const int w = m_job.nWidth;
        for (std::size_t k = 0; k < m_g.layers.size(); ++k) {
            const LayerRule& layer = m_g.layers[k];
            const std::uint8_t* pCount = m_count[k].data();
            for (int c = 0; c < m_g.nCopies; ++c)
                for (long long l = 0; l < m_g.nLines; ++l)
                    for (int x = 0; x < w; ++x)
                        for (int p = 0; p < 8; ++p, ++pCount) {
                            const long long nStored = m_job.nPassMode == 1 ? 2 * l + (x & 1) : l;
                            const int nWant = Visible(c, x) && Covers(layer, nStored) ? m_g.nRepeats : 0;
                            if (*pCount != nWant)
                                Fault("layer " + std::to_string(k) + " copy " + std::to_string(c) + " line "
                                      + std::to_string(l) + " column " + std::to_string(x) + " plane "
                                      + std::to_string(p) + " printed " + std::to_string(*pCount) + " times, not "
                                      + std::to_string(nWant));
                        }
        }
        if (m_g.layers.size() == 2 && m_job.nSeedB == 0 && (m_job.chLayerMask == 'A' || m_job.chLayerMask == 'B'))
            CheckLayersComplement();
    }

private:
    std::size_t Index(int c, long long l, int x, int p) const
    {
        return ((static_cast<std::size_t>(c) * m_g.nLines + l) * m_job.nWidth + x) * 8 + p;
    }

    // One image in both layers: where both print a pixel, their masks share it out, each of
    // its dots printed by exactly one of them.
    void CheckLayersComplement()
    {
        const int w = m_job.nWidth;
        for (int c = 0; c < m_g.nCopies; ++c)
            for (long long l = 0; l < m_g.nLines; ++l)
                for (int x = 0; x < w; ++x)
                    for (int p = 0; p < 8; ++p) {
                        const std::size_t i = Index(c, l, x, p);
                        if (!m_count[0][i] || !Visible(c, x))
                            continue;
                        const int v
                            = m_image[0][(static_cast<std::size_t>(p) * m_job.nHeight + l % m_job.nHeight) * w + x];
                        const int a = m_value[0][i];
                        const int b = m_count[1][i] ? m_value[1][i] : 0;
                        if ((a | b) != v || (a & b) != 0)
                            Fault("line " + std::to_string(l) + " column " + std::to_string(x) + " plane "
                                  + std::to_string(p) + ": the layers print " + std::to_string(a) + " and "
                                  + std::to_string(b) + " of " + std::to_string(v));
                    }
    }

    // Whether column x of copy c lies inside the band the stream carries.
    bool Visible(int c, int x) const
    {
        const int nWithin = x / m_g.e;
        const int j = m_g.nFirstCopy + c * (m_g.nCopyLines + m_g.nGapLines) + nWithin;
        const Across a = AcrossOf(m_g, m_job.bLengthMode, j);
        return j < m_g.nBandLines && a.kind == Across::Image && a.nCopy == c && a.nWithin == nWithin;
    }

    void Fault(const std::string& what)
    {
        if (++m_out.nFaults <= 12)
            m_out.errors.push_back(what);
    }

    // The mask value over a pixel's two bits, 3 where the layer masks nothing.
    int MaskOf(const LayerMask& m, int nSub, int h, int nRow, int x, bool bShifted) const
    {
        const int j = nRow - m.nFirstRow;
        if (j < 0 || j >= m.nRows)
            return 3;
        const int nByte = m_g.nRowSkip + x / 4;
        const int nField = x % 4 + (bShifted ? 1 : 0);
        int nMaskByte = 0xFF;
        if (m.plane[nSub])
            nMaskByte = (*m.plane[nSub])[h][j][nByte % kMaskRowBytes];
        else if (m.nEdgeTables[nSub] >= 0)
            nMaskByte = g_arrEdgeMask[m.nEdgeTables[nSub] + j % 2][h * kMaskRows + nByte % m.nRows];
        return nMaskByte >> (6 - 2 * nField) & 3;
    }

    void Head(std::size_t k, int b, int nSub, bool bReverse, bool bUpward, int h, const std::vector<std::uint8_t>& data)
    {
        const Geometry& g = m_g;
        const std::string where = "band pass " + std::to_string(k) + " head " + std::to_string(h) + ": ";
        const std::size_t nExpected = static_cast<std::size_t>(g.nBandLines + g.nSpan) * kLineBytes;
        if (data.size() != nExpected) {
            Fault(where + std::to_string(data.size()) + " bytes, not " + std::to_string(nExpected));
            return;
        }
        const int nPlane = kPlaneOfHead[h];
        const int n = g.nBandLines;
        long long nNonzeroSeen = 0;
        for (int j = 0; j < n; ++j) {
            const Across a = AcrossOf(g, m_job.bLengthMode, j);
            const int w = bUpward ? j : n - 1 - j;
            for (const SlotDelay& s : m_slots) {
                const int t = w + (bReverse ? g.nSpan - s.nDelay : s.nDelay);
                const int v = PixelOf(data.data() + static_cast<std::size_t>(t) * kLineBytes, s.nOut);
                nNonzeroSeen += v != 0;
                int nWant = 0;
                if (a.kind == Across::Colour)
                    nWant = 3;
                else if (a.kind == Across::Image)
                    nWant = ImagePixel(b, nSub, h, nPlane, a, s.nRow);
                if (v != nWant)
                    Fault(where + "band line " + std::to_string(j) + " nozzle row " + std::to_string(s.nRow) + " holds "
                          + std::to_string(v) + ", not " + std::to_string(nWant));
            }
        }
        // Nothing outside the band's own pixels: no stray data in flush lines or unmapped slots.
        if (NonzeroPixels(data) != nNonzeroSeen)
            Fault(where + std::to_string(NonzeroPixels(data) - nNonzeroSeen) + " pixels outside the band");
    }

    // What a nozzle row of an image column prints: the pixel of the layer that owns the row,
    // under the layer's mask; counted as landed.
    int ImagePixel(int b, int nSub, int h, int nPlane, const Across& a, int nRow)
    {
        for (std::size_t k = 0; k < m_g.layers.size(); ++k) {
            const LayerRule& layer = m_g.layers[k];
            const long long nStored = StoredRow(layer, b - layer.nLeadBands, nRow);
            if (nStored < 0)
                continue;
            const long long nLine = m_job.nPassMode == 1 ? nStored >> 1 : nStored;
            const int nParity = m_job.nPassMode == 1 ? static_cast<int>(nStored & 1) : nSub;
            const int x = m_g.e == 1 ? a.nWithin : 2 * a.nWithin + nParity;
            if (nLine >= m_g.nLines || x >= m_job.nWidth)
                return 0;
            const int nPixel
                = m_image[k][(static_cast<std::size_t>(nPlane) * m_job.nHeight + nLine % m_job.nHeight) * m_job.nWidth
                             + x];
            const int nMasked = nPixel & MaskOf(layer.mask, nSub, h, nRow, x, m_job.nPassMode == 1 && nParity == 0);
            const std::size_t i = Index(a.nCopy, nLine, x, nPlane);
            ++m_count[k][i];
            m_value[k][i] |= static_cast<std::uint8_t>(nMasked);
            ++m_out.nPixelsPrinted;
            return nMasked;
        }
        return 0;
    }

    const EngineJob& m_job;
    Geometry m_g;
    LineIdCheck& m_out;
    std::vector<std::vector<std::uint8_t>> m_image; // by layer
    std::vector<std::vector<std::uint8_t>> m_count;
    std::vector<std::vector<std::uint8_t>> m_value; // the OR of what landed
    std::vector<SlotDelay> m_slots;
};

} // namespace

LineIdCheck CheckLineIds(const EngineJob& job, const StreamRead& stream)
{
    LineIdCheck out;
    Checker checker(job, out);
    for (std::size_t k = 0; k < stream.bandPasses.size(); ++k)
        checker.Pass(k, stream.bandPasses[k]);
    checker.Finish();
    out.nBandPasses = stream.bandPasses.size();
    return out;
}

void ExpectEveryPixelOnce(const EngineJob& job)
{
    SCOPED_TRACE(Describe(job));
    JobOutput out;
    StreamRead stream;
    RunAndReadJob(job, out, stream);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(stream.registers.at('W'), static_cast<std::uint32_t>(job.nWidth));
    EXPECT_EQ(stream.registers.at('H'), static_cast<std::uint32_t>(job.nHeight));
    EXPECT_EQ(stream.registers.at('C'), IsTwoLayer(job) ? 100u : 0u);
    // One band pass per feed step, and as many as the job's band total.
    EXPECT_EQ(stream.bandPasses.size(), out.steps.size());
    EXPECT_EQ(stream.bandPasses.size(), out.nTotalBands);
    EXPECT_EQ(out.nBandsDone, out.nTotalBands);
    if (IsTwoLayer(job)) {
        // Engine B's total is the same, after as many lead-in bands as its passes.
        const CBandEngineC1B& b = g_bandEngineC1B;
        EXPECT_EQ(stream.bandPasses.size(), out.nBandTotalB);
        EXPECT_EQ(b.m_nLeadBands, b.m_remainNo[b.m_nResIndex] / 2);
    }

    const LineIdCheck check = CheckLineIds(job, stream);
    EXPECT_EQ(check.nFaults, 0);
    for (const std::string& e : check.errors)
        ADD_FAILURE() << e;
    EXPECT_GT(check.nPixelsPrinted, 0);
}

int LinesPerBand(int nResolutionCode, int nPassMode, int nPrintMode)
{
    SetNozzleCountTables(nPrintMode == 200);
    const int r = ResolutionIndexOfCode(nResolutionCode);
    const int nPasses = nPassMode == 1 ? maxPassTbl_2Z[r] : maxPassTbl_1X[r];
    const int c = PassColumn(nPasses);
    const int nRows = nPrintMode == 200   ? g_nozzleValid[c]
                      : nPrintMode == 100 ? g_nozzleHalf[7 + c]
                                          : g_nozzleFull[7 + c];
    return nPassMode == 1 ? nRows / 2 : nRows;
}

} // namespace engine_test
