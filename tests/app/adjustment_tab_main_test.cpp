// The adjustment page inside the running main dialog against the simulated controller: the
// tab's selection refills the edit copy, Apply stores the whole copy in the registry and sends
// nothing, and each Apply Print's applied row is saved and reaches the controller in the
// print's head tables.

#include "main_dialog_fixture.h"

#include "screens/calibration/adjustment_tab.h"
#include "screens/calibration/calib_print_dlg.h"
#include "link/register_map.h"

#include <cstring>

namespace {

namespace pt = platform::test;

constexpr int kAdjustmentTab = 5;
constexpr UINT IDC_HORI_Y = 1676;
constexpr UINT IDC_HORI_APPLY_PRINT = 1011;
constexpr UINT IDC_BIDIR_APPLY_PRINT = 1021;
constexpr UINT IDC_FEED_APPLY_PRINT = 1293;
constexpr UINT IDC_APPLY = 1032;

// Signs alternate and no magnitude repeats, so a swapped, shifted or wrongly signed value shows
// up.
constexpr int kEdits[kAlignColours] = {5, -6, 7, -8, 9, -10, 11, -12};

std::vector<BYTE> StoredBlock(const char* pszName, DWORD dwSize)
{
    std::vector<BYTE> data(dwSize);
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return {};
    // dwSize goes in as the buffer's capacity and comes back as the stored length, to which the
    // result is cut. That is why callers check the size before they read words.
    if (RegQueryValueEx(hKey, pszName, nullptr, nullptr, data.data(), &dwSize) != ERROR_SUCCESS)
        data.clear();
    RegCloseKey(hKey);
    data.resize(dwSize);
    return data;
}

int StoredInt(const char* pszName)
{
    const std::vector<BYTE> b = StoredBlock(pszName, 4);
    // Puts four little-endian bytes together. The top byte is made unsigned first, because it can
    // reach the sign bit. A block of another size gives -1, which no test here expects as a value.
    return b.size() == 4 ? static_cast<int>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24) : -1;
}

// Word k of the stored calibration table block.
int StoredCalibrationWord(const std::vector<BYTE>& block, int k)
{
    int n = 0;
    // Copies the bytes because the block is a plain byte buffer and not an array of int. The
    // caller has to know that word k lies inside: a block of 256 bytes holds words 0 to 63.
    std::memcpy(&n, block.data() + 4 * k, 4);
    return n;
}

class AdjustmentMainTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        StoreCleanings(0);
    }
    // The payload of the last write to a register the controller saw.
    std::vector<BYTE> LastWritten(WORD wAddress)
    {
        // Each later match overwrites the earlier one, so the last write remains; without a match
        // the result is empty.
        return sim.WithMachine([&](CSimMachine& m) {
            std::vector<BYTE> data;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == wAddress)
                    data = r.data;
            return data;
        });
    }
    int ControllerWrites()
    {
        return sim.WithMachine([](CSimMachine& m) {
            int n = 0;
            for (const SimRequest& r : m.Requests())
                n += r.command == sim::kCmdWrite ? 1 : 0;
            return n;
        });
    }
};

TEST_F(AdjustmentMainTest, SelectingTheTabShowsTheAppliedCopyAndApplyStoresItAllSendingNothing)
{
    RunMainDialog([&](CHelmoDlg& d) {
        CAdjustmentTab& a = d.m_tabAdjustment;
        a.m_nHoriApplied[0][0] = 7;
        a.m_nHoriEdit[0][0] = 33; // left from before: dropped by the selection
        ASSERT_TRUE(pt::ClickTab(d, IDC_MAIN_TAB, kAdjustmentTab));
        EXPECT_EQ(d.m_pActiveTab, &a);
        EXPECT_EQ(a.m_nHoriEdit[0][0], 7);
        CString s;
        a.GetDlgItemText(IDC_HORI_Y, s);
        EXPECT_EQ(s, "7");

        std::copy(std::begin(kEdits), std::end(kEdits), a.m_nBidirEdit[3]);
        a.m_nFeedEdit[2] = -700;
        a.m_nRightMarginEdit = 12340;
        // Counted just before the click, so that writes made while the dialog started up do not
        // disturb the comparison.
        const int nWrites = ControllerWrites();
        opened.clear();
        pt::Click(a, IDC_APPLY);
        EXPECT_EQ(opened, std::vector<UINT>{IDD_MESSAGE_DLG}) << "the notice only";
        EXPECT_EQ(ControllerWrites(), nWrites);
        const std::vector<BYTE> block = StoredBlock("Calibration Table Value", 256);
        ASSERT_EQ(block.size(), 256u);
        EXPECT_EQ(StoredCalibrationWord(block, 0), 7);
        // The bidirectional rows start at word 32 with eight words each, so row 3 starts at 32 +
        // 24 = 56 and its eight values end the block.
        for (int c = 0; c < kAlignColours; ++c)
            EXPECT_EQ(StoredCalibrationWord(block, 32 + 8 * 3 + c), kEdits[c]) << "bidirectional 900 interleave " << c;
        EXPECT_EQ(StoredInt("Feed Value 1200DPI Normal"), -700);
        EXPECT_EQ(StoredInt("CALIB Left Margin"), 12340);
        d.CloseProgram(0);
    });
}

