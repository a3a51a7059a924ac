// The system menu: what GetSystemMenu gives, the ways the operator opens it and the
// WM_SYSCOMMAND that a chosen item sends.

#include "support/ui_fixture.h"
#include "support/ui_scripted_dialog.h"

#include "platform/menu.h"
#include "platform/string_table.h"
#include "platform/virtual_keys.h"

#include <memory>
#include <ostream>
#include <vector>

using namespace helmo_test;

namespace {

constexpr UINT kNoSysMenuTemplate = 9701;
// Windows uses the low four bits of a WM_SYSCOMMAND id itself, so an added item takes a multiple
// of 16 below 0xF000.
constexpr UINT IDM_TEST_COMMAND = 0x0020;

// The style is replaced outright, not added to, which leaves a captioned pop-up without
// WS_SYSMENU.
DialogTemplate NoSysMenuPopup()
{
    DialogTemplate t = ScriptedPopup(kNoSysMenuTemplate, true);
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    return t;
}
// Registration happens during static initialization, so the template can be found by its number
// before the first test runs.
const DialogTemplateRegistrar kRegisterNoSysMenu(NoSysMenuPopup());

// Each command is recorded and then handed to the base class, so SC_CLOSE still has its normal
// effect while a test can see what arrived and when.
class SysCommandDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;
    std::vector<UINT> commands;

protected:
    void OnSysCommand(UINT nID, LPARAM lParam) override
    {
        commands.push_back(nID);
        ScriptedDialog::OnSysCommand(nID, lParam);
    }
};

class SystemMenuTest : public UiTest {
protected:
    void TearDown() override
    {
        // A test that failed half way may leave its menu open; the result is ignored because
        // having none open is the usual case.
        platform::test::ClosePopupMenu();
        UiTest::TearDown();
    }
    // A shown pop-up with the test's command appended to its system menu.
    std::unique_ptr<SysCommandDialog> Open(UINT nIDTemplate = kScriptedTemplate)
    {
        auto dlg = std::make_unique<SysCommandDialog>(nIDTemplate);
        // EXPECT is needed here: ASSERT returns without a value, which a function returning a
        // pointer cannot do.
        EXPECT_TRUE(dlg->Create(nIDTemplate));
        // A window without WS_SYSMENU gives null and is shown as it is. Otherwise the menu ends up
        // with three items: Close, the separator and the test command.
        if (CMenu* pMenu = dlg->GetSystemMenu(FALSE)) {
            pMenu->AppendMenu(MF_SEPARATOR);
            pMenu->AppendMenu(MF_STRING, IDM_TEST_COMMAND, "&Test ...");
        }
        dlg->ShowWindow(SW_SHOW);
        return dlg;
    }
    // MapDialogRect turns dialog units into pixels for a rectangle, so the point goes in as an
    // empty one and its top left corner is read back.
    static POINT Pixels(CDialog& dlg, int x, int y)
    {
        RECT r{x, y, x, y};
        dlg.MapDialogRect(&r);
        return POINT{r.left, r.top};
    }
};

TEST_F(SystemMenuTest, OnlyATopLevelWindowWithWsSysmenuHasOne)
{
    auto dlg = Open();
    CMenu* pMenu = dlg->GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu, dlg->GetSystemMenu(FALSE)) << "the window keeps one menu";
    ASSERT_EQ(pMenu->GetMenuItemCount(), 3);
    EXPECT_EQ(pMenu->GetMenuItemID(0), SC_CLOSE);
    EXPECT_EQ(pMenu->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(pMenu->GetMenuItemID(2), IDM_TEST_COMMAND);

    // Reverting gives the default menu back.
    EXPECT_EQ(dlg->GetSystemMenu(TRUE), nullptr);
    // Reverting drops the separator and the test command, so the next request finds Close alone.
    EXPECT_EQ(dlg->GetSystemMenu(FALSE)->GetMenuItemCount(), 1);

    auto noMenu = Open(kNoSysMenuTemplate);
    EXPECT_EQ(noMenu->GetSystemMenu(FALSE), nullptr);
    ScriptedDialog page(kScriptedPageTemplate, dlg.get());
    ASSERT_TRUE(page.Create(kScriptedPageTemplate, dlg.get()));
    // A child page and a control have no system menu of their own, even though the dialog that
    // holds them does.
    EXPECT_EQ(page.GetSystemMenu(FALSE), nullptr);
    EXPECT_EQ(dlg->GetDlgItem(IDOK)->GetSystemMenu(FALSE), nullptr);
}

