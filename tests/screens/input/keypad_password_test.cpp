// The access-code pad: at most eight digits, masked, from its buttons and both digit blocks.

#include "input_test.h"

#include "platform/virtual_keys.h"
#include "screens/input/keypad_password_dlg.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <vector>

using namespace inputtest;
using platform::test::Click;
using platform::test::HasTimer;
using platform::test::OnNextModal;

namespace {

constexpr UINT IDC_ENTRY = 1043;

class KeyPadPasswordTest : public InputTest {};

// The echo mode, the masked text and the cursor belong to the Qt widget, so the tests reach
// through the window to it. The cast gives null if the control is of another kind, which the
// caller checks.
QLineEdit* Field(CWnd& pad)
{
    return qobject_cast<QLineEdit*>(platform::test::WidgetOf(*pad.GetDlgItem(IDC_ENTRY)));
}

// A button click (nID), or a key-down nRepeat times with mk held (vk).
struct Press {
    // Nonzero selects the button click. The modifiers and the repeat count then play no part.
    UINT nID;
    UINT vk;
    WPARAM mk;
    int nRepeat;
    const char* digits; // held afterwards
};

// clang-format off
Press B(UINT nID, const char* digits) { return {nID, 0, 0, 1, digits}; }
// The defaults describe a plain single press. Modifiers come before the count, so a held key must
// pass 0 for them first.
Press K(UINT vk, const char* digits, WPARAM mk = 0, int nRepeat = 1) { return {0, vk, mk, nRepeat, digits}; }
// clang-format on

struct PasswordCase {
    const char* name;
    std::vector<Press> presses;
    // A digit button is given the focus to prove that Enter still means OK: with 1035 focused, the
    // button that types 6, the entry 4 comes back as 4 and not 46.
    UINT focusBeforeEnd; // 0: the entry field keeps it
    UINT finish;         // IDOK or IDCANCEL clicked, or VK_RETURN / VK_ESCAPE pressed
    INT_PTR result;
    // Empty after Cancel or Escape, whatever had been typed.
    const char* input;
};

// The ninth button and the last three of eleven repeats are dropped without disturbing the first
// eight digits. Shift and Control do not change what a digit key gives, and the point and minus
// keys of both blocks are ignored.
const PasswordCase kCases[] = {
    {"NinthDigitIsDropped",
     {B(1030, "1"), B(1031, "12"), B(1032, "123"), B(1033, "1234"), B(1034, "12345"), B(1035, "123456"),
      B(1036, "1234567"), B(1037, "12345678"), B(1038, "12345678")},
     0,
     IDOK,
     IDOK,
     "12345678"},
    {"HeldKeyStopsAtEight", {K('7', "77777777", 0, 11)}, 0, VK_RETURN, IDOK, "77777777"},
    {"BothBlocksAndModifiersGiveTheDigit",
     {K('3', "3"), K(VK_NUMPAD3, "33"), K('5', "335", MK_SHIFT), K(VK_NUMPAD0, "3350", MK_CONTROL), B(1039, "33500")},
     0,
     IDOK,
     IDOK,
     "33500"},
    {"OtherKeysChangeNothing",
     {K('2', "2"), K('A', "2"), K(VK_OEM_PERIOD, "2"), K(VK_DECIMAL, "2"), K(VK_SUBTRACT, "2"), K(VK_OEM_MINUS, "2"),
      K(VK_SPACE, "2")},
     0,
     IDOK,
     IDOK,
     "2"},
    {"BackspaceAndDeleteRemoveTheLast",
     {K(VK_BACK, ""), K(VK_DELETE, ""), B(1042, ""), K('4', "4"), K('2', "42"), K(VK_DELETE, "4"), K('9', "49"),
      K(VK_BACK, "4"), B(1042, "")},
     0,
     IDOK,
     IDOK,
     ""},
    {"ClearEmpties", {B(1030, "1"), B(1031, "12"), B(1041, ""), B(1038, "9")}, 0, IDOK, IDOK, "9"},
    {"EnterOnAFocusedDigitButtonIsOk", {B(1033, "4")}, 1035, VK_RETURN, IDOK, "4"},
    {"CancelHandsBackNothing", {B(1030, "1"), B(1031, "12")}, 0, IDCANCEL, IDCANCEL, ""},
    {"EscapeHandsBackNothing", {K(VK_NUMPAD4, "4")}, 1036, VK_ESCAPE, IDCANCEL, ""},
    {"OkWithNothingTyped", {}, 0, IDOK, IDOK, ""},
};

TEST_F(KeyPadPasswordTest, DigitsAreKeptUpToEightMaskedAndHandedBackOnlyAfterOk)
{
    for (const PasswordCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyPadPasswordDlg pad;
        // The cancelled cases expect an empty string, so this also proves that the old content is
        // cleared and not merely hidden.
        pad.m_strInput = "31415926"; // whatever the object held, the pad opens empty
        pad.m_strTitle = g_strTotalPrintTimeClearPassword[g_nLanguage];
        OnNextModal([&](CDialog& d) {
            EXPECT_EQ(TextOf(d, IDC_ENTRY), "");
            EXPECT_EQ(CaptionOf(d), "Total Print Time Clear Password");
            QLineEdit* field = Field(d);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->echoMode(), QLineEdit::Password);
            for (const Press& p : c.presses) {
                if (p.nID)
                    Click(d, p.nID);
                else
                    platform::test::PressKey(d, p.vk, p.mk, p.nRepeat);
                // The window text holds the real digits in spite of the mask. What the user sees
                // has to be read from the widget instead.
                EXPECT_EQ(TextOf(d, IDC_ENTRY), p.digits);
                // One mask character per digit, never a digit in clear.
                const QString shown = field->displayText();
                // Equal lengths show that each digit has its own mark, so the user can still count
                // what was typed.
                EXPECT_EQ(shown.size(), CString(p.digits).GetLength());
                EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[0-9]"))));
                EXPECT_TRUE(HasFocus(d, IDC_ENTRY));
                // The cursor has to stand behind the last mark after each change, including a
                // delete.
                EXPECT_EQ(field->cursorPosition(), shown.size());
            }
            // Done after the presses, because each of them must leave the focus in the entry field
            // and would undo it.
            if (c.focusBeforeEnd)
                d.GetDlgItem(static_cast<int>(c.focusBeforeEnd))->SetFocus();
            if (c.finish == IDOK || c.finish == IDCANCEL)
                Click(d, c.finish);
            else
                platform::test::PressKey(d, c.finish);
            // Ending with -1 keeps a stuck pad from blocking the later cases, and the result check
            // below then fails too.
            if (!platform::test::EndRequested(d)) {
                ADD_FAILURE() << "the pad stayed open";
                d.EndDialog(-1);
            }
        });
        EXPECT_EQ(pad.DoModal(), c.result);
        EXPECT_EQ(pad.m_strInput, c.input);
    }
}

