// The report-view list control as the job, history and calibration screens use it.

#include "support/ui_fixture.h"

#include "platform/data_exchange.h"
#include "platform/dialog.h"
#include "platform/image_list.h"
#include "platform/list_ctrl.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"

#include <QImage>
#include <QWidget>

#include <map>

using namespace helmo_test;

namespace {

// The ids are shared by the template, the dialog's data exchange, its message map and the
// simulated clicks of the tests.
constexpr UINT kListTemplate = 9301;
constexpr UINT IDC_LIST = 1601;

const DialogTemplate kListDialog{.id = kListTemplate,
                                 .caption = "List",
                                 .cx = 300,
                                 .cy = 200,
                                 .pointSize = 9,
                                 .style = WS_POPUP | WS_CAPTION,
                                 .controls
                                 = {CONTROL("", IDC_LIST, ControlClass::ListView,
                                            LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 5, 5, 290, 150)}};
const DialogTemplateRegistrar kRegisterList(kListDialog);

// A page with a list, its notifications recorded as the screens handle them.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(kListTemplate) {}
    CListCtrl m_list;
    std::vector<NMITEMACTIVATE> clicks, doubles;
    std::vector<int> hitRows; // the screens' own hit test of each click
    std::vector<int> headers;
    std::vector<UINT_PTR> headerIds;
    std::vector<DWORD_PTR> paintedRows;
    // Off by default, so that the list paints in its usual colours except in the test that turns
    // this on.
    bool colourRows = false;
    // The state of each row as LVN_ITEMCHANGED told it (rows told only when not 0), and the
    // notifications whose old state was not the one told before, or that changed nothing.
    std::map<int, UINT> told;
    int nUntrue = 0;
    // Counts the notifications, so that a test can compare the number before and after a step that
    // must tell nothing.
    int nTold = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // m_list is tied to its control here, which runs on UpdateData(FALSE). Whoever creates
        // this dialog must make that call before using m_list.
        DDX_Control(pDX, IDC_LIST, m_list);
    }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map = CDialog::GetMessageMap()->With({
            // Four entries name the list's id. The header's click is mapped under 0 because the
            // header is a window of its own inside the list, with control id 0, so IDC_LIST would
            // not match it.
            ON_NOTIFY<&ListDialog::OnClick>(NM_CLICK, IDC_LIST),
            ON_NOTIFY<&ListDialog::OnDoubleClick>(NM_DBLCLK, IDC_LIST),
            ON_NOTIFY<&ListDialog::OnCustomDraw>(NM_CUSTOMDRAW, IDC_LIST),
            ON_NOTIFY<&ListDialog::OnHeaderClick>(HDN_ITEMCLICK, 0),
            ON_NOTIFY<&ListDialog::OnItemChanged>(LVN_ITEMCHANGED, IDC_LIST),
        });
        return &map;
    }

