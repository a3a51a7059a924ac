// Dialogs from templates: dialog units, focus, data exchange, the dialog keys, the close
// box and the way key and mouse messages pass PreTranslateMessage.

#include "support/ui_fixture.h"
#include "support/ui_scripted_dialog.h"

#include "platform/dialog_units.h"
#include "platform/edit.h"
#include "platform/gdi_objects.h"
#include "platform/message_loop.h"
#include "platform/paint_dc.h"
#include "platform/win_app.h"
#include "platform/virtual_keys.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <QWidget>

using namespace helmo_test;
using platform::test::OnNextModal;

namespace {

// Exercises dialogs built from numbered or inline templates and compares what they do with Windows
// behaviour. Modal tests queue a callback with OnNextModal before DoModal; it runs while the
// dialog is open, copies what it sees into locals captured by reference and ends the dialog, and
// the expectations follow once DoModal returns. Modeless tests call Create, usually ShowWindow,
// and then drive the dialog directly. The parameterised fixtures run one such body over a table of
// cases. Callbacks read their result before any fallback EndDialog, since the fallback would hide
// a dialog that had stayed open.
class DialogTest : public UiTest {};

// Template 208 of the message box: its text area is 40 average characters by 6 1/4 lines.
const DialogTemplate kMessageBoxLike{
    .id = 9101,
    .caption = "Message Box",
    .cx = 160,
    .cy = 80,
    .pointSize = 14,
    .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    .controls = {DEFPUSHBUTTON("OK", IDOK, 21, 58, 50, 14), PUSHBUTTON("Cancel", IDCANCEL, 90, 58, 50, 14),
                 EDITTEXT(1009, 0, 0, 160, 50, ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY)}};
// Registration happens during static initialisation, after kMessageBoxLike, which is defined above
// it in the same file. Number 9101 is therefore known before the first test runs.
const DialogTemplateRegistrar kRegisterMessageBoxLike(kMessageBoxLike);

// Passes null through, so a control that GetDlgItem does not find ends in a failed ASSERT_NE and
// not in a dereferenced null pointer.
QWidget* WidgetOf(CWnd* w)
{
    return w ? platform::test::WidgetOf(*w) : nullptr;
}

TEST_F(DialogTest, DialogUnitsFollowTheSubstituteFontAsWindowsComputesThem)
{
    CDialog dlg(9101);
    ASSERT_TRUE(dlg.Create(9101));
    QWidget* edit = WidgetOf(dlg.GetDlgItem(1009));
    ASSERT_NE(edit, nullptr);
    const QFont font = WidgetOf(&dlg)->font();
    // 14 points at 96 dots per inch is a character height of 19 pixels.
    EXPECT_EQ(QFontInfo(font).pixelSize(), 19);
    // The average width is that of the 52 upper and lower case letters measured as one string,
    // which is how Windows derives the horizontal base unit of a dialog font.
    const double average
        = QFontMetricsF(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
          / 52.0;
    const int line = QFontMetrics(font).height();
    // Four horizontal units make one average character, so the 160 units of the edit are 40
    // characters. Half a pixel per character allows for a base unit rounded to whole pixels, and
    // 1e-9 absorbs floating point noise.
    EXPECT_NEAR(edit->width() / 40.0, average, 0.5 + 1e-9);
    // Eight vertical units make one line, so 50 units are 6.25 lines.
    EXPECT_NEAR(edit->height() / 6.25, line, 1.0);
    // The integer division drops the quarter line: with a line of 20 pixels the edit would be 125
    // high, and 125 / 20 is 6.
    EXPECT_EQ(edit->height() / line, 6); // six whole lines
    // The substitute writes the Korean and Chinese texts.
    const QFontMetrics fm(font);
    for (QChar c : QStringLiteral("메시지상자确定取消中文"))
        EXPECT_TRUE(fm.inFont(c)) << QString(c).toStdString();
    // MapDialogRect uses the same units.
    RECT r{0, 0, 160, 50};
    // The rectangle is converted in place. It starts at 0, 0 with the size of the edit in the
    // template, so its right and bottom must equal the width and height of the edit in pixels.
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r.right, edit->width());
    EXPECT_EQ(r.bottom, edit->height());
}

TEST_F(DialogTest, ADialogCentredOnAnOwnerAtTheScreensEdgeStaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    CDialog owner(9101);
    ASSERT_TRUE(owner.Create(9101));
    owner.ShowWindow(SW_SHOW);
    // The first position pushes the owner past the right and bottom edges, the second past the
    // left and top ones. Plain centring on such an owner could put the child partly off the screen
    // in either direction.
    for (const QPoint& at :
         {QPoint(screen.right() - 20, screen.bottom() - 20), QPoint(screen.left() - 300, screen.top() - 200)}) {
        WidgetOf(&owner)->move(at);
        QRect seen;
        OnNextModal([&](CDialog& d) {
            // Read while the dialog is open. The frame geometry counts the title bar and borders
            // too, so these must also lie on the screen.
            seen = WidgetOf(&d)->frameGeometry();
            d.EndDialog(IDOK);
        });
        CDialog child(9101, &owner);
        EXPECT_EQ(child.DoModal(), IDOK);
        EXPECT_TRUE(screen.contains(seen)) << seen.x() << ", " << seen.y() << " owner at " << at.x() << ", " << at.y();
    }
    owner.DestroyWindow();
}

TEST_F(DialogTest, TemplatesAreFoundByNumberOnlyOnce)
{
    // The copy keeps id 9101, so registering it is refused and the first template, with its own
    // caption, stays in place.
    DialogTemplate other = kMessageBoxLike;
    other.caption = "Another";
    EXPECT_FALSE(RegisterDialogTemplate(other));
    EXPECT_EQ(FindDialogTemplate(9101)->caption, "Message Box");
    CDialog unknown(9199);
    // No template is registered here under 9199, so no dialog opens and DoModal reports -1. That
    // is why no callback is queued for it.
    EXPECT_EQ(unknown.DoModal(), -1);
}

TEST_F(DialogTest, TheFirstTabStopHasTheFocusAndTheCloseOfAModalKeepsItsOwnerUsable)
{
    ScriptedDialog owner;
    ASSERT_TRUE(owner.Create(kScriptedTemplate));
    owner.ShowWindow(SW_SHOW);
    CWnd* focus = nullptr;
    CWnd* okButton = nullptr;
    QPoint centre, ownerCentre;
    OnNextModal([&](CDialog& d) {
        // Focus and geometry exist only while the dialog runs, so they are taken here. The two
        // control pointers are merely compared by address after DoModal and must not be
        // dereferenced there.
        focus = CWnd::GetFocus();
        okButton = d.GetDlgItem(IDOK);
        centre = WidgetOf(&d)->frameGeometry().center();
        ownerCentre = WidgetOf(&owner)->frameGeometry().center();
        d.EndDialog(IDOK);
    });
    ScriptedDialog dlg(kScriptedTemplate, &owner);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(focus, okButton);
    // The length is the sum of the horizontal and vertical distances, which leaves about one pixel
    // of rounding in each direction.
    EXPECT_LE((centre - ownerCentre).manhattanLength(), 2); // centred on its owner
}

// Binds one edit control both to a control member and to a text member, so a single run shows the
// attachment and the transfer in both directions.
class BoundDialog : public CDialog {
public:
    BoundDialog() : CDialog(kScriptedTemplate) {}
    CEdit m_edit;
    CString m_text;

protected:
    // The same function serves both directions: it fills the control from m_text when the dialog
    // opens and reads it back on OK.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_EDIT, m_edit);
        DDX_Text(pDX, IDC_EDIT, m_text);
    }
};

