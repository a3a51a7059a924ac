// Windows that open over the main dialog: on the screen with their way out, and every way
// out closes them.

#include "console_journey.h"

#include "platform/list_ctrl.h"
#include "platform/virtual_keys.h"
#include "screens/head/head_info_dlg.h"
#include "screens/head/head_info_text.h"
#include "screens/jobs/print_tab.h"
#include "screens/machine/control_tab.h"

#include <QFontMetrics>
#include <QWidget>

namespace pt = platform::test;

class WindowsJourney : public ConsoleJourney {};

TEST_P(WindowsJourney, TheImageViewOpensOnTheScreenAndItsCloseBoxEscapeAndEnterCloseIt)
{
    // Level 3 is entered first because the tab index belongs to the strip of that level. The view
    // is a member of the print tab, so every pass reopens the same object and a way that leaves it
    // open would spoil the next pass.
    Run([&](CHelmoDlg& d) {
        ASSERT_TRUE(EnterLevel(3));
        ASSERT_TRUE(ChooseTab(7));
        CImageViewDlg& view = d.m_tabPrint.m_dlgImageView;
        // Taken from the main dialog before the view opens; each pass then checks that the view's
        // whole frame leaves this rectangle free.
        const QRect exitButton = ShownRect(d, IDC_EXIT_BUTTON);
        const struct {
            const char* pszWay;
            std::function<void()> close;
        } ways[] = {
            {"close box", [&] { CloseBox(view); }},
            {"Escape", [&] { PressKeyOnScreen(view, VK_ESCAPE); }},
            {"Enter", [&] { PressKeyOnScreen(view, VK_RETURN); }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.pszWay);
            ASSERT_TRUE(Press(IDC_PRINT_IMAGE_VIEW));
            EXPECT_TRUE(ExpectOnScreen(view, 0));
            EXPECT_FALSE(FrameOnScreen(view).intersects(exitButton)) << "the Image View covers Exit";
            // Comparing pointers is enough here: way refers to an element of ways, so only the
            // first entry holds this very pointer. One picture is taken, not three.
            if (way.pszWay == ways[0].pszWay)
                Screenshot("open");
            way.close();
            EXPECT_TRUE(WaitUntil([&] { return !view.IsWindowVisible(); })) << "still open";
            // A hidden window is not the whole proof; the main dialog must also be the active
            // modal again, or the next press would go to the wrong place.
            EXPECT_EQ(pt::ActiveModal(), &d);
        }
    });
}

TEST_P(WindowsJourney, HeadInformationLiesOnTheScreenWithItsWaysOut)
{
    Run([&](CHelmoDlg&) {
        ASSERT_TRUE(EnterLevel(3));
        ASSERT_TRUE(ChooseTab(6));
        // IDCANCEL stands for the Cancel button and 0 for the close box. The failure text below
        // relies on 0 being false.
        for (const UINT nWayOut : {UINT(IDCANCEL), UINT(0)}) {
            // Set inside the answer and checked after the press. It starts false, so an answer
            // that never ran fails the check too.
            bool bClosed = false;
            AnswerNext([&](CDialog& dlg) {
                // OK comes on once the eight records are read and listed.
                EXPECT_TRUE(WaitUntil([&] { return dlg.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }));
                auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_HEAD_INFO_LIST));
                const QFontMetrics metrics(Widget(dlg, IDC_HEAD_INFO_LIST)->font());
                for (int nColumn = 0; nColumn < kHeadInfoColumns; ++nColumn)
                    for (int nRow = 0; nRow < list->GetItemCount(); ++nRow) {
                        const CString strCell = list->GetItemText(nRow, nColumn);
                        LVCOLUMN column{};
                        column.mask = LVCF_WIDTH;
                        list->GetColumn(nColumn, &column);
                        // Strictly less: a text exactly as wide as its column already counts as
                        // cut.
                        EXPECT_LT(metrics.horizontalAdvance(QString::fromUtf8(strCell.GetString())), column.cx)
                            << "\"" << strCell.GetString() << "\" is cut in column " << nColumn;
                    }
                EXPECT_TRUE(ExpectOnScreen(dlg, IDCANCEL));
                EXPECT_TRUE(ExpectOnScreen(dlg, 0));
                for (const pt::CutCaption& cut : pt::CutCaptions(dlg))
                    ADD_FAILURE() << pt::Describe(cut);
                if (nWayOut == IDCANCEL) {
                    Screenshot("open");
                    PressIn(dlg, IDCANCEL);
                } else {
                    CloseBox(dlg);
                }
                // Whether the way out worked is noted before the fallback. If it did not, the
                // dialog is ended by hand, so that the press that opened it can return and the
                // failure is reported instead of a hang.
                bClosed = pt::EndRequested(dlg);
                if (!bClosed)
                    dlg.EndDialog(IDCANCEL);
            });
            ASSERT_TRUE(Press(IDC_CONTROL_HEAD_INFORMATION));
            EXPECT_TRUE(bClosed) << (nWayOut ? "Cancel" : "the close box") << " did not close Head Information";
        }
    });
}

CONSOLE_JOURNEYS(WindowsJourney);
