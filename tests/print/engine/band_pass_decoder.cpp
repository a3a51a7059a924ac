#include "band_pass_decoder.h"

#include "arrange_oracle.h"

#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_tables.h"
#include "print/engine/resolution.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine_test {

namespace {

constexpr int kPlaneOfHead[8] = {2, 4, 5, 1, 3, 6, 7, 0};  // inverse of the planes' heads 7 3 0 4 1 2 5 6
constexpr int kFirstNozzlePixel = 49;
constexpr int kLineBytes = 664;

// The geometry of a print-mode-0 job as its tables define it.
struct Geometry {
    int nPasses = 1;     // P
    int nBandRows = 0;   // H = U, from row 0
    int nSpan = 0;
    arrange_oracle::Scale scale{1, 1};
    int e = 1;           // head lines per pixel column: 1, or 2 in the interleave modes
    int nColourLines = 0;
    int nFirstCopy = 0;
    int nCopyLines = 0;
    int nGapLines = 0;
    int nCopies = 1;
    int nLastCopyLines = 0;
    int nBandLines = 0;  // n, head lines of every band pass
    long long nLines = 0;  // image lines printed along the feed, copies included
    int nRepeats = 1;      // Double Strike: every band pass twice
    int nPassesPerBand = 1;
};

Geometry GeometryOf(const EngineJob& job)
{
    Geometry g;
    const int r = ResolutionIndexOfCode(job.nResolutionCode);
    const bool b900 = r >= 6;
    g.nPasses = job.nPassMode == 1 ? maxPassTbl_2Z[r] : maxPassTbl_1X[r];
    g.nBandRows = g_nozzleFull[7 + PassColumn(g.nPasses)];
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
    int nWithin = 0;  // the copy's head line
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

int PixelOf(const std::uint8_t* pLine, int nPixel)
{
    std::uint32_t w;
    std::memcpy(&w, pLine + nPixel / 16 * 4, 4);
    return static_cast<int>(w >> (2 * (nPixel % 16)) & 3u);
}

long long NonzeroPixels(const std::vector<std::uint8_t>& data)
{
    const std::uint8_t* p = data.data();
    const std::size_t n = data.size();
    long long nPixels = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        nPixels += std::popcount((w | w >> 1) & 0x5555555555555555ull);
    }
    for (; i < n; ++i)
        nPixels += std::popcount(static_cast<unsigned>((p[i] | p[i] >> 1) & 0x55));
    return nPixels;
}

// A mapped slot of the arranged line: its pixel, the nozzle row it carries and its delay.
struct SlotDelay {
    int nOut;
    int nRow;
    int nDelay;
};

class Checker {
public:
    Checker(const EngineJob& job, LineIdCheck& out) : m_job(job), m_g(GeometryOf(job)), m_out(out)
    {
        const int w = job.nWidth;
        m_image.resize(static_cast<std::size_t>(8) * job.nHeight * w);
        for (int p = 0; p < 8; ++p)
            for (int l = 0; l < job.nHeight; ++l)
                for (int x = 0; x < w; ++x)
                    m_image[(static_cast<std::size_t>(p) * job.nHeight + l) * w + x] =
                        static_cast<std::uint8_t>(TestPixel(job.nSeed, p, l, x));
        m_count.assign(static_cast<std::size_t>(m_g.nCopies) * m_g.nLines * w * 8, 0);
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
        std::vector<std::uint8_t> want(static_cast<std::size_t>(m_g.nCopies) * w);
        for (int c = 0; c < m_g.nCopies; ++c)
            for (int x = 0; x < w; ++x)
                want[static_cast<std::size_t>(c) * w + x] = static_cast<std::uint8_t>(Visible(c, x) ? m_g.nRepeats : 0);
        const std::uint8_t* pCount = m_count.data();
        for (int c = 0; c < m_g.nCopies; ++c)
            for (long long l = 0; l < m_g.nLines; ++l)
                for (int x = 0; x < w; ++x)
                    for (int p = 0; p < 8; ++p, ++pCount) {
                        const int nWant = want[static_cast<std::size_t>(c) * w + x];
                        if (*pCount != nWant)
                            Fault("copy " + std::to_string(c) + " line " + std::to_string(l) + " column " +
                                  std::to_string(x) + " plane " + std::to_string(p) + " printed " +
                                  std::to_string(*pCount) + " times, not " + std::to_string(nWant));
                    }
    }

private:
    std::size_t Index(int c, long long l, int x, int p) const
    {
        return ((static_cast<std::size_t>(c) * m_g.nLines + l) * m_job.nWidth + x) * 8 + p;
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
        const int nPhase = b % g.nPasses;
        const long long nBase = static_cast<long long>(b - g.nPasses + 1) * g.nBandRows + nPhase;
        long long nNonzeroSeen = 0;
        for (int j = 0; j < n; ++j) {
            const Across a = AcrossOf(g, m_job.bLengthMode, j);
            const int w = bUpward ? j : n - 1 - j;
            for (const SlotDelay& s : m_slots) {
                const int t = w + (bReverse ? g.nSpan - s.nDelay : s.nDelay);
                const int v = PixelOf(data.data() + static_cast<std::size_t>(t) * kLineBytes, s.nOut);
                nNonzeroSeen += v != 0;
                int nWant = 0;
                if (a.kind == Across::Colour) {
                    nWant = 3;
                } else if (a.kind == Across::Image) {
                    const int r = s.nRow;
                    const long long nStored = r < g.nBandRows ? nBase + static_cast<long long>(g.nPasses) * r : -1;
                    const long long nLine = m_job.nPassMode == 1 ? nStored >> 1 : nStored;
                    const int nParity = m_job.nPassMode == 1 ? static_cast<int>(nStored & 1) : nSub;
                    const int x = g.e == 1 ? a.nWithin : 2 * a.nWithin + nParity;
                    if (nStored >= 0 && nLine < g.nLines && x < m_job.nWidth) {
                        nWant = m_image[(static_cast<std::size_t>(nPlane) * m_job.nHeight + nLine % m_job.nHeight) *
                                            m_job.nWidth + x];
                        ++m_count[Index(a.nCopy, nLine, x, nPlane)];
                        ++m_out.nPixelsPrinted;
                    }
                }
                if (v != nWant)
                    Fault(where + "band line " + std::to_string(j) + " nozzle row " +
                          std::to_string(s.nRow) + " holds " + std::to_string(v) + ", not " +
                          std::to_string(nWant));
            }
        }
        // Nothing outside the band's own pixels: no stray data in flush lines or unmapped slots.
        if (NonzeroPixels(data) != nNonzeroSeen)
            Fault(where + std::to_string(NonzeroPixels(data) - nNonzeroSeen) + " pixels outside the band");
    }

    const EngineJob& m_job;
    Geometry m_g;
    LineIdCheck& m_out;
    std::vector<std::uint8_t> m_image;
    std::vector<std::uint8_t> m_count;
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

} // namespace engine_test