TEST_F(DialogTest, DataExchangeFillsTheControlsAndReadsThemBackOnOk)
{
    // One object serves both runs. The second run starts from the text that the first one left in
    // m_text, so it must show "first" before "둘째" is typed.
    BoundDialog dlg;
    dlg.m_text = "한국어";
    for (const char* typed : {"first", "둘째"}) {
        CString shown;
        bool bound = false;
        OnNextModal([&](CDialog& d) {
            d.GetDlgItemText(IDC_EDIT, shown);
            bound = d.GetDlgItem(IDC_EDIT) == &dlg.m_edit;
            // Writing through the member works only if m_edit is attached to the window of this
            // run. The click on OK then makes the exchange read the text back.
            dlg.m_edit.SetWindowText(typed);
            platform::test::Click(d, IDOK);
        });
        // OK overwrites m_text, so the text that the dialog should have shown at its start is kept
        // first.
        const CString before = dlg.m_text;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, before);
        EXPECT_TRUE(bound); // bound again at every run
        EXPECT_EQ(dlg.m_text, typed);
        // The member outlives the window. Its handle must be null again after the run, so that the
        // next run can attach it to a new control.
        EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);
    }
}

struct KeyCase {
    const char* name;
    UINT vk;
    // Makes the dialog's own preTranslate take Enter and Escape before they act.
    bool swallow;
    UINT focus;     // control with the focus
    INT_PTR result; // -1: still open afterwards
    // How often the OK handler, the Cancel handler and the action button are expected to run.
    int ok, cancel, act;
};

