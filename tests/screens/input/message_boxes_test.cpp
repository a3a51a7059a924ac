// The message boxes: a notice and a question in the small box, the file question in the
// large one, and what the opener's settings show.

#include "input_test.h"

#include "platform/virtual_keys.h"
#include "screens/input/message_dlg.h"
#include "screens/input/message_large_box.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

using namespace inputtest;
using platform::test::Click;
using platform::test::OnNextModal;

namespace {

constexpr UINT IDC_TEXT = 1009;

class MessageBoxesTest : public InputTest {};

// Wrapping, scroll bars and alignment can be read only from the Qt widget. The result is null if
// the control is not a text edit.
QTextEdit* TextArea(CWnd& box)
{
    return qobject_cast<QTextEdit*>(platform::test::WidgetOf(*box.GetDlgItem(IDC_TEXT)));
}

// One way to answer a box. The answer is a function because clicks, keys and the close box are
// sent by different calls.
struct BoxCase {
    const char* name;
    bool bLarge;
    // Selects the captions and whether the second button is enabled. The same Escape gives IDOK
    // for a notice and IDCANCEL for a question.
    bool bQuestion;
    std::function<void(CDialog&)> answer;
    INT_PTR result;
};

TEST_F(MessageBoxesTest, NoticesAndQuestionsShowTheOpenersTextAndEndByTheirButtons)
{
    const BoxCase kCases[] = {
        {"NoticeByOk", false, false, [](CDialog& d) { Click(d, IDOK); }, IDOK},
        {"NoticeByEnter", false, false, [](CDialog& d) { platform::test::PressKey(d, VK_RETURN); }, IDOK},
        // A notice is a box with only OK: Escape and the close box answer it as OK.
        {"NoticeByEscape", false, false, [](CDialog& d) { platform::test::PressKey(d, VK_ESCAPE); }, IDOK},
        {"NoticeByCloseBox", false, false, [](CDialog& d) { platform::test::CloseBox(d); }, IDOK},
        {"QuestionByCloseBox", false, true, [](CDialog& d) { platform::test::CloseBox(d); }, IDCANCEL},
        {"QuestionByNo", false, true, [](CDialog& d) { Click(d, IDCANCEL); }, IDCANCEL},
        {"QuestionByEscape", false, true, [](CDialog& d) { platform::test::PressKey(d, VK_ESCAPE); }, IDCANCEL},
        {"FileQuestionByYes", true, true, [](CDialog& d) { Click(d, IDOK); }, IDOK},
        {"FileQuestionByNo", true, true, [](CDialog& d) { Click(d, IDCANCEL); }, IDCANCEL},
    };
    for (const BoxCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The leading blank lines and the spaces at the line ends are part of the text and must
        // come back unchanged.
        const CString strText = c.bLarge
                                    ? "\r\n\r\n - Load File Path : D:\\PX-7362\\CONFIG \r\n - Load File Name : a.tbl "
                                    : "\r\n\r\nSave OK";
        // The handler copies the state out while the box is open, because its controls can be read
        // only until DoModal returns.
        CString text, title, ok, cancel;
        bool bOkEnabled = false, bCancelEnabled = false, bOkFocused = false;
        OnNextModal([&](CDialog& box) {
            text = TextOf(box, IDC_TEXT);
            title = CaptionOf(box);
            ok = TextOf(box, IDOK);
            cancel = TextOf(box, IDCANCEL);
            bOkEnabled = IsEnabled(box, IDOK);
            bCancelEnabled = IsEnabled(box, IDCANCEL);
            bOkFocused = HasFocus(box, IDOK);
            EXPECT_TRUE(IsShown(box, IDCANCEL)); // greyed, never hidden
            c.answer(box);
            // A box that missed its answer is ended with -1, which matches no expected result, so
            // the case fails and the run goes on.
            if (!platform::test::EndRequested(box))
                box.EndDialog(-1);
        });
        CMessageDlg small;
        CMessageLargeBox large;
        // The large box derives from the small one, so one reference serves both and the opener
        // sets the same members for either. DoModal still opens the dialog of the actual object.
        CMessageDlg& box = c.bLarge ? large : small;
        box.m_strMessage = strText;
        // The captions come from the opener and are set before DoModal, since the box has no texts
        // of its own for them.
        box.m_strOkCaption = c.bQuestion ? g_strYes[g_nLanguage] : g_strOk[g_nLanguage];
        box.m_strCancelCaption = c.bQuestion ? g_strNo[g_nLanguage] : g_strCancel[g_nLanguage];
        // With 0 the second button stays visible but greyed, which is what makes the box a notice.
        box.m_bEnableCancel = c.bQuestion ? 1 : 0;
        EXPECT_EQ(box.DoModal(), c.result);
        // The unsigned suffix is needed: the choice is made at run time, and a plain int in these
        // braces would be a narrowing conversion that does not compile.
        EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{c.bLarge ? 242u : 208u});
        EXPECT_EQ(text, strText);
        EXPECT_EQ(title, "Message Box");
        EXPECT_EQ(ok, c.bQuestion ? "Yes" : "OK");
        EXPECT_EQ(cancel, c.bQuestion ? "No" : "Cancel");
        EXPECT_TRUE(bOkEnabled);
        EXPECT_EQ(bCancelEnabled, c.bQuestion);
        // OK holds the focus from the start, also in a question, so Enter right after opening
        // means consent.
        EXPECT_TRUE(bOkFocused);
    }
}

