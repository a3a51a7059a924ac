// The selection pop-ups: every choice button of every member yields its index, where the
// family's layout puts it; Cancel and the close box give -1; Enter and Escape do nothing.

#include "input_test.h"

#include "screens/input/select_dlgs.h"

#include <functional>
#include <memory>
#include <vector>

using namespace inputtest;
using platform::test::Click;
using platform::test::OnNextModal;

namespace {

// Runs every selection dialog through DoModal and compares its layout, texts and result with a
// table of expected values. Family() gives one Member per dialog, and its make function builds
// that dialog from a list of button texts. Each test queues a callback with OnNextModal before
// DoModal; the callback inspects the open dialog and closes it, and m_nSelect is read afterwards.
// Expected places are kept in dialog units and converted through the open dialog itself.
class SelectDlgsTest : public InputTest {};

using Texts = std::vector<CString>;
using Maker = std::function<std::unique_ptr<CSelectDlg>(const Texts&)>;

// Builds the member and fills its named choice members in order.
template <class T, auto... pMembers>
std::unique_ptr<CSelectDlg> Make(const Texts& texts)
{
    auto dlg = std::make_unique<T>();
    // The comma fold below runs left to right, so texts[0] goes to the first member listed,
    // texts[1] to the second. at() throws when there are fewer texts than members; extra texts
    // would be ignored.
    std::size_t i = 0;
    ((dlg.get()->*pMembers = texts.at(i++)), ...);
    return dlg;
}

struct Point {
    short x;
    short y;
};

// One row of the expected table; the size of choices is also the number of buttons the dialog must
// have.
struct Member {
    const char* name;
    UINT nTemplate;
    Maker make;
    std::vector<Point> choices; // 1003 upward, in dialog units
    Point cancel;
    // Kept per dialog because CSelect5Dlg has a Cancel button 61 units wide where the others have
    // 60.
    short cancelCx;
};

// Rows are 22 units apart and buttons 17 high, which leaves a gap of 5.
const std::vector<Point> kColumnOf5 = {{15, 10}, {15, 32}, {15, 54}, {15, 76}, {15, 98}};
// Numbered row by row: index 0 is left, 1 is right of it, 2 starts the next row.
const std::vector<Point> kTwoColumns
    = {{15, 10}, {105, 10}, {15, 32}, {105, 32}, {15, 54}, {105, 54}, {15, 76}, {105, 76}};
// Numbered column by column, unlike kTwoColumns: indexes 0 to 2 run down the first column and 3
// starts the second. The third row is at 54 in the first column and at 53 in the others.
const std::vector<Point> kFourColumns = {{7, 9},   {7, 31},   {7, 54},   {97, 9},  {97, 31},  {97, 53},
                                         {187, 9}, {187, 31}, {187, 53}, {277, 9}, {277, 31}, {277, 53}};

// n must not exceed v.size(), or the end iterator passes the vector's end. First(kTwoColumns, 6)
// keeps three full rows, First(kFourColumns, 9) three full columns.
std::vector<Point> First(const std::vector<Point>& v, std::size_t n)
{
    return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n)};
}

// The order of the member pointers in each row fixes which text belongs to which index. The order
// of the rows matters too: the cancel test picks language and way of closing by position.
std::vector<Member> Family()
{
    using S2 = CSelect2Dlg;
    using S3 = CSelect3Dlg;
    using S4 = CSelect4Dlg;
    using S5 = CSelect5Dlg;
    using S6 = CSelect6Dlg;
    using S8 = CSelect8Dlg;
    using S9 = CSelect9Dlg;
    using S12 = CSelect12Dlg;
    // clang-format off
    return {
        {"CSelect2Dlg", 459, Make<S2, &S2::m_strButton1, &S2::m_strButton2>, First(kColumnOf5, 2), {25, 63}, 60},
        {"CSelect3Dlg", 458, Make<S3, &S3::m_strButton1, &S3::m_strButton2, &S3::m_strButton3>, First(kColumnOf5, 3),
         {25, 82}, 60},
        {"CSelect4Dlg", 460, Make<S4, &S4::m_strButton1, &S4::m_strButton2, &S4::m_strButton3, &S4::m_strButton4>,
         First(kColumnOf5, 4), {25, 105}, 60},
        {"CSelect5Dlg", 473,
         Make<S5, &S5::m_strButton1, &S5::m_strButton2, &S5::m_strButton3, &S5::m_strButton4, &S5::m_strButton5>,
         kColumnOf5, {24, 127}, 61},
        {"CSelect6Dlg", 515,
         Make<S6, &S6::m_strButton1, &S6::m_strButton2, &S6::m_strButton3, &S6::m_strButton4, &S6::m_strButton5,
              &S6::m_strButton6>,
         First(kTwoColumns, 6), {71, 85}, 60},
        {"CSelect8Dlg", 463,
         Make<S8, &S8::m_strButton1, &S8::m_strButton2, &S8::m_strButton3, &S8::m_strButton4, &S8::m_strButton5,
              &S8::m_strButton6, &S8::m_strButton7, &S8::m_strButton8>,
         kTwoColumns, {69, 105}, 60},
        {"CSelect9Dlg", 517,
         Make<S9, &S9::m_strButton1, &S9::m_strButton2, &S9::m_strButton3, &S9::m_strButton4, &S9::m_strButton5,
              &S9::m_strButton6, &S9::m_strButton7, &S9::m_strButton8, &S9::m_strButton9>,
         First(kFourColumns, 9), {107, 81}, 60},
        {"CSelect12Dlg", 518,
         Make<S12, &S12::m_strButton1, &S12::m_strButton2, &S12::m_strButton3, &S12::m_strButton4, &S12::m_strButton5,
              &S12::m_strButton6, &S12::m_strButton7, &S12::m_strButton8, &S12::m_strButton9, &S12::m_strButton10,
              &S12::m_strButton11, &S12::m_strButton12>,
         kFourColumns, {152, 81}, 60},
    };
    // clang-format on
}