// Lets the test framework print the name of a failing case instead of the bytes of the structure.
std::ostream& operator<<(std::ostream& os, const KeyCase& c)
{
    return os << c.name;
}

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, EnterAndEscapeReachTheDialogOnlyWhenNotSwallowed)
{
    const KeyCase& k = GetParam();
    ScriptedDialog dlg;
    int acts = 0;
    dlg.onAct = [&](ScriptedDialog&) { ++acts; };
    // A true result takes the message. Only key downs of Enter and Escape are taken, so other
    // messages go on as usual.
    dlg.preTranslate = [&](ScriptedDialog&, MSG* m) {
        return k.swallow && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE);
    };
    bool ending = false;
    OnNextModal([&](CDialog& d) {
        // The dialog opens with the focus on OK, so each case moves it to its own control before
        // the key is pressed.
        d.GetDlgItem(k.focus)->SetFocus();
        platform::test::PressKey(d, k.vk);
        // Taken before the fallback below, which would itself count as a request to end. A dialog
        // that stayed open is then closed with -1, which is what DoModal returns and what the
        // table expects.
        ending = platform::test::EndRequested(d);
        if (!ending)
            d.EndDialog(-1);
    });
    EXPECT_EQ(dlg.DoModal(), k.result);
    EXPECT_EQ(ending, k.result != -1);
    EXPECT_EQ(dlg.nOk, k.ok);
    EXPECT_EQ(dlg.nCancel, k.cancel);
    EXPECT_EQ(acts, k.act);
}