TEST_F(MessageBoxesTest, TheTextAreaHoldsWholeLinesWithoutWrappingOrScrollBars)
{
    for (const bool bLarge : {false, true}) {
        SCOPED_TRACE(bLarge ? "large" : "small");
        int nLines = 0;
        // The flags start false, so those expected to be true fail if the handler stops early.
        bool bNoWrap = false, bNoBars = false, bCentred = false, bReadOnly = false;
        OnNextModal([&](CDialog& box) {
            QTextEdit* area = TextArea(box);
            ASSERT_NE(area, nullptr);
            // The division drops a partly visible line, so it counts the lines that fit in full.
            // The height comes from the font in use and not from a fixed number of pixels.
            nLines = area->height() / QFontMetrics(area->font()).height();
            bNoWrap = area->lineWrapMode() == QTextEdit::NoWrap;
            bNoBars = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                      && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
            // The message starts with two line breaks, which make two empty blocks. The third
            // block is the one that holds "Save OK" and whose alignment is visible.
            bCentred = (area->document()->firstBlock().next().next().blockFormat().alignment() & Qt::AlignHCenter) != 0;
            bReadOnly = area->isReadOnly();
            Click(box, IDOK);
        });
        CMessageDlg small;
        CMessageLargeBox large;
        CMessageDlg& box = bLarge ? large : small;
        box.m_strMessage = "\r\n\r\nSave OK";
        box.DoModal();
        EXPECT_EQ(nLines, bLarge ? 10 : 6);
        EXPECT_TRUE(bNoWrap);
        EXPECT_TRUE(bNoBars);
        // The small box centres its text, while the large one, used for paths and file names,
        // leaves it at the side.
        EXPECT_EQ(bCentred, !bLarge);
        EXPECT_TRUE(bReadOnly);
    }
}

TEST_F(MessageBoxesTest, UnsetCaptionsGiveBlankButtonsAndTheTitleFollowsTheLanguage)
{
    for (const int nLanguage : {0, 1, 2}) {
        // The language is set before the box is created and opened, so the title can follow it.
        g_nLanguage = nLanguage;
        CString title, ok, cancel;
        OnNextModal([&](CDialog& box) {
            title = CaptionOf(box);
            ok = TextOf(box, IDOK);
            cancel = TextOf(box, IDCANCEL);
            Click(box, IDCANCEL);
        });
        // No member is set here. The buttons are then blank, but the second one can still be
        // clicked and ends the box with IDCANCEL.
        CMessageLargeBox box;
        EXPECT_EQ(box.DoModal(), IDCANCEL);
        EXPECT_EQ(title, g_strMessageBox[nLanguage]);
        EXPECT_EQ(ok, "");
        EXPECT_EQ(cancel, "");
    }
}

} // namespace
