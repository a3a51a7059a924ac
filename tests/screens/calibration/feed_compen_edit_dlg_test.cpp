// The feed compensation value editor: its 177 rows from the table handed in, a double-click
// on a value cell edits that entry on the key pad within -10000 to 10000, a double-click on
// the number column edits nothing, and the entries it does not show go back unchanged. Pictures in English and Korean.

#include "calib_test_fixture.h"

#include "screens/calibration/feed_compen_edit_dlg.h"
#include "platform/byte_order.h"
#include "screens/support/key_pad_typing.h"
#include "screens/input/keypad_multi_dlg.h"

#include <cstring>

namespace {

using namespace calibtest;
namespace pt = platform::test;

class FeedCompenEditTest : public CalibTest {
protected:
    FeedCompenEditTest() : CalibTest(false)
    {
        for (int i = 0; i < kFeedCompenEntries; ++i)
            StoreLE16(table + 2 * i, static_cast<WORD>(i % 3 ? 10 * i : -7 * i));
    }
    // Double-clicks the cell; with typed set, the key pad that opens takes it (refused: the
    // pad's notice answered and the pad cancelled).
    void DoubleClick(CDialog& d, int nRow, int nColumn, const char* pszTyped = nullptr, bool bRefused = false)
    {
        if (pszTyped)
            pt::OnNextModal([this, pszTyped, bRefused](CDialog& pad) {
                auto& multi = static_cast<CKeyPadMultiDlg&>(pad);
                titles.push_back(multi.m_strTitle);
                ranges.emplace_back(multi.m_nMin, multi.m_nMax);
                if (bRefused)
                    pt::AnswerNextModal(IDOK);
                screentest::TypeOnKeyPad(pad, pszTyped);
                if (bRefused)
                    pt::Click(pad, IDCANCEL);
            });
        pt::TakeOpenedModals();
        EXPECT_TRUE(pt::ClickListItem(d, IDC_FEED_COMPEN_LIST, nRow, nColumn, true));
        for (const UINT nId : pt::TakeOpenedModals())
            keyPads += nId == IDD_KEYPAD_MULTI_DLG;
    }
    static CString Cell(CFeedCompenEditDlg& dlg, int nRow, int nColumn)
    {
        return dlg.m_listValue.GetItemText(nRow, nColumn);
    }

    BYTE table[2 * kFeedCompenEntries] = {};
    std::vector<CString> titles;
    std::vector<std::pair<int, int>> ranges;
    int keyPads = 0;
};

TEST_F(FeedCompenEditTest, ListsTheFirst177EntriesAndEditsAValueCell)
{
    CFeedCompenEditDlg dlg;
    dlg.FillFrom(table);
    Run(dlg, [&](CDialog& d) {
        ASSERT_EQ(dlg.m_listValue.GetItemCount(), 177);
        EXPECT_EQ(Cell(dlg, 0, 0), "1");
        EXPECT_EQ(Cell(dlg, 0, 1), "0");
        EXPECT_EQ(Cell(dlg, 3, 1), "-21");
        EXPECT_EQ(Cell(dlg, 176, 0), "177");
        EXPECT_EQ(Cell(dlg, 176, 1), "1760");
        EXPECT_EQ(dlg.m_nSelRow, -1);

        DoubleClick(d, 4, 1, "-10000");
        EXPECT_EQ(dlg.m_nSelRow, 4);
        EXPECT_EQ(Cell(dlg, 4, 1), "-10000");
        EXPECT_FALSE(d.GetDlgItem(IDC_FEED_COMPEN_EDIT)->IsWindowVisible());
        DoubleClick(d, 176, 1, "10000");
        EXPECT_EQ(Cell(dlg, 176, 1), "10000");
        DoubleClick(d, 5, 1, "10001", true);
        EXPECT_EQ(Cell(dlg, 5, 1), "50") << "refused: the old text stays";
        DoubleClick(d, 6, 0);
        EXPECT_EQ(keyPads, 3) << "the number column opens no key pad";
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(titles, std::vector<CString>(3, "Feed Compensation Value"));
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>(3, {-10000, 10000})));
    BYTE back[sizeof table];
    std::memcpy(back, table, sizeof back);
    dlg.WriteTo(back);
    for (int i = 0; i < kFeedCompenEntries; ++i) {
        const auto nBefore = static_cast<short>(LoadLE16(table + 2 * i));
        const auto nAfter = static_cast<short>(LoadLE16(back + 2 * i));
        EXPECT_EQ(nAfter, i == 4 ? -10000 : i == 176 ? 10000 : nBefore) << "entry " << i;
    }
}

TEST_F(FeedCompenEditTest, Pictures)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        CFeedCompenEditDlg dlg;
        dlg.FillFrom(table);
        Run(dlg, [&](CDialog& d) {
            Picture(d, "feed_compen_edit");
            pt::Click(d, IDCANCEL);
        });
    }
    g_nLanguage = 0;
}

} // namespace