// Enter on the edit presses the default button and ends with IDOK, but Enter on the focused action
// button presses that button: act is 1, ok is 0 and the dialog stays open. Swallowed keys leave
// all three counts at 0, even with the focus on OK.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys,
                         ::testing::Values(KeyCase{"EnterOnEdit", VK_RETURN, false, IDC_EDIT, IDOK, 1, 0, 0},
                                           KeyCase{"EscapeOnEdit", VK_ESCAPE, false, IDC_EDIT, IDCANCEL, 0, 1, 0},
                                           KeyCase{"EnterOnFocusedButton", VK_RETURN, false, IDC_ACT, -1, 0, 0, 1},
                                           KeyCase{"EnterSwallowed", VK_RETURN, true, IDC_EDIT, -1, 0, 0, 0},
                                           KeyCase{"EnterSwallowedOnOk", VK_RETURN, true, IDOK, -1, 0, 0, 0},
                                           KeyCase{"EscapeSwallowed", VK_ESCAPE, true, IDC_ACT, -1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    UINT nTemplate;
    bool disableCancel;
    UINT how; // 0 close box, VK_ESCAPE
    // Whether the first request alone ends the dialog. DoModal gives IDCANCEL in either case,
    // because a refused request is repeated.
    bool ends;
};

std::ostream& operator<<(std::ostream& os, const CloseCase& c)
{
    return os << c.name;
}

class DialogClose : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DialogClose, TheCloseBoxAndEscapeGiveCancelUnlessItIsDisabled)
{
    const CloseCase& c = GetParam();
    ScriptedDialog dlg(c.nTemplate);
    bool openAfter = false;
    OnNextModal([&](CDialog& d) {
        // Only cases whose template has a Cancel button set disableCancel, so the lookup is not
        // dereferenced for the template without one.
        if (c.disableCancel)
            d.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
        if (c.how == 0)
            platform::test::CloseBox(d);
        else
            platform::test::PressKey(d, c.how);
        // With Cancel disabled the request must have no effect, so the dialog is still open here.
        // The button is then enabled and the close box used again, also in the Escape case.
        openAfter = !platform::test::EndRequested(d);
        if (openAfter) {
            // Enabled again, the same request closes it.
            d.GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
            platform::test::CloseBox(d);
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(openAfter, !c.ends);
    // One call covers both paths. Where Cancel was disabled, the refused request must not have
    // reached the handler, and only the second request counts.
    EXPECT_EQ(dlg.nCancel, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogClose,
                         ::testing::Values(CloseCase{"CloseBox", kScriptedTemplate, false, 0, true},
                                           CloseCase{"CloseBoxCancelDisabled", kScriptedTemplate, true, 0, false},
                                           CloseCase{"EscapeCancelDisabled", kScriptedTemplate, true, VK_ESCAPE, false},
                                           CloseCase{"CloseBoxWithoutCancelButton", kScriptedNoCancelTemplate, false, 0,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a Cancel button, Escape ends only a dialog that does not swallow it, and the close
// box only one whose frame has it: the window manager offers one on every window.
struct NoCancelCase {
    const char* name;
    UINT how; // 0 close box, VK_ESCAPE
    // Adds WS_SYSMENU to the frame, which is what gives the dialog a close box of its own.
    bool bSysMenu;
    bool bSwallow;
    INT_PTR result; // -1: still open
};

std::ostream& operator<<(std::ostream& os, const NoCancelCase& c)
{
    return os << c.name;
}

class DialogWithoutCancel : public DialogTest, public ::testing::WithParamInterface<NoCancelCase> {};

TEST_P(DialogWithoutCancel, EscapeAndTheCloseBoxGiveCancelOnlyWhereTheDialogOffersThem)
{
    const NoCancelCase& c = GetParam();
    // The template is handed over directly and has no number, so each case can vary its style and
    // its swallowing without registering anything.
    CDialog dlg(DialogTemplate{
        .caption = "No Cancel",
        .cx = 160,
        .cy = 80,
        .style = kConsoleFrame | (c.bSysMenu ? WS_SYSMENU : 0),
        .swallowEnterEscape = c.bSwallow,
        .controls = {DEFPUSHBUTTON("OK", IDOK, 10, 50, 50, 14), EDITTEXT(IDC_EDIT, 10, 10, 140, 14)},
    });
    INT_PTR answer = 0;
    OnNextModal([&](CDialog& d) {
        d.GetDlgItem(IDC_EDIT)->SetFocus();
        if (c.how == 0)
            platform::test::CloseBox(d);
        else
            platform::test::PressKey(d, c.how);
        // EndResult is -1 as long as no end was requested. The answer is kept here because an open
        // dialog is then ended with IDOK, which makes the result of DoModal useless for the check.
        answer = platform::test::EndResult(d);
        if (answer == -1)
            d.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(answer, c.result);
}

// Swallowing concerns the keys alone: the close box still gives IDCANCEL with bSwallow set,
// provided the frame has WS_SYSMENU. Without that style the same request leaves the dialog open.
INSTANTIATE_TEST_SUITE_P(Cases, DialogWithoutCancel,
                         ::testing::Values(NoCancelCase{"EscapeSwallowed", VK_ESCAPE, true, true, -1},
                                           NoCancelCase{"EscapeNotSwallowed", VK_ESCAPE, false, false, IDCANCEL},
                                           NoCancelCase{"CloseBoxOfItsFrame", 0, true, true, IDCANCEL},
                                           NoCancelCase{"NoCloseBoxInItsFrame", 0, false, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page that swallows keys leaves Escape to the dialog it lies in, whose Cancel takes it.
const DialogTemplateRegistrar kRegisterSwallowingPage({
    .id = 9102,
    .cx = 120,
    .cy = 60,
    .style = WS_CHILD | WS_VISIBLE,
    .swallowEnterEscape = true,
    .controls = {EDITTEXT(IDC_EDIT, 10, 10, 80, 14)},
});

TEST_F(DialogTest, EscapeInASwallowingPageIsTheCancelOfTheDialogAroundIt)
{
    ScriptedDialog dlg;
    CDialog page(9102u);
    // Starts as true so that the test fails if the callback never gets as far as reading the real
    // value.
    bool bEndedByEnter = true;
    OnNextModal([&](CDialog& d) {
        // The page needs the window of the surrounding dialog as its parent, and that window
        // exists only once the modal run has begun.
        ASSERT_TRUE(page.Create(9102, &d));
        page.GetDlgItem(IDC_EDIT)->SetFocus();
        // Enter comes first because it must leave the dialog open. Escape from the same control
        // then has to end it, which shows that the page treats the two keys differently.
        platform::test::PressKey(page, VK_RETURN);
        bEndedByEnter = platform::test::EndRequested(d);
        platform::test::PressKey(page, VK_ESCAPE);
        // If Escape did not get through, this ends the run with -1, so the test fails on the
        // result and does not hang.
        if (!platform::test::EndRequested(d))
            d.EndDialog(-1);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(bEndedByEnter);
    EXPECT_EQ(dlg.nCancel, 1);
}

struct SeenKey {
    const char* name;
    UINT vk;
    // Number of key downs sent for one press; above 1 the key is held.
    int repeats;
    // Modifier keys held during the press, as MK_ flags.
    WPARAM mk;
};

std::ostream& operator<<(std::ostream& os, const SeenKey& c)
{
    return os << c.name;
}

class DialogKeyMessages : public DialogTest, public ::testing::WithParamInterface<SeenKey> {};

TEST_P(DialogKeyMessages, KeyDownsCarryWindowsCodesForTheFocusedControl)
{
    const SeenKey& k = GetParam();
    ScriptedDialog dlg;
    ASSERT_TRUE(dlg.Create(kScriptedTemplate));
    dlg.ShowWindow(SW_SHOW);
    CWnd* edit = dlg.GetDlgItem(IDC_EDIT);
    edit->SetFocus();
    // Creating, showing and focusing may already have left messages in the list. Clearing it after
    // SetFocus leaves only those of the key press to be counted.
    dlg.seen.clear();
    platform::test::PressKey(dlg, k.vk, k.mk, k.repeats);
    std::vector<MSG> downs;
    int ups = 0;
    for (const MSG& m : dlg.seen) {
        // The key is pressed on the dialog, yet its messages must be addressed to the control with
        // the focus.
        EXPECT_EQ(m.hwnd, edit->m_hWnd);
        if (m.message == WM_KEYDOWN)
            downs.push_back(m);
        else if (m.message == WM_KEYUP)
            ++ups;
    }
    // Must stop the test on a mismatch, since the loop below indexes downs by the expected count.
    ASSERT_EQ(static_cast<int>(downs.size()), k.repeats);
    EXPECT_EQ(ups, 1);
    for (int i = 0; i < k.repeats; ++i) {
        EXPECT_EQ(downs[i].wParam, k.vk);
        // Bit 30 tells whether the key was already down. For HeldBackspace, with four key downs,
        // it has to read 0, 1, 1, 1.
        EXPECT_EQ((downs[i].lParam >> 30) & 1, i > 0 ? 1 : 0) << "previous-state bit of a repeat";
        // The low word is the repeat count. Each repeat arrives as a message of its own, so it
        // stays 1 and is not summed up.
        EXPECT_EQ(downs[i].lParam & 0xFFFF, 1);
    }
}

// The digit and the point appear from the main keys and from the number pad, because Windows gives
// them different codes. The shifted letter keeps the code 'Q', with Shift passed only as a flag.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeyMessages,
                         ::testing::Values(SeenKey{"Digit", '5', 1, 0}, SeenKey{"NumpadDigit", VK_NUMPAD5, 1, 0},
                                           SeenKey{"NumpadPoint", VK_DECIMAL, 1, 0},
                                           SeenKey{"FullStop", VK_OEM_PERIOD, 1, 0},
                                           SeenKey{"ShiftedLetter", 'Q', 1, MK_SHIFT},
                                           SeenKey{"HeldBackspace", VK_BACK, 4, 0}, SeenKey{"Down", VK_DOWN, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ButtonPressesPassPreTranslateWithTheirKeyFlagsBeforeTheButton)
{
    ScriptedDialog dlg;
    ASSERT_TRUE(dlg.Create(kScriptedTemplate));
    dlg.ShowWindow(SW_SHOW);
    int acts = 0;
    dlg.onAct = [&](ScriptedDialog&) { ++acts; };
    POINT posAtDown{};
    dlg.preTranslate = [&](ScriptedDialog&, MSG* m) {
        if (m->message != WM_LBUTTONDOWN)
            return FALSE;
        // The position packs two signed 16-bit screen coordinates. The casts to short keep
        // negative values, which occur on a monitor to the left of or above the primary one. It is
        // read during the button down because a later message would replace it.
        const DWORD pos = GetMessagePos();
        posAtDown = POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        return m->wParam == (MK_LBUTTON | MK_CONTROL) ? TRUE : FALSE; // the Ctrl-click is taken
    };
    CWnd* act = dlg.GetDlgItem(IDC_ACT);

    dlg.seen.clear();
    platform::test::Click(dlg, IDC_ACT, MK_CONTROL);
    // The down was taken before the button saw it, so the release that follows does not make a
    // click.
    EXPECT_EQ(acts, 0);
    // Exactly the down and the up are expected, and both are indexed below, so another count must
    // stop the test.
    ASSERT_EQ(dlg.seen.size(), 2u);
    EXPECT_EQ(dlg.seen[0].hwnd, act->m_hWnd);
    EXPECT_EQ(dlg.seen[1].message, static_cast<UINT>(WM_LBUTTONUP));
    // At the release the left button is no longer held, so MK_LBUTTON is gone and only the Ctrl
    // flag remains.
    EXPECT_EQ(dlg.seen[1].wParam, MK_CONTROL);
    RECT rc;
    act->GetWindowRect(&rc);
    EXPECT_TRUE(CRect(rc).PtInRect(posAtDown));
    // The screen position and the client coordinates in lParam must describe the same point, so
    // the first is converted to the button's client area and compared with the second.
    POINT client = posAtDown;
    act->ScreenToClient(&client);
    EXPECT_EQ(GET_X_LPARAM(dlg.seen[0].lParam), client.x);
    EXPECT_EQ(GET_Y_LPARAM(dlg.seen[0].lParam), client.y);

    // Without Ctrl, wParam is MK_LBUTTON alone, the filter lets the down through and the button
    // acts once.
    platform::test::Click(dlg, IDC_ACT);
    EXPECT_EQ(acts, 1);
}

TEST_F(DialogTest, APageSeesItsKeysBeforeTheDialogAroundIt)
{
    ScriptedDialog outer;
    ASSERT_TRUE(outer.Create(kScriptedTemplate));
    outer.ShowWindow(SW_SHOW);
    ScriptedDialog page(kScriptedPageTemplate);
    ASSERT_TRUE(page.Create(kScriptedPageTemplate, &outer));
    EXPECT_FALSE(page.IsWindowVisible()); // a page shows when its owner says so
    page.SetWindowPos(nullptr, 5, 36, 100, 50, SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_EQ(page.GetParent(), &outer);
    std::vector<const char*> order;
    page.preTranslate = [&](ScriptedDialog&, MSG* m) {
        if (m->message == WM_KEYDOWN)
            order.push_back("page");
        // The page takes Enter and nothing else. Enter therefore adds only "page" to the order,
        // while 'A' adds "page" and then "outer".
        return m->message == WM_KEYDOWN && m->wParam == VK_RETURN;
    };
    outer.preTranslate = [&](ScriptedDialog&, MSG* m) {
        if (m->message == WM_KEYDOWN)
            order.push_back("outer");
        return FALSE;
    };
    page.GetDlgItem(IDC_EDIT)->SetFocus();
    platform::test::PressKey(page, VK_RETURN);
    platform::test::PressKey(page, 'A');
    EXPECT_EQ(order, (std::vector<const char*>{"page", "page", "outer"}));
    // Enter was taken by the page, so it may not press the default button of either dialog.
    EXPECT_EQ(page.nOk + outer.nOk, 0);
}

TEST_F(DialogTest, EndDialogHidesAModelessDialog)
{
    ScriptedDialog dlg;
    ASSERT_TRUE(dlg.Create(kScriptedTemplate));
    dlg.ShowWindow(SW_SHOW);
    platform::test::Click(dlg, IDOK);
    EXPECT_EQ(dlg.nOk, 1);
    // Ending a modeless dialog only hides it. The handle stays valid, and destroying the window is
    // left to whoever created it.
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
}

TEST_F(DialogTest, ControlsWithoutMembersComeAsObjectsOfTheirClass)
{
    ScriptedDialog dlg;
    ASSERT_TRUE(dlg.Create(kScriptedTemplate));
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(IDC_EDIT));
    ASSERT_NE(dynamic_cast<CEdit*>(edit), nullptr);
    edit->SetWindowText("12345");
    // 0 to -1 selects the whole text, so "678" replaces all five digits. The caret then stands
    // behind the three new characters, with start and end both 3.
    edit->SetSel(0, -1);
    edit->ReplaceSel("678");
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "678");
    // A number that no control has gives null, so callers can test for a control.
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(IDC_EDIT)->GetDlgCtrlID(), static_cast<int>(IDC_EDIT));
}

} // namespace

namespace {

// The main dialog's shape: its own WindowProc sees WM_DEVICECHANGE first, and OnPaint draws.
class PaintingDialog : public CDialog {
public:
    PaintingDialog() : CDialog(kScriptedTemplate) {}
    HICON m_hIcon = nullptr;
    int deviceChanges = 0;
    int paints = 0;
    LRESULT mapped = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts before the base class dispatches the message and then lets it go on. Of the two
        // test messages, 0x8000 reaches the limit and 0x0007 does not, which makes the count 1.
        if (message == WM_DEVICECHANGE && wParam >= 0x8000)
            ++deviceChanges;
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    const MessageMap* GetMessageMap() const override
    {
        // The map is built once, at the first call, from the base entries plus one. The qualified
        // call reaches the base version and avoids recursion, and the static storage keeps the
        // returned pointer valid.
        static const MessageMap map = CDialog::GetMessageMap()->With({
            ON_MESSAGE<&PaintingDialog::OnTest>(WM_TEST_MESSAGE),
        });
        return &map;
    }
    void OnPaint() override
    {
        ++paints;
        CPaintDC dc(this);
        dc.DrawIcon(0, 0, m_hIcon);
    }

private:
    // Stores and returns wParam, so the sender can tell from the result that the map entry was
    // reached.
    LRESULT OnTest(WPARAM w, LPARAM) { return mapped = static_cast<LRESULT>(w); }
};

TEST_F(DialogTest, AWindowProcOverrideSeesMessagesBeforeTheMapAndOnPaintDraws)
{
    PaintingDialog dlg;
    ASSERT_TRUE(dlg.Create(kScriptedTemplate));
    // The icon belongs to the test: it is loaded before the dialog is painted and destroyed after
    // the picture has been taken.
    dlg.m_hIcon = AfxGetApp()->LoadIcon(219);
    ASSERT_NE(dlg.m_hIcon, nullptr);
    dlg.SendMessage(WM_DEVICECHANGE, 0x8000, 0);
    dlg.SendMessage(WM_DEVICECHANGE, 0x0007, 0);
    EXPECT_EQ(dlg.deviceChanges, 1);
    EXPECT_EQ(dlg.SendMessage(WM_TEST_MESSAGE, 9), 9);
    // Grabbing renders the widget into an image, which runs OnPaint although the dialog is never
    // shown.
    const QImage shot = WidgetOf(&dlg)->grab().toImage();
    EXPECT_GT(dlg.paints, 0);
    const QColor centre = shot.pixelColor(6, 7); // the green lamp
    // The margin of 40 keeps a grey or white pixel, whose green and red are about equal, from
    // passing as the lamp.
    EXPECT_GT(centre.green(), centre.red() + 40);
    DestroyIcon(dlg.m_hIcon);
}

// A click queued behind the one that ends a modal dialog, on a button that the dialog's caller
// enables once DoModal returns: the window system hands it to the window that was under the
// pointer when it was made (the owner, or the dialog that still covered the button).
void ClickAt(QWindow* aimedAt, CWnd& parent, UINT nID)
{
    QWidget* button = WidgetOf(parent.GetDlgItem(nID));
    // The point is fixed on the screen and then mapped into the target window, so the same click
    // can be aimed at the owner or at a dialog lying over the button.
    const QPointF global = button->mapToGlobal(QPointF(button->rect().center()));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A release event lists the buttons still held afterwards, so its button state is empty
        // while the press carries the left button.
        QMouseEvent event(type, aimedAt->mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Sent to the window and not to the button's widget, as real input arrives. The event is
        // handled before sendEvent returns, so it may live on the stack.
        QCoreApplication::sendEvent(aimedAt, &event);
    }
}

struct QueuedClickCase {
    const char* name;
    bool bAimedAtTheDialog; // the dialog covered the button when the click was made
    bool bAnotherBoxFirst;  // the caller opens a box of its own before it returns
    // Clicks the owner's button is expected to count.
    int nClicks;
};

class QueuedClick : public DialogTest, public ::testing::WithParamInterface<QueuedClickCase> {};

TEST_P(QueuedClick, AClickQueuedBehindTheEndOfAModalReachesWhatItsCallerEnables)
{
    const QueuedClickCase& k = GetParam();
    ScriptedDialog owner;
    ASSERT_TRUE(owner.Create(kScriptedTemplate));
    owner.ShowWindow(SW_SHOW);
    // The button is disabled while the box is open, so the click is made at a moment when it could
    // not act.
    owner.GetDlgItem(IDC_ACT)->EnableWindow(FALSE);
    int nClicks = 0;
    owner.onAct = [&](ScriptedDialog&) { ++nClicks; };
    OnNextModal([&](CDialog& d) {
        // The timer fires from the loop of the dialog, after this callback has returned. The
        // dialog's widget is its context, so it cannot fire once that widget is gone.
        QTimer::singleShot(0, WidgetOf(&d), [&] {
            QWindow* aimedAt = (k.bAimedAtTheDialog ? WidgetOf(&d) : WidgetOf(&owner))->windowHandle();
            // The end has to come before the click: the case under test is input that arrives when
            // the dialog is already ending but its loop has not yet returned.
            d.EndDialog(IDOK);
            ClickAt(aimedAt, owner, IDC_ACT);
        });
    });
    CDialog box(9101, &owner);
    ASSERT_EQ(box.DoModal(), IDOK);
    owner.GetDlgItem(IDC_ACT)->EnableWindow(TRUE);
    if (k.bAnotherBoxFirst) {
        // The second box stays open for 50 ms, so the owner is blocked again when the pending
        // click is due and must not receive it.
        OnNextModal([&](CDialog& d) { QTimer::singleShot(50, WidgetOf(&d), [&d] { d.EndDialog(IDOK); }); });
        CDialog second(9101, &owner);
        EXPECT_EQ(second.DoModal(), IDOK);
    }
    // Returns as soon as a click is counted. The case that expects none waits out the whole limit,
    // which gives a late click the chance to show itself.
    platform::WaitUntil([&] { return nClicks > 0; }, 300);
    EXPECT_EQ(nClicks, k.nClicks);
    owner.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Dialog, QueuedClick,
                         ::testing::Values(QueuedClickCase{"ForTheOwner", false, false, 1},
                                           QueuedClickCase{"ForTheDialogOverTheButton", true, false, 1},
                                           QueuedClickCase{"BlockedByTheNextBox", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box that a handler opens after its modal dialog was ended, or that was open over the
// dialog when it ended, is still inside that dialog's loop: the operator's keys and clicks for
// it reach it, and once it is answered the owner takes clicks again.
struct BoxInsideCase {
    const char* name;
    bool bEndFirst; // the dialog ends before the box opens, else while the box is open
    bool bClick;    // OK clicked, else Enter pressed
};

std::ostream& operator<<(std::ostream& os, const BoxInsideCase& c)
{
    return os << c.name;
}

class BoxInsideAnEndedLoop : public DialogTest, public ::testing::WithParamInterface<BoxInsideCase> {};

TEST_P(BoxInsideAnEndedLoop, TheBoxTakesTheInputOfItsWindowAndTheOwnerTheNextClick)
{
    const BoxInsideCase& k = GetParam();
    ScriptedDialog owner;
    ASSERT_TRUE(owner.Create(kScriptedTemplate));
    owner.ShowWindow(SW_SHOW);
    int nClicks = 0;
    owner.onAct = [&](ScriptedDialog&) { ++nClicks; };
    CDialog dlg(9101, &owner);
    bool bBoxAnswered = false;
    INT_PTR boxResult = 0;
    OnNextModal([&](CDialog& d) {
        // Opening the inner box from a timer places its DoModal inside the running loop of the
        // outer dialog.
        QTimer::singleShot(0, WidgetOf(&d), [&] {
            if (k.bEndFirst)
                d.EndDialog(IDOK);
            // Queued only now, because a callback goes to the next modal that opens and the outer
            // dialog has already used its own.
            OnNextModal([&](CDialog& box) {
                if (!k.bEndFirst)
                    d.EndDialog(IDOK);
                QWindow* window = WidgetOf(&box)->windowHandle();
                if (k.bClick) {
                    ClickAt(window, box, IDOK);
                } else {
                    // Enter goes to the window of the box as a press and a release, and has to
                    // find the default button OK from there.
                    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
                        QCoreApplication::sendEvent(window, &key);
                    }
                }
                // Recorded before the fallback, which ends an unanswered box with -1 so that a
                // failure cannot leave both loops waiting.
                bBoxAnswered = platform::test::EndRequested(box);
                if (!bBoxAnswered)
                    box.EndDialog(-1);
            });
            CDialog box(9101, &owner);
            boxResult = box.DoModal();
        });
    });
    // The inner DoModal runs in a handler of this loop, so this call returns only after the box
    // has been answered, even when the outer dialog was ended first.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bBoxAnswered);
    EXPECT_EQ(boxResult, IDOK);
    // Both loops are over, so the owner must be enabled again. A count of exactly 1 also shows
    // that no earlier click was delivered late.
    ClickAt(WidgetOf(&owner)->windowHandle(), owner, IDC_ACT);
    platform::WaitUntil([&] { return nClicks > 0; }, 300);
    EXPECT_EQ(nClicks, 1);
    owner.DestroyWindow();
}

// The four cases combine both orders of ending with both ways of answering, since keys and clicks
// each have to reach the box in either order.
INSTANTIATE_TEST_SUITE_P(Dialog, BoxInsideAnEndedLoop,
                         ::testing::Values(BoxInsideCase{"EnterAfterTheEnd", true, false},
                                           BoxInsideCase{"ClickAfterTheEnd", true, true},
                                           BoxInsideCase{"EnterOverTheEnd", false, false},
                                           BoxInsideCase{"ClickOverTheEnd", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