private:
    void OnClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The structure is copied because the pointer belongs to the sender and is good only while
        // the notification is handled.
        clicks.push_back(*reinterpret_cast<NMITEMACTIVATE*>(pNMHDR));
        // As the job tab does: the pointer of the message against the visible rows.
        const DWORD pos = GetMessagePos();
        // The casts to short keep the sign: on a screen left of the main one, 0xFFFF means -1 and
        // not 65535.
        POINT pt{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        // The message position is in screen coordinates, the row rectangles are in those of the
        // list.
        m_list.ScreenToClient(&pt);
        const int first = m_list.GetTopIndex();
        // Adding the full page count takes in one more row, which may be partly visible at the
        // bottom. The cap keeps to existing rows: with one row the range is 0 to 0, and with none
        // last is -1, so the loop does not run and hit stays -1.
        const int last = std::min(first + m_list.GetCountPerPage(), m_list.GetItemCount() - 1);
        int hit = -1;
        for (int i = first; i <= last && hit < 0; ++i) {
            RECT rc;
            // PtInRect leaves out the right and bottom edges, so a point on the line between two
            // rows belongs to the lower one alone.
            if (m_list.GetItemRect(i, &rc, LVIR_BOUNDS) && CRect(rc).PtInRect(pt))
                hit = i;
        }
        hitRows.push_back(hit);
        *pResult = 0;
    }
    void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        doubles.push_back(*reinterpret_cast<NMITEMACTIVATE*>(pNMHDR));
        *pResult = 0;
    }
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
        *pResult = CDRF_DODEFAULT;
        // The default answer is already set, so leaving here lets the list draw itself without
        // asking about single rows.
        if (!colourRows)
            return;
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *pResult = CDRF_NOTIFYITEMDRAW;
        } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            // Records which rows reached the item stage, so that a test can check the notification
            // as well as the pixels.
            paintedRows.push_back(cd->nmcd.dwItemSpec);
            cd->clrText = RGB(0, 0, 0);
            cd->clrTextBk = cd->nmcd.dwItemSpec % 2 ? RGB(230, 230, 230) : RGB(255, 255, 255);
        }
    }
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* lv = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        const auto it = told.find(lv->iItem);
        // A row missing from the map counts as state 0, in line with the erase below.
        const UINT before = it == told.end() ? 0u : it->second;
        // The old state must continue what was told last. If row 2 was told as selected and
        // focused, the next notification for it must carry both flags as its old state, and a new
        // state that differs.
        if (lv->uChanged != LVIF_STATE || lv->uOldState != before || lv->uNewState == lv->uOldState)
            ++nUntrue;
        // Rows back at 0 are removed, so a test can compare the whole map with the rows it
        // expects; a row left marked by mistake makes the comparison fail.
        if (lv->uNewState != 0)
            told[lv->iItem] = lv->uNewState;
        else
            told.erase(lv->iItem);
        ++nTold;
        *pResult = 0;
    }
    void OnHeaderClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        headers.push_back(reinterpret_cast<NMHEADER*>(pNMHDR)->iItem);
        headerIds.push_back(pNMHDR->idFrom);
        *pResult = 0;
    }
};

// Gives the tests a shown, modeless dialog whose list has 50 rows of 30 pixels and columns of 60,
// 120 and 80 pixels. The tests repeat these numbers in what they expect.
class ListCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, which could not work
        // without the window.
        ASSERT_TRUE(dlg.Create(kListTemplate));
        // Ties m_list to the control, so it has to come before the first use of the list below.
        dlg.UpdateData(FALSE);
        dlg.ShowWindow(SW_SHOW);
        CListCtrl& l = dlg.m_list;
        l.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        l.InsertColumn(0, "No.", LVCFMT_CENTER, 60);
        l.InsertColumn(1, "File", LVCFMT_LEFT, 120);
        l.InsertColumn(2, "Status", LVCFMT_RIGHT, 80);
        // Carries no picture; its height of 30 sets the height of the rows.
        rows.Create(1, 30, ILC_COLORDDB, 1, 0);
        l.SetImageList(&rows, LVSIL_SMALL);
        for (int i = 0; i < 50; ++i) {
            CString n;
            n.Format("%d", i + 1);
            EXPECT_EQ(l.InsertItem(i, n), i);
            // Odd rows get the Korean name, so row 1 reads "작업.rtl" and row 0 "job.rtl".
            l.SetItemText(i, 1, i % 2 ? "작업.rtl" : "job.rtl");
            l.SetItemText(i, 2, "대기");
        }
    }

    ListDialog dlg;
    CImageList rows;
};

TEST_F(ListCtrlTest, ColumnsKeepTheirFormatsAndTheFirstStartsLeftAligned)
{
    CListCtrl& l = dlg.m_list;
    LVCOLUMN col;
    col.mask = LVCF_FMT | LVCF_WIDTH;
    ASSERT_TRUE(l.GetColumn(0, &col));
    // SetUp asked for a centred column 0, but the first column is inserted left-aligned. The mask
    // singles out the alignment bits from any other format flags.
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    EXPECT_EQ(col.cx, 60);
    // The history tab reads the format back and adds the centred flag.
    col.fmt |= LVCFMT_CENTER;
    // The structure still holds the width just read, so with both mask bits set the same 60 pixels
    // are written back.
    ASSERT_TRUE(l.SetColumn(0, &col));
    ASSERT_TRUE(l.GetColumn(0, &col));
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER);
    ASSERT_TRUE(l.GetColumn(2, &col));
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(l.GetItemText(1, 1), "작업.rtl");
    // A column that does not exist reads as empty text, and a row beyond 0 to 49 refuses to be
    // written.
    EXPECT_EQ(l.GetItemText(1, 7), "");
    EXPECT_FALSE(l.SetItemText(99, 0, "x"));
}

