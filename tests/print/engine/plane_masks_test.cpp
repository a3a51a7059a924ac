/*
 * Compares the prepared mask tables byte for byte with the fade and uniform patterns they are made
 * from, then applies a mask to raster rows. The layer mask flags in g_mainDlgPrint choose the
 * pattern, PreparePlaneMasksA or PreparePlaneMasksB fills the tables for a resolution code, and
 * ApplyPlaneMaskRows ANDs them into the rows. Which rows are masked depends on the nozzle count
 * tables, so their state has to be set first. Masks, flags and counts are global, and the fixtures
 * and tests set or reset what they rely on.
 */
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/plane_masks.h"
#include "print/engine/print_globals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A pixel is two bits, both set or both clear, so the set bits are halved. A full row of 320 bytes
// gives 1,280; a row of 0x33 bytes gives 640.
int KeptPixels(const BYTE* pRow)
{
    int n = 0;
    for (int b = 0; b < kMaskRowBytes; ++b)
        n += std::popcount(static_cast<unsigned>(pRow[b]));
    return n / 2;
}

// Mask rows carry no length word, unlike raster rows, so the comparison starts at byte 0.
bool RowsEqual(const BYTE* a, const BYTE* b)
{
    return std::memcmp(a, b, kMaskRowBytes) == 0;
}

TEST(MaskPatterns, FadeFallsAndUniformKeepsHalf)
{
    // Out of 1,280 pixels, the top row keeps more than 1,200, the middle one about three quarters,
    // and the last used row fewer than 80 but not none.
    const auto& fade = g_arrMaskPatternFade.byRow;
    EXPECT_GT(KeptPixels(fade[0]), 1200);
    EXPECT_NEAR(KeptPixels(fade[640]), 954, 60);
    EXPECT_LT(KeptPixels(fade[1278]), 80);
    EXPECT_GT(KeptPixels(fade[1278]), 0);
    // Compares rows 160 apart, from 0 against 160 up to 960 against 1,120.
    for (int r = 0; r + 160 < kMaskUsedRows; r += 160)
        EXPECT_GT(KeptPixels(fade[r]), KeptPixels(fade[r + 160])) << r;
    // Row 1,279 exists in the table but lies past the used rows and stays blank.
    EXPECT_EQ(KeptPixels(fade[1279]), 0);

    const auto& uniform = g_arrMaskPatternUniform.byRow;
    for (int r = 0; r < kMaskUsedRows; ++r) {
        // The limits are about 45 and 55 per cent of 1,280 pixels, checked row by row so that no
        // single row strays far from half.
        ASSERT_GE(KeptPixels(uniform[r]), 576) << r;
        ASSERT_LE(KeptPixels(uniform[r]), 699) << r;
    }
    EXPECT_FALSE(RowsEqual(uniform[0], uniform[1]));
    EXPECT_FALSE(RowsEqual(fade[0], fade[1]));
    EXPECT_EQ(KeptPixels(uniform[1279]), 0);
}

class PlaneMaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables keep the masks of an earlier test. Starting from zero, a blank row shows that
        // the call under test left it alone.
        std::memset(g_arrPlaneMaskA, 0, sizeof(g_arrPlaneMaskA));
        SetNozzleCountTables(false);
    }
    void TearDown() override { g_mainDlgPrint = MainDialogPrintValues{}; }

    // Complements, the Even table and identical head blocks over rows 0 to 1,278.
    static void ExpectDerivedTables()
    {
        for (int r = 0; r < kMaskUsedRows; r += 7) {
            for (int b = 0; b < kMaskRowBytes; ++b) {
                const BYTE odd = g_arrPlaneMaskOdd[0][r][b];
                // 0x33 selects two of the four pixels in a byte, and shifting by two bits moves
                // them onto the other two. An odd byte 0x31 gives 0xC4 in Even, 0xCE in OddInv and
                // 0x3B in EvenInv. As no bit of 0xCC is set in Odd, the shift loses nothing.
                ASSERT_EQ(odd & 0xCC, 0);
                ASSERT_EQ(g_arrPlaneMaskOddInv[0][r][b], static_cast<BYTE>(~odd));
                ASSERT_EQ(g_arrPlaneMaskEven[0][r][b], static_cast<BYTE>(odd << 2));
                ASSERT_EQ(g_arrPlaneMaskEvenInv[0][r][b], static_cast<BYTE>(~(odd << 2)));
                ASSERT_EQ(g_arrPlaneMaskAllInv[0][r][b], static_cast<BYTE>(~g_arrPlaneMaskAll[0][r][b]));
            }
            // The checks above read head 0; equality with it carries them over to the other heads.
            for (int h = 1; h < kHeadCount; ++h)
                for (auto* t : {&g_arrPlaneMaskAll, &g_arrPlaneMaskAllInv, &g_arrPlaneMaskOdd, &g_arrPlaneMaskEvenInv})
                    ASSERT_TRUE(RowsEqual((*t)[h][r], (*t)[0][r])) << h << " " << r;
        }
    }
};