// Describes one Apply Print button and both places where its row must turn up, the head table sent
// to the controller and the stored values. nEditScale multiplies the edits: the feed row uses 50,
// so its values, such as -12 * 50 = -600, need both bytes.
struct PrintCase {
    const char* name;
    UINT nButton;
    WORD wTable; // the head table that carries the row
    int nWidth;  // bytes per value in it
    int nEditScale;
    int nFirstWord; // where the row stands in the stored calibration table; -1: the feed values
};

// GoogleTest finds this function by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const PrintCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdjustmentMainPrint : public AdjustmentMainTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(AdjustmentMainPrint, TheAppliedRowReachesTheControllerInThePrintsHeadTables)
{
    const PrintCase& c = GetParam();
    RunMainDialog([&](CHelmoDlg& d) {
        CAdjustmentTab& a = d.m_tabAdjustment;
        a.m_nHoriDpiSelect = a.m_nBidirDpiSelect = a.m_nFeedDpiSelect = 0;
        // Selected before the edits are filled, because the selection copies the applied values
        // over them.
        ASSERT_TRUE(pt::ClickTab(d, IDC_MAIN_TAB, kAdjustmentTab));
        for (int i = 0; i < kAlignColours; ++i) {
            a.m_nHoriEdit[0][i] = kEdits[i];
            a.m_nBidirEdit[0][i] = kEdits[i];
            a.m_nFeedEdit[i] = kEdits[i] * c.nEditScale;
        }
        opened.clear();
        pt::Click(a, c.nButton); // the print runs to its end
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.front(), IDD_CALIB_PRINT_DLG);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxTexts.empty()) << boxTexts.front().GetString();
        const std::vector<BYTE> table = LastWritten(c.wTable);
        ASSERT_GE(table.size(), static_cast<std::size_t>(kAlignColours * c.nWidth));
        for (int i = 0; i < kAlignColours; ++i) {
            int n = 0;
            // Goes from the highest byte down, as the table is little-endian: the feed value -300
            // is stored as D4 FE and put together as 0xFED4.
            for (int b = c.nWidth - 1; b >= 0; --b)
                n = n << 8 | table[i * c.nWidth + b];
            // The loop yields an unsigned pattern, and the cast to the value's own width brings
            // the sign back: -6 in one byte reads as 250 until it becomes a signed char.
            const int nSigned = c.nWidth == 1 ? static_cast<signed char>(n) : static_cast<short>(n);
            EXPECT_EQ(nSigned, kEdits[i] * c.nEditScale) << c.name << " value " << i;
        }
        // Saved before the print started.
        const std::vector<BYTE> block = StoredBlock("Calibration Table Value", 256);
        ASSERT_EQ(block.size(), 256u);
        // The feed row is not part of the calibration table block. Its eighth value stands for the
        // row here, read back under its own registry name.
        if (c.nFirstWord >= 0)
            for (int i = 0; i < kAlignColours; ++i)
                EXPECT_EQ(StoredCalibrationWord(block, c.nFirstWord + i), kEdits[i]) << c.name << " word " << i;
        else
            EXPECT_EQ(StoredInt("Feed Value 2400DPI Interleave"), kEdits[7] * c.nEditScale);
        d.CloseProgram(0);
    });
}

// Main scan rows start at word 0 of the stored table and bidirectional rows at word 32. These two
// travel as single bytes, the feed values as two.
INSTANTIATE_TEST_SUITE_P(Rows, AdjustmentMainPrint,
                         ::testing::Values(PrintCase{"MainScan", IDC_HORI_APPLY_PRINT, REG_PRINT_HEAD_TABLE_A, 1, 1, 0},
                                           PrintCase{"Bidirectional", IDC_BIDIR_APPLY_PRINT, REG_PRINT_HEAD_TABLE_B, 1,
                                                     1, 32},
                                           PrintCase{"Feed", IDC_FEED_APPLY_PRINT, REG_PRINT_HEAD_TABLE_C, 2, 50, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