TEST_F(ListCtrlTest, TheSmallImageListSetsTheRowHeight)
{
    CListCtrl& l = dlg.m_list;
    RECT a, b;
    ASSERT_TRUE(l.GetItemRect(0, &a, LVIR_BOUNDS));
    ASSERT_TRUE(l.GetItemRect(1, &b, LVIR_BOUNDS));
    EXPECT_EQ(a.bottom - a.top, 30);
    // The rows join without a gap: one begins where the one before it ends.
    EXPECT_EQ(b.top, a.bottom);
    EXPECT_EQ(a.right - a.left, 60 + 120 + 80);
    CRect cell;
    ASSERT_TRUE(l.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.left, a.left + 60);
    EXPECT_EQ(cell.Width(), 120);
    ASSERT_TRUE(l.GetSubItemRect(0, 0, LVIR_BOUNDS, cell)); // column 0 gives the whole row
    EXPECT_EQ(cell.Width(), 260);
    RECT client;
    l.GetClientRect(&client);
    EXPECT_GT(l.GetCountPerPage(), 0);
    // The page count takes in whole rows only, so that many rows of 30 pixels must fit in the
    // client height.
    EXPECT_LE(l.GetCountPerPage() * 30, client.bottom);
}

TEST_F(ListCtrlTest, ClicksNameTheRowAndColumnUnderThePointer)
{
    CListCtrl& l = dlg.m_list;
    ASSERT_TRUE(platform::test::ClickListItem(dlg, IDC_LIST, 3, 2));
    ASSERT_EQ(dlg.clicks.size(), 1u);
    EXPECT_EQ(dlg.clicks[0].iItem, 3);
    EXPECT_EQ(dlg.clicks[0].iSubItem, 2);
    EXPECT_EQ(dlg.hitRows[0], 3);
    EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 3);

    // Scrolled down, the screens' hit test still finds the row under the pointer.
    l.EnsureVisible(40, FALSE);
    // Row 40 must now lie among the fully visible rows, from top up to but not including top plus
    // the page count. A top above 0 shows that the list did scroll.
    const int top = l.GetTopIndex();
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 40);
    EXPECT_GT(top + l.GetCountPerPage(), 40);
    ASSERT_TRUE(platform::test::ClickListItem(dlg, IDC_LIST, 40, 0));
    EXPECT_EQ(dlg.clicks.back().iItem, 40);
    EXPECT_EQ(dlg.hitRows.back(), 40);

    // Beside the rows: row -1, and the hit test finds nothing.
    l.DeleteAllItems();
    // One row of 30 pixels is left at the top, so a click at y = 140 lands below it.
    l.InsertItem(0, "only");
    ASSERT_TRUE(platform::test::ClickListAt(dlg, IDC_LIST, POINT{20, 140}));
    EXPECT_EQ(dlg.clicks.back().iItem, -1);
    EXPECT_EQ(dlg.hitRows.back(), -1);
}

TEST_F(ListCtrlTest, ADoubleClickIsOneClickAndOneDoubleClick)
{
    ASSERT_TRUE(platform::test::ClickListItem(dlg, IDC_LIST, 2, 1, true));
    // The first press counts as a click and the second as the double click, so a second entry in
    // clicks would be wrong.
    EXPECT_EQ(dlg.clicks.size(), 1u);
    ASSERT_EQ(dlg.doubles.size(), 1u);
    EXPECT_EQ(dlg.doubles[0].iItem, 2);
    EXPECT_EQ(dlg.doubles[0].iSubItem, 1);
}

