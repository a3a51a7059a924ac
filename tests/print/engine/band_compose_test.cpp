// A head's packed band across the print width: copies across, the fixed width, the colour
// band, and the size of the buffers that hold it.

#include "print/engine/band_layout.h"
#include "print/engine/print_output.h"
#include "print/pack/head_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::size_t kLine = kHeadLineBytes;

// One head's band buffer: count word, headroom, lines; line j of the first copy holds byte j + 1.
class HeadBand {
public:
    // nLines is the room after the headroom, while nBandLines is the length stored in the count
    // word before composing; the two are independent.
    HeadBand(const BandLayout& l, int nLines, int nBandLines)
        : m_layout(l), m_buf(4 + (l.nSpan + static_cast<std::size_t>(nLines)) * kLine, 0)
    {
        SetCommandRecordLength(m_buf.data(), static_cast<DWORD>(nBandLines * kLine));
        for (int j = 0; j < l.nCopyLines; ++j)
            std::fill_n(Line(l.nFirstCopy + j), kLine, static_cast<BYTE>(j % 250 + 1));
    }
    BYTE* Line(int j) { return m_buf.data() + 4 + (m_layout.nSpan + static_cast<std::size_t>(j)) * kLine; }
    bool LineIs(int j, BYTE value)
    {
        const BYTE* p = Line(j);
        return std::all_of(p, p + kLine, [value](BYTE b) { return b == value; });
    }
    DWORD Count() const { return CommandRecordLength(m_buf.data()); }
    void Compose() { ComposeHeadBand(m_buf.data(), m_layout); }

private:
    BandLayout m_layout;
    std::vector<BYTE> m_buf;
};

BandLayout Layout(int nFirst, int nCopy, int nGap, int nCopies)
{
    BandLayout l;
    l.nSpan = 396;
    l.nFirstCopy = nFirst;
    l.nCopyLines = nCopy;
    l.nGapLines = nGap;
    l.nCopies = nCopies;
    return l;
}

TEST(BandCompose, CopiesAcrossFollowEachOtherWithTheirGap)
{
    // N = 3, C = 1,000, G = 50, M + S = 660.
    HeadBand band(Layout(660, 1000, 50, 3), 4000, 3000 + 100 + 1320);
    band.Compose();
    for (const int nStart : {660, 1710, 2760}) {
        EXPECT_TRUE(band.LineIs(nStart, 1)) << nStart;
        EXPECT_TRUE(band.LineIs(nStart + 999, 999 % 250 + 1)) << nStart;
    }
    EXPECT_TRUE(band.LineIs(1660, 0));
    EXPECT_TRUE(band.LineIs(1709, 0));
    // Without a fixed width the count word keeps the length it was given.
    EXPECT_EQ(band.Count(), (3000 + 100 + 1320) * kLine);
}

TEST(BandCompose, FixedWidthCutsTheLastCopy)
{
    struct Case {
        int nWidthLines;
        int nLastCopyLines;
    };
    // A width of 2,500 leaves 500 lines for the third copy. At 1,500 the cut falls inside the
    // second, so the third gets none.
    for (const Case c : {Case{2500, 500}, Case{1500, 0}}) {
        SCOPED_TRACE(c.nWidthLines);
        BandLayout l = Layout(0, 1000, 0, 3);
        l.bFixedWidth = true;
        l.nWidthLines = c.nWidthLines;
        EXPECT_EQ(LastCopyLines(l), c.nLastCopyLines);
        HeadBand band(l, 3500, 3000);
        band.Compose();
        EXPECT_TRUE(band.LineIs(1000, 1));
        // The second copy is written whole even at a width of 1,500; there the count word is what
        // ends the band.
        EXPECT_TRUE(band.LineIs(1999, 999 % 250 + 1));
        EXPECT_EQ(band.LineIs(2000, 1), c.nLastCopyLines > 0);
        EXPECT_TRUE(band.LineIs(2000 + c.nLastCopyLines, 0));
        // The record was set up with 3,000 lines, so composing must have shortened it to the fixed
        // width.
        EXPECT_EQ(band.Count(), c.nWidthLines * kLine);
    }
}

