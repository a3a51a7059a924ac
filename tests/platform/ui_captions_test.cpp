// Captions bound to text tables: shown at the bound language when a dialog opens and again,
// in a dialog and its pages, at ApplyCaptions; the inch variant while the units are imperial.
// The template flag that swallows Enter and Escape, and message map entries for a row of ids.

#include "support/ui_fixture.h"

#include "platform/captions.h"
#include "platform/dialog.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "support/dialog_text.h"

#include <vector>

using namespace helmo_test;

namespace {

constexpr UINT kCaptionedTemplate = 9601;
constexpr UINT kCaptionedPageTemplate = 9602;
constexpr UINT kSwallowingTemplate = 9603;
constexpr UINT kRowTemplate = 9604;
constexpr UINT IDC_BOUND = 1001;
constexpr UINT IDC_LENGTH = 1002;
constexpr UINT IDC_ROW = 1003;
constexpr UINT IDC_KEPT = 1004;
constexpr UINT IDC_FIRST = 1101;

// The index is the language number: 0 English, 1 Korean, 2 Chinese. The seven slots without a text
// are null pointers.
const char* const kTitle[10] = {"Title", "제목", "标题"};
const char* const kBound[10] = {"Start", "시작", "开始"};
const char* const kLengthMm[10] = {"Length [mm]", "길이 [mm]", "长度 [mm]"};
const char* const kLengthInch[10] = {"Length [inch]", "길이 [inch]", "长度 [inch]"};
const char* const kRow[10] = {"Row", "행", "行"};

// Registered by a constructor at namespace scope, so the template is there before a test asks for
// it. The three controls cover the three kinds of caption: bound to one table, bound with a second
// table for inches, and kept the same in every language.
const DialogTemplateRegistrar kRegisterCaptioned({
    .id = kCaptionedTemplate,
    .captionText = kTitle,
    .cx = 200,
    .cy = 120,
    .controls = {
        PUSHBUTTON(kBound, IDC_BOUND, 10, 10, 60, 14),
        LTEXT(kLengthMm, IDC_LENGTH, 10, 30, 100, 10).Inch(kLengthInch),
        LTEXT("mm", IDC_KEPT, 120, 30, 20, 10).Kept(),
    },
});

// A page whose label is bound by the page's caption table.
const DialogTemplateRegistrar kRegisterCaptionedPage({
    .id = kCaptionedPageTemplate,
    .cx = 100,
    .cy = 40,
    .style = WS_CHILD | WS_VISIBLE,
    .controls = {LTEXT("Row", IDC_ROW, 5, 5, 60, 10)},
    .captions = {{IDC_ROW, kRow}},
});

// Lends the platform pointers to its own language and unit numbers. A test switches by assigning
// to the members; a window that is already open shows the change only after ApplyCaptions.
class CaptionsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        platform::BindCaptionLanguage(&nLanguage);
        platform::BindCaptionUnits(&nUnits);
    }
    void TearDown() override
    {
        // The pointers lead into this fixture object, so they are taken back before it is
        // destroyed. The order mirrors SetUp.
        platform::BindCaptionLanguage(nullptr);
        platform::BindCaptionUnits(nullptr);
        UiTest::TearDown();
    }
    static CString Title(CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }

    int nLanguage = 0;
    int nUnits = 0;
};

TEST_F(CaptionsTest, TheTemplateTextIsTheEnglishSlot)
{
    const DialogTemplate* t = FindDialogTemplate(kCaptionedTemplate);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, "Title");
    // Controls keep the order of the template: 0 is the bound button, 2 the kept "mm".
    EXPECT_EQ(t->controls[0].text, "Start");
    EXPECT_EQ(t->controls[0].caption.kind, CaptionKind::Bound);
    EXPECT_EQ(t->controls[2].caption.kind, CaptionKind::Kept);
}

TEST_F(CaptionsTest, BoundCaptionsFollowTheLanguageAndTheUnitsInTheDialogAndItsPages)
{
    // Set before Create, because the captions are chosen when the dialog opens.
    nLanguage = 1;
    CDialog dlg(kCaptionedTemplate);
    ASSERT_TRUE(dlg.Create(kCaptionedTemplate));
    CDialog page(kCaptionedPageTemplate);
    // The dialog is the page's parent, which is how ApplyCaptions on the dialog reaches the page.
    ASSERT_TRUE(page.Create(kCaptionedPageTemplate, &dlg));
    EXPECT_EQ(Title(dlg), "제목");
    EXPECT_EQ(Text(dlg, IDC_BOUND), "시작");
    EXPECT_EQ(Text(dlg, IDC_LENGTH), "길이 [mm]");
    EXPECT_EQ(Text(dlg, IDC_KEPT), "mm");
    EXPECT_EQ(Text(page, IDC_ROW), "행");

    // Texts set by code stay until the next switch.
    dlg.SetDlgItemText(IDC_BOUND, "set by code");
    nLanguage = 2;
    nUnits = 1;
    // This also replaces the text set by code, since the button is bound to a table.
    dlg.ApplyCaptions();
    EXPECT_EQ(Title(dlg), "标题");
    EXPECT_EQ(Text(dlg, IDC_BOUND), "开始");
    // Both switches meet here: units 1 picks the inch table and language 2 its third slot.
    EXPECT_EQ(Text(dlg, IDC_LENGTH), "长度 [inch]");
    EXPECT_EQ(Text(dlg, IDC_KEPT), "mm");
    EXPECT_EQ(Text(page, IDC_ROW), "行") << "the pages inside the dialog follow it";
    page.DestroyWindow();
    dlg.DestroyWindow();
}