TEST_F(ListCtrlTest, CustomDrawColoursTheRows)
{
    // Must be set before the grab, which paints the list at once and so runs OnCustomDraw.
    dlg.colourRows = true;
    const QImage shot = platform::test::WidgetOf(dlg.m_list)->grab().toImage();
    RECT r0, r1;
    dlg.m_list.GetItemRect(0, &r0, LVIR_BOUNDS);
    dlg.m_list.GetItemRect(1, &r1, LVIR_BOUNDS);
    // Inside the first cell, beside its centred text.
    const QPoint p0(r0.left + 3, (r0.top + r0.bottom) / 2);
    const QPoint p1(r1.left + 3, (r1.top + r1.bottom) / 2);
    EXPECT_EQ(QColor(shot.pixel(p0)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shot.pixel(p1)), QColor(230, 230, 230));
    // Shows that row 1 came through the item stage and was not coloured by some other means.
    EXPECT_NE(std::find(dlg.paintedRows.begin(), dlg.paintedRows.end(), DWORD_PTR(1)), dlg.paintedRows.end());
}

TEST_F(ListCtrlTest, HeaderClicksComeFromControlZero)
{
    ASSERT_TRUE(platform::test::ClickListHeader(dlg, IDC_LIST, 0));
    ASSERT_TRUE(platform::test::ClickListHeader(dlg, IDC_LIST, 2));
    EXPECT_EQ(dlg.headers, (std::vector<int>{0, 2}));
    // Checks that both notifications carried control id 0, the id under which the message map
    // lists them.
    EXPECT_EQ(dlg.headerIds, (std::vector<UINT_PTR>{0, 0}));
}

TEST_F(ListCtrlTest, SelectionFollowsTheSelectionStyle)
{
    CListCtrl& l = dlg.m_list;
    l.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The mask names the selected flag alone, so the focus stays on row 2 while row 4 joins the
    // selection.
    l.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(l.GetSelectedCount(), 2u);
    EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 2);
    // The search begins after the row given, so 2 finds 4; starting from -1 takes in row 0.
    EXPECT_EQ(l.GetNextItem(2, LVNI_SELECTED), 4);
    EXPECT_EQ(l.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    // With single selection switched on, selecting row 6 must leave neither 2 nor 4 selected.
    l.ModifyStyle(0, LVS_SINGLESEL);
    l.SetItemState(6, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(l.GetSelectedCount(), 1u);
    EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 6);
    // Index -1 addresses all rows; a new state of 0 under the selected mask clears that flag.
    l.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(l.GetSelectedCount(), 0u);
    EXPECT_TRUE(l.DeleteItem(0));
    EXPECT_EQ(l.GetItemCount(), 49);
    // An index past the end appends: after the deletion 49 rows are left, so the new one gets
    // index 49.
    EXPECT_EQ(l.InsertItem(1000, "last"), 49);
}