TEST(BandCompose, ColourBandFillsBothEndsOfTheBand)
{
    struct Case {
        const char* what;
        int e; // head lines per pixel column
        bool bFixed;
    };
    for (const Case c : {Case{"pass mode 0", 1, false}, Case{"interleave", 2, false}, Case{"fixed width", 1, true}}) {
        SCOPED_TRACE(c.what);
        // With two head lines per pixel column the dots halve: 94 colour lines and a first copy at
        // 330, against 188 and 660.
        const int nColour = 188 / c.e;
        const int nFirst = (472 + 188) / c.e;
        BandLayout l = Layout(nFirst, 100, 0, 1);
        l.nColourLines = nColour;
        l.bColourBand = true;
        l.bFixedWidth = c.bFixed;
        l.nWidthLines = 80;
        // The fixed width covers the image alone, and the room at both ends comes on top: 80 + 2 x
        // 660 = 1,400 lines, against 1,420 for the full 100-line image.
        const int nBand = c.bFixed ? 80 + 2 * nFirst : 100 + 2 * nFirst;
        HeadBand band(l, nBand + 200, 100 + 2 * nFirst);
        band.Compose();
        EXPECT_EQ(band.Count(), nBand * kLine);
        EXPECT_TRUE(band.LineIs(0, 0xFF));
        EXPECT_TRUE(band.LineIs(nColour - 1, 0xFF));
        EXPECT_TRUE(band.LineIs(nColour, 0));
        EXPECT_TRUE(band.LineIs(nFirst, 1));
        EXPECT_TRUE(band.LineIs(nBand - nColour, 0xFF));
        EXPECT_TRUE(band.LineIs(nBand - 1, 0xFF));
        EXPECT_TRUE(band.LineIs(nBand - nColour - 1, 0));
    }
}

// Copies are 100 lines wide here, and nColourDots is the room at each end. Three copies with a gap
// of 50 make 3 x 100 + 2 x 50 = 400 band lines.
BandBufferInputs Inputs(int nLineLen, int nCopies, int nGap, int nColourDots)
{
    BandBufferInputs in;
    in.layout = Layout(nColourDots, 100, nGap, nCopies);
    in.nBaseLineLen = nLineLen;
    in.nRowRoom = nLineLen;
    in.nBandColourDots = nColourDots;
    in.nCopyGapDots = nGap;
    in.nBandLines = 100 * nCopies + (nCopies - 1) * nGap + 2 * nColourDots;
    return in;
}

// These are exact sizes, so a buffer larger than the formula fails too. For copies across, 901 of
// the line length counts once and the rest per copy: 1,032 x 3 + 901 = 3,997.
TEST(BandBufferSize, IsTheBaseFormulaWhereThatHoldsTheBand)
{
    // One copy: (L + 2) x 2,558 + 4 + 1,328 (M + S) + 2,103,552.
    EXPECT_EQ(BandBufferBytes(Inputs(11683, 1, 0, 0)), (11683ULL + 2) * 2558 + 4 + 2103552);
    EXPECT_EQ(BandBufferBytes(Inputs(11683 + 330, 1, 0, 660)),
              (11683ULL + 330 + 2) * 2558 + 4 + 1328ULL * 660 + 2103552);
    // Copies across: ((L - 901) N + 901) x 2,558 + G x 664 and the rest.
    EXPECT_EQ(BandBufferBytes(Inputs(1933, 3, 50, 0)), ((1933ULL - 901) * 3 + 901) * 2558 + 50ULL * 664 + 4 + 2103552);
}

TEST(BandBufferSize, GrowsToHoldWhatTheBaseFormulaMisses)
{
    // Wide copies with wide gaps: the copies reach past the base formula's room.
    BandBufferInputs wide = Inputs(10000 / 4 + 933, 10, 500, 0);
    // Inputs assumed 100-line copies, so the copy width and the band length have to be replaced
    // together, here with 100,000 + 4,500 = 104,500 lines.
    wide.layout.nCopyLines = 10000;
    wide.nBandLines = 10000 * 10 + 9 * 500;
    // The tenth copy starts after nine steps of 10,500 lines and ends at 104,500, with the 396
    // lines of headroom in front.
    const unsigned long long nReach = 4 + (396ULL + 9 * 10500 + 10000) * kLine;
    EXPECT_GE(BandBufferBytes(wide), nReach);
    // The stricter bound: two more spans of 396 lines must fit behind the band.
    EXPECT_GE(BandBufferBytes(wide), 4 + (396ULL + wide.nBandLines + 2 * 396) * kLine);

    // A fixed width far below the image: the packed rows still need their room.
    BandBufferInputs narrow = Inputs(40000 / 4 + 933, 2, 0, 0);
    narrow.layout.bFixedWidth = true;
    narrow.layout.nWidthLines = 100;
    narrow.layout.nCopyLines = 40000;
    narrow.nLinesPerRowByte = 4;
    // A row has room for 10,933 bytes at four lines each, 43,732 lines in all, although the band
    // that goes out is just 100 lines wide.
    EXPECT_GE(BandBufferBytes(narrow), 4 + (396ULL + 4ULL * narrow.nRowRoom) * kLine);
}

} // namespace