TEST_F(SystemMenuTest, AppendMenuTakesStringsAndSeparatorsOnly)
{
    CMenu menu;
    EXPECT_FALSE(menu.AppendMenu(MF_STRING, 0x30, nullptr));
    EXPECT_FALSE(menu.AppendMenu(0x0010 /* MF_POPUP */, 0x30, "Sub"));
    // The two refused calls must have added nothing: this separator takes position 0 and the item
    // after it position 1.
    EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 0x30, "&Item"));
    CString text;
    // The length counts the ampersand of the mnemonic, so "&Item" gives 5.
    EXPECT_EQ(menu.GetMenuString(0x30, text, MF_BYCOMMAND), 5);
    EXPECT_EQ(text, "&Item");
    EXPECT_EQ(menu.GetMenuString(0, text, MF_BYPOSITION), 0);
    EXPECT_EQ(menu.GetMenuItemID(0), 0u);
    // Two items fill positions 0 and 1, so 2 is past the end and gives all bits set; a separator
    // gives 0 instead.
    EXPECT_EQ(menu.GetMenuItemID(2), 0xFFFFFFFFu);
    EXPECT_EQ(menu.GetMenuState(0x31, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST_F(SystemMenuTest, LoadStringReadsTheRegisteredTextAndTheFirstOneKeepsItsNumber)
{
    static constexpr StringResource kFirst[] = {{9801, "&First"}, {9802, ""}};
    static constexpr StringResource kAgain[] = {{9801, "Second"}};
    RegisterStringTable(kFirst);
    RegisterStringTable(kAgain);
    CString text = "kept";
    // A number that was not registered fails and leaves the string's earlier contents alone.
    EXPECT_FALSE(text.LoadString(9803));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(text.LoadString(9801));
    EXPECT_EQ(text, "&First");
    EXPECT_TRUE(text.LoadString(9802));
    EXPECT_TRUE(text.IsEmpty());
}

// One row of the table below: the window to open, what the operator does to it, and whether a menu
// should appear.
struct WayIn {
    const char* name;
    UINT nIDTemplate;
    enum { AltSpace, RightClickBackground, RightClickControl, RightClickPageBackground } how;
    bool bOpens;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const WayIn& way, std::ostream* os)
{
    *os << way.name;
}

class SystemMenuWayTest : public SystemMenuTest, public ::testing::WithParamInterface<WayIn> {};

TEST_P(SystemMenuWayTest, OpensOnTheBackgroundAndByKeyAndSendsTheChosenCommand)
{
    const WayIn& way = GetParam();
    auto dlg = Open(way.nIDTemplate);
    // The page is built for each row but gets a window in the page row alone. Declared after dlg,
    // it is destroyed before its parent.
    ScriptedDialog page(kScriptedPageTemplate, dlg.get());
    switch (way.how) {
    // The key press must be accepted even by the window without WS_SYSMENU; whether a menu opened
    // is checked after the switch.
    case WayIn::AltSpace: ASSERT_TRUE(platform::test::PressAltKey(*dlg, VK_SPACE)); break;
    case WayIn::RightClickBackground: platform::test::RightClickAt(*dlg, Pixels(*dlg, 2, 2)); break;
    case WayIn::RightClickControl:
        platform::test::RightClickAt(*dlg, Pixels(*dlg, 120, 67)); // the Act button
        break;
    case WayIn::RightClickPageBackground:
        ASSERT_TRUE(page.Create(kScriptedPageTemplate, dlg.get()));
        page.ShowWindow(SW_SHOW);
        // The click is still addressed to the dialog, at a point meant to fall on the page's own
        // background.
        platform::test::RightClickAt(*dlg, Pixels(*dlg, 60, 20));
        break;
    }
    // With no menu open there is nothing to close and nothing to choose, so both helpers must
    // return false.
    if (!way.bOpens) {
        EXPECT_FALSE(platform::test::ClosePopupMenu()) << way.name;
        EXPECT_FALSE(platform::test::ChoosePopupMenuItem(IDM_TEST_COMMAND));
        return;
    }
    ASSERT_TRUE(platform::test::ChoosePopupMenuItem(IDM_TEST_COMMAND)) << way.name;
    EXPECT_FALSE(platform::test::ClosePopupMenu()) << "the menu closes when an item is chosen";
    // This has to be checked before the pump, because the command reaches OnSysCommand only when
    // the message loop runs.
    EXPECT_TRUE(dlg->commands.empty()) << "the command is posted";
    platform::test::Pump(20);
    EXPECT_EQ(dlg->commands, std::vector<UINT>{IDM_TEST_COMMAND});
}

// Three rows expect no menu: the click on a control, and both ways in on the window without
// WS_SYSMENU.
INSTANTIATE_TEST_SUITE_P(
    Ways, SystemMenuWayTest,
    ::testing::Values(WayIn{"Alt+Space", kScriptedTemplate, WayIn::AltSpace, true},
                      WayIn{"background", kScriptedTemplate, WayIn::RightClickBackground, true},
                      WayIn{"control", kScriptedTemplate, WayIn::RightClickControl, false},
                      WayIn{"page background", kScriptedTemplate, WayIn::RightClickPageBackground, true},
                      WayIn{"Alt+Space without WS_SYSMENU", kNoSysMenuTemplate, WayIn::AltSpace, false},
                      WayIn{"background without WS_SYSMENU", kNoSysMenuTemplate, WayIn::RightClickBackground, false}));

TEST_F(SystemMenuTest, TheDefaultCloseItemClosesAsTheCloseBox)
{
    auto dlg = Open();
    ASSERT_TRUE(platform::test::PressAltKey(*dlg, VK_SPACE));
    ASSERT_TRUE(platform::test::ChoosePopupMenuItem(SC_CLOSE));
    platform::test::Pump(20);
    EXPECT_EQ(dlg->commands, std::vector<UINT>{SC_CLOSE});
    // One cancel shows that SC_CLOSE went on through the base class and closed the dialog just
    // once.
    EXPECT_EQ(dlg->nCancel, 1);
}

} // namespace