// The program's SetItemState, a click and the keys that move the selection each tell every row
// whose selected or focused state changed, with its state before and after; deleted rows tell
// nothing.
TEST_F(ListCtrlTest, EveryChangeOfARowsSelectionOrFocusIsTold)
{
    constexpr UINT SF = LVIS_SELECTED | LVIS_FOCUSED;
    using Told = std::map<int, UINT>;
    CListCtrl& l = dlg.m_list;
    l.ModifyStyle(0, LVS_SINGLESEL);
    l.SetItemState(2, SF, SF);
    EXPECT_EQ(dlg.told, (Told{{2, SF}}));
    // The list takes the focus before the keys are pressed, because PressKey names the dialog and
    // not the list.
    l.SetFocus();
    ASSERT_TRUE(platform::test::PressKey(dlg, VK_END));
    // Two changes have to arrive for this: row 2 losing both flags and row 49 gaining them. If the
    // loss were not told, row 2 would still be in the map.
    EXPECT_EQ(dlg.told, (Told{{49, SF}}));
    ASSERT_TRUE(platform::test::ClickListItem(dlg, IDC_LIST, 5, 1));
    EXPECT_EQ(dlg.told, (Told{{5, SF}}));
    ASSERT_TRUE(platform::test::PressKey(dlg, VK_DOWN));
    EXPECT_EQ(dlg.told, (Told{{6, SF}}));
    ASSERT_TRUE(platform::test::PressKey(dlg, VK_HOME));
    EXPECT_EQ(dlg.told, (Told{{0, SF}}));
    // Typing finds a row by its first column, wherever the click was.
    ASSERT_TRUE(platform::test::PressKey(dlg, '9'));
    // The first column holds the index plus 1, so '9' finds row 8.
    EXPECT_EQ(dlg.told, (Told{{8, SF}}));
    // Control with the space bar takes the selection from the row and leaves the focus on it.
    ASSERT_TRUE(platform::test::PressKey(dlg, VK_SPACE, MK_CONTROL));
    EXPECT_EQ(dlg.told, (Told{{8, LVIS_FOCUSED}}));
    EXPECT_EQ(dlg.nUntrue, 0);

    // Selecting the row already selected, or deleting rows, tells nothing.
    l.SetItemState(8, SF, SF);
    // Row 8 had lost its selection, so the call above still told a change. The count is taken
    // after it, and the same call repeated must add nothing.
    const int nTold = dlg.nTold;
    l.SetItemState(8, SF, SF);
    l.DeleteItem(8);
    l.DeleteAllItems();
    // The count is compared and not the map, which still holds row 8 because its deletion is not
    // told.
    EXPECT_EQ(dlg.nTold, nTold);
    EXPECT_EQ(dlg.nUntrue, 0);
}

} // namespace

namespace {

// The index is the language number. Three of the ten entries are filled and the rest are null.
const char* const kNoHeading[10] = {"No.", "번호", "序号"};
const char* const kFileHeading[10] = {"File", "파일", "文件"};
const ListColumn kColumns[] = {
    {kNoHeading, 60, LVCFMT_CENTER},
    {kFileHeading, 120, LVCFMT_RIGHT},
};

// A column that does not exist gives "(none)", which keeps it apart from a column with an empty
// heading.
std::string Heading(CListCtrl& l, int nCol)
{
    char szText[64] = {};
    LVCOLUMN col;
    col.mask = LVCF_TEXT;
    col.pszText = szText;
    col.cchTextMax = sizeof szText;
    return l.GetColumn(nCol, &col) ? szText : "(none)";
}

// Runs outside ListCtrlTest, whose SetUp would already have put three columns into the list.
TEST(ListColumnsTest, OneCallSetsUpTheColumnsAndAgainRenamesThemInTheNewLanguage)
{
    platform::test::App();
    int nLanguage = 0;
    // The address is handed over, so a later change of nLanguage shows at the next SetupColumns
    // without binding again.
    platform::BindCaptionLanguage(&nLanguage);
    ListDialog dlg;
    ASSERT_TRUE(dlg.Create(kListTemplate));
    dlg.UpdateData(FALSE);
    CListCtrl& l = dlg.m_list;
    l.SetupColumns(kColumns);
    EXPECT_EQ(Heading(l, 0), "No.");
    EXPECT_EQ(Heading(l, 1), "File");
    LVCOLUMN col;
    col.mask = LVCF_FMT | LVCF_WIDTH;
    ASSERT_TRUE(l.GetColumn(1, &col));
    EXPECT_EQ(col.cx, 120);
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    ASSERT_TRUE(l.GetColumn(0, &col));
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT) << "as InsertColumn does";

    nLanguage = 1;
    l.SetupColumns(kColumns);
    EXPECT_EQ(Heading(l, 0), "번호");
    EXPECT_EQ(Heading(l, 1), "파일");
    EXPECT_EQ(Heading(l, 2), "(none)") << "no column twice";
    ASSERT_TRUE(l.GetColumn(1, &col));
    EXPECT_EQ(col.cx, 120);
    // Unbinds the local variable before it goes out of scope, so that no pointer to it is left for
    // later tests.
    platform::BindCaptionLanguage(nullptr);
    dlg.DestroyWindow();
}

} // namespace