// Every button is 17 units high, so {25, 63} with width 60 becomes 25, 63, 85, 80 before mapping.
// MapDialogRect scales by the dialog's font, so the dialog must be open.
RECT PixelsOf(CDialog& dlg, Point at, short cx)
{
    RECT r{at.x, at.y, at.x + cx, at.y + 17};
    dlg.MapDialogRect(&r);
    return r;
}

// Goes from screen to client coordinates, the space PixelsOf answers in. The control must exist,
// as its pointer is used unchecked.
RECT PlaceOf(CDialog& dlg, UINT nID)
{
    RECT r;
    dlg.GetDlgItem(static_cast<int>(nID))->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(SelectDlgsTest, EachChoiceButtonYieldsItsIndexWhereTheLayoutPutsIt)
{
    for (const Member& m : Family()) {
        SCOPED_TRACE(m.name);
        const std::size_t n = m.choices.size();
        // One modal run per button, each with a new dialog. Text i is empty and the others are
        // distinct: for i = 1 of three they are "choice 0", "" and "choice 2".
        for (std::size_t i = 0; i < n; ++i) {
            Texts texts;
            for (std::size_t k = 0; k < n; ++k)
                texts.push_back(k == i ? CString() : CString("choice ") + CString(std::to_string(k)));
            auto dlg = m.make(texts);
            dlg->m_strTitle = "Title";
            OnNextModal([&](CDialog& d) {
                // The layout does not depend on i, so one run per member is enough to check it.
                if (i == 0) {
                    EXPECT_EQ(CaptionOf(d), "Title");
                    EXPECT_TRUE(HasFocus(d, IDCANCEL));
                    EXPECT_TRUE(SameRect(PlaceOf(d, IDCANCEL), PixelsOf(d, m.cancel, m.cancelCx)));
                    for (std::size_t k = 0; k < n; ++k) {
                        const UINT nID = 1003 + static_cast<UINT>(k);
                        EXPECT_TRUE(SameRect(PlaceOf(d, nID), PixelsOf(d, m.choices[k], 80))) << nID;
                        if (k != i) {
                            EXPECT_EQ(TextOf(d, nID), texts[k]) << nID;
                        }
                    }
                    // One ID past the last choice must be unused: 1005 for CSelect2Dlg.
                    EXPECT_EQ(d.GetDlgItem(1003 + static_cast<int>(n)), nullptr);
                }
                // An empty text leaves the button visible, enabled and choosable.
                const UINT nChosen = 1003 + static_cast<UINT>(i);
                EXPECT_EQ(TextOf(d, nChosen), "");
                EXPECT_TRUE(IsShown(d, nChosen));
                EXPECT_TRUE(IsEnabled(d, nChosen));
                Click(d, nChosen);
            });
            // The result is IDOK whichever button was clicked; only m_nSelect tells them apart, so
            // a click on 1005 gives 2.
            EXPECT_EQ(dlg->DoModal(), IDOK) << i;
            EXPECT_EQ(dlg->m_nSelect, static_cast<int>(i));
            EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{m.nTemplate});
        }
    }
}

TEST_F(SelectDlgsTest, CancelEscapeAndTheCloseBoxGiveMinusOneWhileEnterDoesNothing)
{
    const char* const kCancel[] = {"Cancel", "취 소", "取 消"};
    // Selects both language and way of closing. With eight members, runs 0, 3 and 6 click Cancel,
    // 1, 4 and 7 use the close box, 2 and 5 press Escape.
    int nRun = 0;
    for (const Member& m : Family()) {
        SCOPED_TRACE(m.name);
        g_nLanguage = nRun % 3;
        auto dlg = m.make(Texts(m.choices.size(), CString("x")));
        // These starting values fail the checks below if the callback never runs.
        bool bOpenAfterEnter = false;
        CString cancel, caption = "unset";
        OnNextModal([&](CDialog& d) {
            cancel = TextOf(d, IDCANCEL);
            caption = CaptionOf(d);
            // With a choice focused, an Enter that pressed the focused button would end the dialog
            // and be noticed.
            d.GetDlgItem(1003)->SetFocus();
            platform::test::PressKey(d, VK_RETURN);
            bOpenAfterEnter = !platform::test::EndRequested(d);
            switch (nRun % 3) {
            case 0: Click(d, IDCANCEL); break;
            case 1: platform::test::CloseBox(d); break;
            default: platform::test::PressKey(d, VK_ESCAPE); break;
            }
        });
        // A stale index, so that the -1 expected below has to come from this run.
        dlg->m_nSelect = 4;
        EXPECT_EQ(dlg->DoModal(), IDCANCEL);
        EXPECT_EQ(dlg->m_nSelect, -1);
        EXPECT_TRUE(bOpenAfterEnter);
        EXPECT_EQ(cancel, kCancel[nRun % 3]);
        EXPECT_EQ(caption, ""); // no title set
        ++nRun;
    }
}

} // namespace