TEST_F(KeyPadPasswordTest, WithoutATitleTheCaptionIsEmptyAndTheFocusMovesToTheFieldOnce)
{
    CKeyPadPasswordDlg pad;
    // Each variable starts with the opposite of what is expected, and the caption with a text of
    // its own, so the checks would fail if the handler did not run.
    bool bArmed = false, bFocusedBefore = true, bFocusedAfter = false, bStillArmed = true;
    CString caption = "unset";
    OnNextModal([&](CDialog& d) {
        caption = CaptionOf(d);
        bArmed = HasTimer(d, 101);
        bFocusedBefore = HasFocus(d, IDC_ENTRY);
        // The tick is sent directly, so the test does not depend on the real interval.
        d.SendMessage(WM_TIMER, 101);
        bFocusedAfter = HasFocus(d, IDC_ENTRY);
        // The timer must be gone after one tick, or it would take the focus away from a button the
        // user has moved to.
        bStillArmed = HasTimer(d, 101);
        Click(d, IDOK);
    });
    EXPECT_EQ(pad.DoModal(), IDOK);
    EXPECT_EQ(caption, "");
    EXPECT_TRUE(bArmed);
    EXPECT_FALSE(bFocusedBefore); // OK has it at first
    EXPECT_TRUE(bFocusedAfter);
    EXPECT_FALSE(bStillArmed);
}

} // namespace
