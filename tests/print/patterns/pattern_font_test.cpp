// The label font: the glyphs the layout gives, blank cells, cell advance and clipping.

#include "print/patterns/pattern_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A raster of n lines with one guard line after it.
struct SmallRaster {
    explicit SmallRaster(DWORD n, BYTE fill = 0) : bytes(664u * (n + 1), fill), raster(bytes.data(), n) {}
    BYTE At(DWORD line, DWORD byte) const { return bytes[664u * line + byte]; }
    std::vector<BYTE> bytes;
    CPatternRaster raster;
};

// Dot (c, r) covers lines 6c to 6c + 5 and bytes 3r to 3r + 2; byte 21 stays 0.
void ExpectCellOfRows(const SmallRaster& r, DWORD nLine, DWORD nColumn, const BYTE (&rows)[7])
{
    for (DWORD g = 0; g < 30; ++g) {
        const int c = static_cast<int>(g / 6);
        for (int byte = 0; byte < 22; ++byte) {
            const bool bDot = byte < 21 && (rows[byte / 3] & (0x10 >> c));
            ASSERT_EQ(r.At(nLine + g, nColumn + byte), bDot ? 0xFF : 0x00) << "glyph line " << g << " byte " << byte;
        }
    }
}

TEST(PatternFont, TheGivenGlyphsHaveTheirDots)
{
    struct Case {
        char ch;
        BYTE rows[7];
    };
    const Case cases[] = {
        {'A', {0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
        {'k', {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}}, {'y', {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.ch));
        SmallRaster r(40);
        EXPECT_EQ(DrawGlyph(c.ch, r.raster, 5, 100), 35u);
        ExpectCellOfRows(r, 5, 100, c.rows);
    }
}

TEST(PatternFont, FortyThreeCharactersHaveGlyphsAndEveryOtherCodeIsBlank)
{
    const std::string font = "-0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZ[]kly";
    ASSERT_EQ(font.size(), 43u);
    for (int code = 0; code < 256; ++code) {
        const char ch = static_cast<char>(code);
        const bool bInFont = code != 0 && font.find(ch) != std::string::npos;
        SmallRaster r(30, 0xAA);
        DrawGlyph(ch, r.raster, 0, 200);
        bool bAnyDot = false;
        for (DWORD g = 0; g < 30; ++g) {
            for (int byte = 0; byte < 22; ++byte) {
                const BYTE b = r.At(g, 200 + byte);
                // A cell replaces what was there, also where it is blank.
                ASSERT_TRUE(b == 0x00 || b == 0xFF) << "code " << code;
                ASSERT_EQ(b, r.At(g, 200 + byte / 3 * 3)) << "a dot is three whole bytes, code " << code;
                ASSERT_EQ(b, r.At(g / 6 * 6, 200 + byte)) << "a dot is six whole lines, code " << code;
                bAnyDot |= b != 0;
            }
            EXPECT_EQ(r.At(g, 221), 0x00);
            EXPECT_EQ(r.At(g, 199), 0xAA) << "outside the cell";
            EXPECT_EQ(r.At(g, 222), 0xAA) << "outside the cell";
        }
        EXPECT_EQ(bAnyDot, bInFont) << "code " << code;
    }
}

TEST(PatternFont, TextsFollowLineByLineAndHalfCellsTakeEverySecondLine)
{
    SmallRaster full(120);
    SmallRaster half(120);
    EXPECT_EQ(DrawText("", full.raster, 7, 12), 7u);
    EXPECT_EQ(DrawText("AG", full.raster, 0, 12), 60u);
    EXPECT_EQ(DrawTextHalf("AG", half.raster, 0, 12), 30u);
    for (DWORD g = 0; g < 15; ++g) {
        for (int byte = 0; byte < 22; ++byte) {
            EXPECT_EQ(half.At(g, 12 + byte), full.At(2 * g, 12 + byte)) << g;
            EXPECT_EQ(half.At(15 + g, 12 + byte), full.At(30 + 2 * g, 12 + byte)) << g;
        }
    }
    EXPECT_EQ(half.At(30, 12 + 6), 0);
}

TEST(PatternFont, CellsStopAtTheEndOfTheLineAndOfTheRaster)
{
    // Bytes 650 to 671 of a line: the last 8 would be the first bytes of the next line.
    SmallRaster r(40, 0x11);
    DrawGlyph('-', r.raster, 0, 650);
    // The bar of "-" is row 3: bytes 9 to 11 of the cell.
    for (DWORD g = 0; g < 30; ++g) {
        for (int byte = 650; byte < 664; ++byte)
            ASSERT_EQ(r.At(g, byte), byte >= 659 && byte <= 661 ? 0xFF : 0x00) << "line " << g << " byte " << byte;
        for (int byte = 0; byte < 8; ++byte)
            ASSERT_EQ(r.At(g + 1, byte), 0x11) << "line " << g + 1 << " byte " << byte;
    }
    // A text running past the raster's last line leaves the guard line alone.
    DrawText("--", r.raster, 20, 100);
    for (int byte = 0; byte < 664; ++byte)
        ASSERT_EQ(r.At(40, byte), 0x11);
    EXPECT_EQ(r.At(39, 109), 0xFF);
}

TEST(PatternFont, HeadLabelsFollowTheKindOfInk)
{
    const char* const expected[3] = {"Y R O M K B GyC ", "Y R O M K V GyC ", "Y R O M K B GyC "};
    for (int kind = 0; kind < 3; ++kind) {
        std::string labels;
        for (int h = 0; h < 8; ++h) {
            const HeadLabel label = HeadLabelOf(h, kind);
            labels += label.chFirst;
            labels += label.chSecond;
        }
        EXPECT_EQ(labels, expected[kind]) << "kind of ink " << kind;
    }
}

} // namespace