// The expected counts of leading table rows that equal the fade row of the same number.
struct HalfCase {
    int nCode;
    int nAllRows; // rows of the fade in the All table
    int nOddRows; // rows of the fade in the Odd table
};

void PrintTo(const HalfCase& c, std::ostream* os)
{
    *os << "code " << c.nCode;
}

class FadeHalf : public PlaneMaskTest, public ::testing::WithParamInterface<HalfCase> {};

// Every resolution gets its masks; the Odd table covers the rows that pass mode 2 masks too.
TEST_P(FadeHalf, CopiesTheRowsOfHalfAHead)
{
    const HalfCase& c = GetParam();
    g_mainDlgPrint.m_bLayerMaskA = 1;
    PreparePlaneMasksA(c.nCode);
    const auto& fade = g_arrMaskPatternFade.byRow;
    for (int r = 0; r < c.nAllRows; ++r)
        ASSERT_TRUE(RowsEqual(g_arrPlaneMaskAll[0][r], fade[r])) << r;
    // The row just past the range must differ from the fade. Fade rows up to 1,278 still hold
    // pixels, so a blank table row cannot pass for a copied one.
    EXPECT_FALSE(RowsEqual(g_arrPlaneMaskAll[0][c.nAllRows], fade[c.nAllRows]));
    for (int r = 0; r < c.nOddRows; ++r)
        for (int b = 0; b < kMaskRowBytes; ++b)
            ASSERT_EQ(g_arrPlaneMaskOdd[5][r][b], fade[r][b] & 0x33) << r;
    // The source table holds the fade down to row 1,278, beyond the last row copied into All.
    EXPECT_TRUE(RowsEqual(g_arrPlaneMaskSrc[3][1278], fade[1278]));
    ExpectDerivedTables();
}

INSTANTIATE_TEST_SUITE_P(Codes, FadeHalf,
                         ::testing::Values(HalfCase{0, 1278, 1278}, HalfCase{1, 1278, 1278}, HalfCase{3, 1276, 1276},
                                           HalfCase{4, 1278, 1278}, HalfCase{5, 1278, 1278}, HalfCase{6, 1278, 1278},
                                           HalfCase{8, 1278, 1278}, HalfCase{10, 1278, 1278},
                                           HalfCase{11, 1276, 1276}));

TEST_F(PlaneMaskTest, ReservedRowsTakeEveryThirteenthFadeRow)
{
    g_mainDlgPrint.m_bLayerMaskA = 1;
    for (int code : {1, 6}) {
        PreparePlaneMasksB(code);
        for (int i = 0; i < 96; ++i) {
            // The 96 rows step through the fade by 13, from row 0 to row 1,235, so the short range
            // still runs through nearly the whole fall.
            ASSERT_TRUE(RowsEqual(g_arrPlaneMaskAll[2][i], g_arrMaskPatternFade.byRow[13 * i])) << i;
            ASSERT_TRUE(RowsEqual(g_arrPlaneMaskOdd[2][i], g_arrPlaneMaskSrcOdd[2][13 * i])) << i;
        }
        // Row 96 would be fade row 1,248 if the copying ran on past the range.
        EXPECT_FALSE(RowsEqual(g_arrPlaneMaskAll[0][96], g_arrMaskPatternFade.byRow[13 * 96]));
        ExpectDerivedTables();
    }
}

TEST_F(PlaneMaskTest, UniformMaskFillsAllSixTables)
{
    g_mainDlgPrint.m_bLayerMaskB = 1;
    PreparePlaneMasksA(0);
    const auto& u = g_arrMaskPatternUniform.byRow;
    for (int r = 0; r < kMaskUsedRows; r += 11) {
        // The uniform pattern is taken row for row, without the stride of 13.
        ASSERT_TRUE(RowsEqual(g_arrPlaneMaskAll[7][r], u[r]));
        for (int b = 0; b < kMaskRowBytes; ++b)
            ASSERT_EQ(g_arrPlaneMaskOdd[7][r][b], u[r][b] & 0x33);
    }
    EXPECT_EQ(KeptPixels(g_arrPlaneMaskSrc[0][0]), 0); // the fade sources are not made
    ExpectDerivedTables();
}

TEST_F(PlaneMaskTest, NoMaskChosenPreparesNothing)
{
    PreparePlaneMasksA(0);
    PreparePlaneMasksB(0);
    // The inverse table tells the cases apart: masks prepared from blank rows would give 0xFF
    // bytes here, that is 1,280 pixels, and not 0.
    for (int r = 0; r < kMaskRows; r += 97)
        EXPECT_EQ(KeptPixels(g_arrPlaneMaskAllInv[0][r]), 0);
}

