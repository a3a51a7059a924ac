// The full text keyboard: its character set, the latched Shift, the 64-character limit and
// the physical key map.

#include "input_test.h"

#include "platform/paths.h"
#include "platform/virtual_keys.h"
#include "screens/input/keypad_all_dlg.h"

#include <string>
#include <vector>

using namespace inputtest;
using platform::test::Click;
using platform::test::HasTimer;
using platform::test::OnNextModal;

namespace {

constexpr UINT IDC_FIELD = 1121;
// Three of these carry the backslash, quote and slash captions checked below (1097, 1107, 1119).
// The physical keys for such characters add nothing either, so neither route can enter a path
// separator.
const UINT kGreyed[] = {1097, 1106, 1107, 1117, 1118, 1119};

class KeyPadAllTest : public InputTest {};

// One key press and the state it must leave. The loop tests nID first, so a zero nID is what
// selects the physical key in vk.
struct Press {
    UINT nID; // a key of the keyboard, else
    UINT vk;  // a physical key
    // The whole content of the field after the press, not the character added: a Shift press
    // repeats the text before it.
    const char* text;
};

// clang-format off
Press B(UINT nID, const char* text) { return {nID, 0, text}; }
Press K(UINT vk, const char* text) { return {0, vk, text}; }
// clang-format on

struct KeyboardCase {
    const char* name;
    std::vector<Press> presses;
    // Both kinds of value fit in one field because they do not overlap: IDOK is 1 and IDCANCEL 2,
    // while VK_RETURN is 0x0D and VK_ESCAPE 0x1B.
    UINT finish; // IDOK / IDCANCEL clicked, or VK_RETURN / VK_ESCAPE pressed
    INT_PTR result;
    // Compared only when result is IDOK. In the cancelled cases it just records what had been
    // typed.
    const char* input;
};

// The first case follows the latch: q is typed plain, 1108 latches, then 1086 and 1087 give W and
// E without a further Shift. The digit key 1072 gives 1 in the latched state too, while 1082 gives
// an underscore. 1109 releases the latch set by 1108, so 1082 gives a minus and 1096 a closing
// square bracket afterwards.
const KeyboardCase kCases[] = {
    {"ShiftLatchesForEveryKey",
     {B(1085, "q"), B(1108, "q"), B(1086, "qW"), B(1087, "qWE"), B(1072, "qWE1"), B(1082, "qWE1_"), B(1083, "qWE1_+"),
      B(1071, "qWE1_+~"), B(1095, "qWE1_+~{"), B(1096, "qWE1_+~{}"), B(1120, "qWE1_+~{} "), B(1109, "qWE1_+~{} "),
      B(1070, "qWE1_+~{} a"), B(1082, "qWE1_+~{} a-"), B(1096, "qWE1_+~{} a-]")},
     IDOK,
     IDOK,
     "qWE1_+~{} a-]"},
    {"PhysicalShiftAndLetters",
     {K('A', "a"), K(VK_SHIFT, "a"), K('A', "aA"), K('B', "aAB"), K(VK_SHIFT, "aAB"), K('C', "aABc")},
     VK_RETURN,
     IDOK,
     "aABc"},
    {"PhysicalDigitsSymbolsAndSpace",
     {K(VK_NUMPAD0, "0"), K(VK_NUMPAD7, "07"), K('5', "075"), K(VK_SUBTRACT, "075-"), K(VK_OEM_MINUS, "075--"),
      K(VK_OEM_PLUS, "075--="), K(VK_OEM_3, "075--=`"), K(VK_SPACE, "075--=` "), K(VK_SHIFT, "075--=` "),
      K(VK_SUBTRACT, "075--=` _"), K(VK_OEM_PLUS, "075--=` _+"), K(VK_NUMPAD9, "075--=` _+9")},
     IDOK,
     IDOK,
     "075--=` _+9"},
    {"UnmappedAndGreyedKeysAddNothing",
     {K('X', "x"), K(VK_OEM_4, "x"), K(VK_OEM_6, "x"), K(VK_OEM_PERIOD, "x"), K(VK_OEM_2, "x"), K(VK_OEM_5, "x"),
      K(VK_OEM_1, "x"), K(VK_OEM_7, "x"), K(VK_OEM_COMMA, "x"), K(VK_DECIMAL, "x")},
     IDOK,
     IDOK,
     "x"},
    {"BackspaceAndDeleteRemoveTheLast",
     {K(VK_BACK, ""), B(1084, ""), B(1073, "2"), B(1074, "23"), K(VK_DELETE, "2"), B(1084, ""), K('Z', "z")},
     VK_ESCAPE,
     IDCANCEL,
     "z"},
    {"CancelEnds", {B(1090, "y")}, IDCANCEL, IDCANCEL, "y"},
    {"OkOnAnEmptyEntry", {}, IDOK, IDOK, ""},
};

TEST_F(KeyPadAllTest, KeysAddTheirCharacterForTheShiftState)
{
    // Each case gets its own dialog, so neither typed text nor a latched Shift carries over to the
    // next one.
    for (const KeyboardCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyPadAllDlg keyboard;
        keyboard.m_strTitle = g_strInputString[g_nLanguage];
        // The handler has to be registered before DoModal, which runs it while the keyboard is
        // open and returns once the handler has ended the dialog.
        OnNextModal([&](CDialog& d) {
            for (const Press& p : c.presses) {
                if (p.nID)
                    Click(d, p.nID);
                else
                    platform::test::PressKey(d, p.vk);
                EXPECT_EQ(TextOf(d, IDC_FIELD), p.text) << "after " << (p.nID ? p.nID : p.vk);
                // A click on a key button must hand the focus back to the field, otherwise the
                // next physical key would go to the button.
                EXPECT_TRUE(HasFocus(d, IDC_FIELD)) << "after " << (p.nID ? p.nID : p.vk);
            }
            if (c.finish == IDOK || c.finish == IDCANCEL)
                Click(d, c.finish);
            else
                platform::test::PressKey(d, c.finish);
            // A keyboard that ignored the finishing key would keep DoModal from returning. Ending
            // it with -1, a result no case expects, lets the remaining cases run.
            if (!platform::test::EndRequested(d)) {
                ADD_FAILURE() << "the keyboard stayed open";
                d.EndDialog(-1);
            }
        });
        EXPECT_EQ(keyboard.DoModal(), c.result);
        if (c.result == IDOK) {
            EXPECT_EQ(keyboard.m_strInput, c.input);
        }
    }
}

TEST_F(KeyPadAllTest, ItOpensEmptyUnshiftedWithSixGreyedKeysAndShiftRecaptionsThemAll)
{
    CKeyPadAllDlg keyboard;
    keyboard.m_strTitle = "Save File Name";
    OnNextModal([&](CDialog& d) {
        EXPECT_EQ(CaptionOf(d), "Save File Name");
        EXPECT_EQ(TextOf(d, IDC_FIELD), "");
        EXPECT_EQ(TextOf(d, 1482), "Input String :");
        for (UINT nID : kGreyed)
            EXPECT_FALSE(IsEnabled(d, nID)) << nID;
        EXPECT_TRUE(IsEnabled(d, 1095));
        // Each entry holds the key, its plain caption and its shifted one. The digit, Backspace,
        // Space and Shift keys have equal captions, which proves that the latch leaves them alone.
        const std::vector<std::pair<UINT, std::pair<const char*, const char*>>> kCaptions
            = {{1085, {"q", "Q"}},   {1070, {"a", "A"}},         {1116, {"m", "M"}},        {1119, {"/", "?"}},
               {1097, {"\\", "|"}},  {1107, {"'", "\""}},        {1071, {"`", "~"}},        {1081, {"0", "0"}},
               {1084, {"<-", "<-"}}, {1120, {"Space", "Space"}}, {1108, {"Shift", "Shift"}}};
        for (const auto& [nID, captions] : kCaptions)
            EXPECT_EQ(TextOf(d, nID), captions.first) << nID;
        // 1109 is the second Shift key. Clicking it once must change the captions of greyed keys
        // as well, such as 1119 from slash to question mark.
        Click(d, 1109);
        for (const auto& [nID, captions] : kCaptions)
            EXPECT_EQ(TextOf(d, nID), captions.second) << nID;
        for (UINT nID : kGreyed)
            EXPECT_FALSE(IsEnabled(d, nID)) << nID; // greyed for good
        // The physical Shift releases what the button latched, so both work on one common state.
        platform::test::PressKey(d, VK_SHIFT);
        for (const auto& [nID, captions] : kCaptions)
            EXPECT_EQ(TextOf(d, nID), captions.first) << nID;
        // The focus timer moves the focus into the field once.
        d.GetDlgItem(1085)->SetFocus();
        // The focus was put on a letter key just before, so that the move made by the timer can be
        // seen. The timer is still armed here because its message has not been handled yet.
        EXPECT_TRUE(HasTimer(d, 101));
        d.SendMessage(WM_TIMER, 101);
        EXPECT_TRUE(HasFocus(d, IDC_FIELD));
        // The first tick also stops the timer. If it kept running, it would pull the focus back to
        // the field again and again.
        EXPECT_FALSE(HasTimer(d, 101));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(keyboard.DoModal(), IDCANCEL);
}

TEST_F(KeyPadAllTest, SixtyFourCharactersAtMostAndNoneThatLeavesAFolder)
{
    // Every key of the keyboard in both Shift states; then every physical key but Enter and
    // Escape on an emptied entry; then a held key well beyond the limit.
    CKeyPadAllDlg keyboard;
    CString strKeys, strEmptied, strPhysical;
    OnNextModal([&](CDialog& d) {
        // The Shift click at the end of each pass latches for the second pass and releases after
        // it. The first pass adds 41 characters, so 23 of the second still fit and the entry ends
        // at the shifted P.
        for (int nShift = 0; nShift < 2; ++nShift) {
            for (const KeyPadAllKey& k : kKeyPadAllKeys)
                Click(d, k.nID);
            Click(d, 1108);
        }
        strKeys = TextOf(d, IDC_FIELD);
        // Seventy repeats are more than the 64 characters held, so the last ones meet an empty
        // field and must do nothing.
        platform::test::PressKey(d, VK_BACK, 0, 70);
        strEmptied = TextOf(d, IDC_FIELD);
        // The codes run upwards, and the expected text depends on that order: Backspace (0x08)
        // finds the entry empty, Shift (0x10) comes before the letters, and the number block (0x60
        // to 0x69) follows them with a second run of digits.
        for (UINT vk = 1; vk < 0xFF; ++vk)
            if (vk != VK_RETURN && vk != VK_ESCAPE)
                platform::test::PressKey(d, vk);
        strPhysical = TextOf(d, IDC_FIELD);
        // Shift is still latched from the loop, so the held key gives capitals.
        platform::test::PressKey(d, 'Q', 0, 80);
        Click(d, IDOK);
    });
    EXPECT_EQ(keyboard.DoModal(), IDOK);
    // 41 enabled character keys twice; the 65th character on is dropped.
    EXPECT_EQ(strKeys, "`1234567890-=qwertyuiop[]asdfghjklzxcvbnm~1234567890_+QWERTYUIOP");
    EXPECT_EQ(strEmptied, "");
    // Shift (0x10) latches before the rest; Delete (0x2E) takes the space (0x20) away again.
    EXPECT_EQ(strPhysical, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_+_~");
    // The physical keys left 50 characters, 10 digits, 26 letters, 10 digits and 4 symbols, so 14
    // of the 80 repeats fit before the limit of 64.
    EXPECT_EQ(keyboard.m_strInput, strPhysical + CString(std::string(14, 'Q')));
    EXPECT_TRUE(platform::IsPlainFileName(keyboard.m_strInput));
}

} // namespace