// OK is the default button, so without the flag Enter would be expected to press it.
const DialogTemplateRegistrar kRegisterSwallowing({
    .id = kSwallowingTemplate,
    .caption = "Keys",
    .captionText = kKeptCaption,
    .cx = 160,
    .cy = 80,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = {DEFPUSHBUTTON("OK", IDOK, 10, 50, 50, 14).Kept(),
                 PUSHBUTTON("Cancel", IDCANCEL, 70, 50, 50, 14).Kept(), EDITTEXT(IDC_BOUND, 10, 10, 140, 14)},
});

TEST_F(CaptionsTest, TheTemplateFlagKeepsEnterFromEndingTheDialogAndEscapeForAnEnabledCancel)
{
    CDialog dlg(kSwallowingTemplate);
    // Both flags start as true, so the test fails if the hook below never runs.
    bool bEndedByEnter = true;
    bool bEndedWhileGreyed = true;
    // The hook has to be in place before DoModal, which returns only once the dialog has ended.
    platform::test::OnNextModal([&](CDialog& d) {
        d.GetDlgItem(IDC_BOUND)->SetFocus();
        platform::test::PressKey(d, VK_RETURN);
        bEndedByEnter = platform::test::EndRequested(d);
        // With Cancel greyed, Escape has no button to stand for and the dialog stays. Once Cancel
        // is enabled again the same key ends it, and DoModal returns IDCANCEL.
        d.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
        platform::test::PressKey(d, VK_ESCAPE);
        bEndedWhileGreyed = platform::test::EndRequested(d);
        d.GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
        platform::test::PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(bEndedByEnter);
    EXPECT_FALSE(bEndedWhileGreyed);
}

// Sends the clicks of a whole row of buttons to one handler and notes the ids in the order they
// arrive.
class RowDialog : public CDialog {
public:
    RowDialog() : CDialog(kRowTemplate) {}
    std::vector<UINT> clicked;

protected:
    const MessageMap* GetMessageMap() const override
    {
        // Built once, on the first call, as the base class's map plus the range entry. Being
        // static, it outlives the returned pointer's use. Both ends of the range belong to it:
        // 1101 to 1108.
        static const MessageMap map = CDialog::GetMessageMap()->With({
            ON_CONTROL_RANGE<&RowDialog::OnHead>(BN_CLICKED, IDC_FIRST, IDC_FIRST + 7),
        });
        return &map;
    }
    void OnHead(UINT nID) { clicked.push_back(nID); }
};

// Makes nine buttons with ids 1101 to 1109, one more than the range entry covers, so that the test
// has a neighbour just outside it. The last starts at 5 + 20 * 8 = 165 and ends at 183, within the
// template's width of 200.
std::vector<DialogControl> RowButtons()
{
    std::vector<DialogControl> controls;
    for (UINT k = 0; k < 9; ++k)
        controls.push_back(PUSHBUTTON("H", IDC_FIRST + k, static_cast<short>(5 + 20 * k), 5, 18, 14).Kept());
    return controls;
}

const DialogTemplateRegistrar kRegisterRow({
    .id = kRowTemplate,
    .caption = "Heads",
    .captionText = kKeptCaption,
    .cx = 200,
    .cy = 40,
    .style = kConsoleFrame | WS_VISIBLE,
    .controls = RowButtons(),
});

TEST_F(CaptionsTest, ARangeEntryTakesEveryButtonOfItsRowWithItsId)
{
    RowDialog dlg;
    ASSERT_TRUE(dlg.Create(kRowTemplate));
    // Both ends of the range, one id inside it and the first id past it. The last click must leave
    // no trace in the list.
    for (UINT nID : {IDC_FIRST, IDC_FIRST + 3, IDC_FIRST + 7, IDC_FIRST + 8})
        platform::test::Click(dlg, nID);
    EXPECT_EQ(dlg.clicked, (std::vector<UINT>{IDC_FIRST, IDC_FIRST + 3, IDC_FIRST + 7}));
    dlg.DestroyWindow();
}

} // namespace