TEST(PlaneMaskRows, RangesByResolution)
{
    // Both mappings repeat after six codes.
    const int kColumn[12] = {0, 0, 0, 1, 2, 3, 0, 0, 0, 1, 2, 3};
    const int kInterleaveColumn[12] = {1, 1, 1, 3, 4, 5, 1, 1, 1, 3, 4, 5};
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(MaskColumn(r), kColumn[r]);
        EXPECT_EQ(InterleaveMaskColumn(r), kInterleaveColumn[r]);
    }
    SetNozzleCountTables(false);
    EXPECT_EQ(PlaneMaskRowsHalf(0).nFirst, 1278);
    EXPECT_EQ(PlaneMaskRowsHalf(3).nFirst, 1276);
    EXPECT_EQ(PlaneMaskRowsHalf(3).nCount, 1276);
    SetNozzleCountTables(true);
    // The 96 rows end where the full count does: 2,462 + 96 = 2,558, and for code 3 2,460 + 96 =
    // 2,556.
    EXPECT_EQ(PlaneMaskRowsValid(0).nFirst, 2462);
    EXPECT_EQ(PlaneMaskRowsValid(0).nCount, 96);
    EXPECT_EQ(PlaneMaskRowsValid(3).nFirst, 2460);
    SetNozzleCountTables(false);
}

// Allocated on the heap with its entries zeroed; the fixture then fills in the four rows that it
// uses.
struct TableHolder {
    LineTable rows{};
};

// Four rows of head 2, numbers 2,000 to 2,003, each a length word and 2,000 bytes. The length word
// is filler as well (0xFF), so the number of bytes to mask has to come from the argument.
class MaskApply : public ::testing::Test {
protected:
    MaskApply()
        : m_holder(std::make_unique<TableHolder>()), m_table(&m_holder->rows),
          m_store(4, std::vector<BYTE>(2004, 0xFF)), m_saved(4, std::vector<BYTE>(2004))
    {
        for (int i = 0; i < 4; ++i) {
            (*m_table)[2][2000 + i][0] = m_store[i].data();
            m_stored[2000 + i] = m_saved[i].data();
        }
        // Byte 0 of a mask row is 0x0F and the others are 0xF0 plus the row number, so a masked
        // byte shows both where the mask wrapped and which row it came from. Mask row 3 stays
        // zero.
        std::memset(g_arrPlaneMaskAll, 0, sizeof(PlaneMaskTable));
        for (int r = 0; r < 3; ++r)
            for (int b = 0; b < kMaskRowBytes; ++b)
                g_arrPlaneMaskAll[2][r][b] = static_cast<BYTE>(b == 0 ? 0x0F : 0xF0 | r);
    }
    std::unique_ptr<TableHolder> m_holder;
    LineTable* m_table;
    std::vector<std::vector<BYTE>> m_store;
    std::vector<std::vector<BYTE>> m_saved;
    RasterRow* m_stored[kNozzleRows] = {};
};

TEST_F(MaskApply, RowsTakeTheirMaskRowAndTheMaskRepeatsAcross)
{
    ApplyPlaneMaskRows(*m_table, 2, {2001, 2}, 2000, g_arrPlaneMaskAll);
    EXPECT_EQ(m_store[0][4], 0xFF); // before the range
    EXPECT_EQ(m_store[1][4], 0x0F); // first row of the range: mask row 0
    EXPECT_EQ(m_store[1][5], 0xF0);
    EXPECT_EQ(m_store[1][4 + 320], 0x0F); // byte 320 takes mask byte 0 again
    EXPECT_EQ(m_store[2][5], 0xF1);       // the next row: mask row 1
    EXPECT_EQ(m_store[3][5], 0xFF);       // after the range
    EXPECT_EQ(m_store[1][0], 0xFF);       // the length word is not masked
    // Data byte 1,999 falls on mask byte 79, as 1,999 = 6 x 320 + 79.
    EXPECT_EQ(m_store[1][2003], 0xF0);    // the last of the 2,000 bytes
}

TEST_F(MaskApply, SecondPassStartsFromTheUnmaskedRows)
{
    // Saving has to come first because the mask is applied in place. Row 2,003 meets the blank
    // mask row and loses every pixel, so only the saved copy can bring it back.
    SavePlaneMaskRows(*m_table, m_stored, 2, {2000, 4}, 2000);
    ApplyPlaneMaskRows(*m_table, 2, {2000, 4}, 2000, g_arrPlaneMaskAll);
    RestorePlaneMaskRows(*m_table, m_stored, 2, {2000, 4}, 2000);
    for (const auto& row : m_store)
        EXPECT_EQ(row, std::vector<BYTE>(2004, 0xFF));
}

} // namespace
