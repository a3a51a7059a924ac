// The value entry of the screens: KeyPadInputRun on the numeric key pad, driven key by key
// with the entry text and the range mark checked after every key.

#include "key_pad_host_test.h"

#include "platform/message_box.h"
#include "platform/virtual_keys.h"
#include "screens/input/key_pad_input.h"

#include <cstring>
#include <vector>

using namespace inputtest;
using platform::test::Click;
using platform::test::OnNextModal;

namespace {

class KeyPadInputTest : public KeyPadHostTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only leaves that function. This wrapper stops here as
        // well, so the next line never works on a host dialog that was not created.
        ASSERT_NO_FATAL_FAILURE(KeyPadHostTest::SetUp());
        m_host.SetDlgItemText(helmo_test::IDC_ACT, "before");
    }
};

// One key press and what the pad must show right after it. The mark is "(MIN)" or "(MAX)" after a
// preset key, the out of range text for an entry beyond the limits, and empty otherwise. Where
// both limits are equal, MAX shows "(MIN)".
struct Step {
    const char* key;
    const char* entry; // entry field afterwards
    const char* mark;  // range mark afterwards
};

// One run of the pad. Limits, start value and stored value are integers scaled by nDecimals: with
// two decimals 150 means 1.50. A cancelled run expects its start value back and the button still
// at "before". The entry holds eight characters at most, the minus included: after "12345678" a 9
// is dropped, and so is the 8 after "-1234567".
struct PadCase {
    const char* name;
    int nDecimals;
    int nMin;
    int nMax;
    int nValue;
    std::vector<Step> steps;
    const char* finish;
    INT_PTR result;
    int nStored;
    const char* button;
};

const char* const kOut = "(Out of the Range)";

// clang-format off
const PadCase kCases[] = {
    {"TwoDecimalsZeroPointTwoNine", 2, 0, 1000, 150,
     {{"0", "0", ""}, {".", "0.", ""}, {"2", "0.2", ""}, {"9", "0.29", ""}, {"5", "0.29", ""}},
     "OK", IDOK, 29, "0.29"},
    {"TwoDecimalsStoredExactly", 2, 0, 1000, 0,
     {{"1", "1", ""}, {".", "1.", ""}, {"1", "1.1", ""}, {"5", "1.15", ""}}, "OK", IDOK, 115, "1.15"},
    {"ThreeDecimalsStoredExactly", 3, -5000, 5000, 0,
     {{"1", "1", ""}, {".", "1.", ""}, {"0", "1.0", ""}, {"0", "1.00", ""}, {"1", "1.001", ""}}, "OK", IDOK, 1001,
     "1.001"},
    {"OneDecimalTakesNoSecond", 1, 0, 1000, 0,
     {{"1", "1", ""}, {"2", "12", ""}, {".", "12.", ""}, {"3", "12.3", ""}, {"4", "12.3", ""}}, "Enter", IDOK, 123,
     "12.3"},
    {"ButtonShowsEveryDecimal", 2, 0, 1000, 0, {{"1", "1", ""}, {".", "1.", ""}, {"5", "1.5", ""}}, "OK", IDOK, 150,
     "1.50"},
    {"MinAndMaxWithDecimals", 2, 5, 150, 20, {{"MIN", "0.05", "(MIN)"}, {"MAX", "1.5", "(MAX)"}}, "OK", IDOK, 150,
     "1.50"},
    {"MinOfZeroIsKeptByDeleteAndReplacedByADigit", 1, 0, 400, 10,
     {{"MIN", "0", "(MIN)"}, {"DEL", "0", "(MIN)"}, {"7", "7", ""}, {"CLR", "0", ""}}, "OK", IDOK, 0, "0.0"},
    {"NegativeUpperLimitPresetShowsTheMinus", 1, -500, -100, -200, {{"MAX", "-10", "(MAX)"}}, "OK", IDOK, -100,
     "-10.0"},
    {"NegativeInteger", 0, -50, 50, 3, {{"-", "-", ""}, {"0", "-0", ""}, {"5", "-5", ""}}, "OK", IDOK, -5, "-5"},
    {"IntegerMinusZeroZeroAndDelete", 0, -50, 50, 3,
     {{"-", "-", ""}, {"0", "-0", ""}, {"0", "-0", ""}, {"DEL", "0", ""}, {"-", "-", ""}, {"0", "-0", ""},
      {"0", "-0", ""}, {"5", "-5", ""}},
     "Escape", IDCANCEL, 3, "before"},
    {"DecimalMinusZeroZeroAndDelete", 1, -500, 500, 3,
     {{"-", "-", ""},
      {"0", "-0", ""},
      {"0", "-0", ""},
      {"DEL", "-0", ""},
      {".", "-0.", ""},
      {"DEL", "-0", ""},
      {"DEL", "-", ""},
      {"DEL", "0", ""}},
     "Cancel", IDCANCEL, 3, "before"},
    {"PointOnEmptyAndAfterAMinus", 1, -500, 500, 0,
     {{".", "0.", ""}, {"DEL", "0", ""}, {"-", "-", ""}, {".", "-0.", ""}, {"5", "-0.5", ""}}, "OK", IDOK, -5,
     "-0.5"},
    {"DeleteOnMinusFive", 0, -50, 50, 0, {{"-", "-", ""}, {"5", "-5", ""}, {"DEL", "-", ""}, {"DEL", "0", ""}},
     "OK", IDOK, 0, "0"},
    {"MinusInTheMiddleStartsANewEntry", 0, -50, 50, 0, {{"4", "4", ""}, {"-", "-", ""}, {"7", "-7", ""}}, "OK",
     IDOK, -7, "-7"},
    {"EightCharactersAtMost", 0, -99999999, 99999999, 0,
     {{"1", "1", ""},
      {"2", "12", ""},
      {"3", "123", ""},
      {"4", "1234", ""},
      {"5", "12345", ""},
      {"6", "123456", ""},
      {"7", "1234567", ""},
      {"8", "12345678", ""},
      {"9", "12345678", ""},
      {"-", "-", ""},
      {"1", "-1", ""},
      {"2", "-12", ""},
      {"3", "-123", ""},
      {"4", "-1234", ""},
      {"5", "-12345", ""},
      {"6", "-123456", ""},
      {"7", "-1234567", ""},
      {"8", "-1234567", ""}},
     "OK", IDOK, -1234567, "-1234567"},
    {"TypedValueOutOfRange", 0, 0, 5, 2, {{"7", "7", kOut}, {"DEL", "0", ""}}, "OK", IDOK, 0, "0"},
    {"EqualLimitsShowMin", 0, 3, 3, 3, {{"MAX", "3", "(MIN)"}}, "OK", IDOK, 3, "3"},
    {"HiddenPointAndMinusKeysChangeNothing", 0, 0, 100, 9,
     {{"vk:109", "0", ""}, {"vk:189", "0", ""}, {"vk:110", "0", ""}, {"vk:190", "0", ""}, {"5", "5", ""},
      {"vk:109", "5", ""}, {"vk:190", "5", ""}},
     "OK", IDOK, 5, "5"},
    {"PresetsInIntegerMode", 0, 10, 90, 50,
     {{"MIN", "10", "(MIN)"}, {"DEL", "10", "(MIN)"}, {"4", "4", kOut}, {"CLR", "0", kOut}, {"MAX", "90", "(MAX)"},
      {"vk:190", "90", "(MAX)"}, {"2", "2", kOut}},
     "Escape", IDCANCEL, 50, "before"},
    {"PhysicalKeysOfBothBlocks", 2, -10000, 10000, 0,
     {{"vk:97", "1", ""},
      {"vk:50", "12", ""},
      {"vk:110", "12.", ""},
      {"vk:96", "12.0", ""},
      {"vk:53", "12.05", ""},
      {"vk:8", "12.0", ""},
      {"vk:46", "12.", ""},
      {"vk:190", "12.", ""},
      {"vk:189", "-", ""},
      {"vk:57", "-9", ""},
      {"vk:109", "-", ""},
      {"vk:104", "-8", ""},
      {"focus:1035", "-8", ""}},
     "Enter", IDOK, -800, "-8.00"},
    {"CancelLeavesTheValue", 1, 0, 1000, 123, {{"5", "5", ""}}, "Cancel", IDCANCEL, 123, "before"},
    {"CloseBoxCancels", 0, 0, 10, 4, {{"5", "5", ""}}, "Close", IDCANCEL, 4, "before"},
    {"OkWithoutAKeyEntersZero", 3, -1000, 1000, 250, {}, "OK", IDOK, 0, "0.000"},
};
// clang-format on

TEST_F(KeyPadInputTest, KeySequencesShowTheirEntryAndStoreTheScaledValue)
{
    for (const PadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A confirmed case leaves its value on the button, so the text is reset to tell a
        // cancelled run from a stored one.
        m_host.SetDlgItemText(helmo_test::IDC_ACT, "before");
        int nValue = c.nValue;
        // Capturing by reference is fine here: the handler runs inside KeyPadInputRun below, while
        // this case and its locals still exist.
        OnNextModal([&](CDialog& pad) {
            DeliverPosted();
            for (const Step& s : c.steps) {
                PressPadKey(pad, s.key);
                // Checks the entry after every key and not just at the end, so a key that must be
                // ignored is seen to change nothing, such as a second decimal after "12.3" with
                // one decimal.
                EXPECT_EQ(TextOf(pad, IDC_ENTRY), CString(s.entry)) << "after " << s.key;
                EXPECT_EQ(TextOf(pad, IDC_MARK), CString(s.mark)) << "after " << s.key;
                // Each key must leave the focus in the entry field. A "focus:" step moves it away
                // on purpose, and in that case Enter must still confirm the entry, -8 stored as
                // -800.
                if (std::strncmp(s.key, "focus:", 6) != 0) {
                    EXPECT_TRUE(HasFocus(pad, IDC_ENTRY)) << "after " << s.key;
                }
            }
            PressPadKey(pad, c.finish);
            // If the finishing key did not close the pad, the run would wait for ever. The failure
            // is recorded and the pad ended with -1, a result no case expects.
            if (!platform::test::EndRequested(pad)) {
                ADD_FAILURE() << "the pad stayed open";
                pad.EndDialog(-1);
            }
        });
        EXPECT_EQ(KeyPadInputRun("Print Width", &nValue, c.nMin, c.nMax, Button(), "[mm]", c.nDecimals), c.result);
        // The stored number must be exact. In binary floating point 0.29 * 100 comes out just
        // below 29 and 1.15 * 100 just below 115, so a conversion that merely cut off the fraction
        // would store 28 and 114.
        EXPECT_EQ(nValue, c.nStored);
        // The button shows the full number of decimals even where the entry does not: "1.5" with
        // two decimals becomes "1.50", and an untouched entry with three becomes "0.000".
        EXPECT_EQ(ButtonText(), CString(c.button));
        // Exactly one modal, the pad, may have opened in this run; an out of range notice would
        // add a second id.
        EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{375});
    }
}

// What the pad must show on opening: the value and limits as text, and whether the point and minus
// keys are there.
struct OpenCase {
    int nDecimals;
    int nMin;
    int nMax;
    int nValue;
    const char* current;
    const char* lower;
    const char* upper;
    bool bPoint;
    bool bMinus;
};

TEST_F(KeyPadInputTest, ThePadOpensWithTheValueTheLimitsAndOnlyTheKeysThatCanBeUsed)
{
    // The point key needs at least one decimal and the minus key a lower limit below zero. With
    // one decimal, 125 shows as "12.5" and 400 as "40.0", but a limit of zero is a bare "0".
    const OpenCase kOpen[] = {
        {0, -50, 50, 7, "7", "-50", "50", false, true},
        {1, 0, 400, 125, "12.5", "0", "40.0", true, false},
        {3, -1500, 2000, 1, "0.001", "-1.500", "2.000", true, true},
        {2, 100, 200, 150, "1.50", "1.00", "2.00", true, false},
    };
    for (const OpenCase& c : kOpen) {
        SCOPED_TRACE(c.current);
        int nValue = c.nValue;
        OnNextModal([&](CDialog& pad) {
            DeliverPosted();
            EXPECT_EQ(CaptionOf(pad), "Y");
            EXPECT_EQ(TextOf(pad, 1563), "[V]");
            EXPECT_EQ(TextOf(pad, 1048), c.current);
            EXPECT_EQ(TextOf(pad, 1046), c.lower);
            EXPECT_EQ(TextOf(pad, 1574), c.upper);
            // The entry starts at "0" and not at the current value, which has a field of its own.
            // The last case has limits of 1.00 and 2.00, so this zero lies outside them.
            EXPECT_EQ(TextOf(pad, IDC_ENTRY), "0");
            // Blank at first, even where zero is out of range.
            EXPECT_EQ(TextOf(pad, IDC_MARK), "");
            EXPECT_EQ(IsShown(pad, 1040), c.bPoint);
            EXPECT_EQ(IsShown(pad, 1049), c.bMinus);
            EXPECT_TRUE(HasFocus(pad, IDC_ENTRY));
            EXPECT_EQ(TextOf(pad, 1041), "CLEAR");
            EXPECT_EQ(TextOf(pad, 1483), "Current Value :");
            Click(pad, IDCANCEL);
        });
        EXPECT_EQ(KeyPadInputRun("Y", &nValue, c.nMin, c.nMax, Button(), "[V]", c.nDecimals), IDCANCEL);
    }
}

// The keys to press before Enter, and the value and range lines the notice must then show in the
// given language.
struct NoticeCase {
    int nLanguage;
    int nDecimals;
    int nMin;
    int nMax;
    std::vector<const char*> keys;
    const char* value;
    const char* range;
};

TEST_F(KeyPadInputTest, OkOutsideTheLimitsShowsTheNoticeAndKeepsThePadOpen)
{
    // Each entry ends outside its limits. 4 and 5 with one decimal make 45.0, above 40.0; no key
    // at all leaves 0.00, below 1.00. After MAX, DEL leaves the preset alone and 4 starts a new
    // entry, hence 4.000. The notice writes a zero limit with its decimals, "0.0", where the pad
    // has "0".
    const NoticeCase kNotices[] = {
        {0, 0, 0, 5, {"7"}, "Input Value : 7", "Min = 0,  Max = 5"},
        {0, 1, 0, 400, {"4", "5"}, "Input Value : 45.0", "Min = 0.0,  Max = 40.0"},
        {0, 2, 100, 200, {}, "Input Value : 0.00", "Min = 1.00,  Max = 2.00"},
        {0, 3, -1000, -500, {"MAX", "DEL", "4"}, "Input Value : 4.000", "Min = -1.000,  Max = -0.500"},
        {1, 0, 0, 5, {"7"}, "입력 값 : 7", "최소 값 = 0,  최대 값 = 5"},
    };
    for (const NoticeCase& c : kNotices) {
        SCOPED_TRACE(c.value);
        g_nLanguage = c.nLanguage;
        int nValue = 3;
        // The handlers copy what they see into these locals, because both dialogs are closed by
        // the time the checks run.
        CString notice[3], title, ok, cancel, entryAfter;
        bool bOpenAfter = false;
        // The first handler serves the pad, the second the notice. The notice opens while Enter is
        // being handled, so PressPadKey returns only after the second handler has closed it.
        OnNextModal([&](CDialog& pad) {
            for (const char* k : c.keys)
                PressPadKey(pad, k);
            const CString entry = TextOf(pad, IDC_ENTRY);
            PressPadKey(pad, "Enter");
            // Has to be read before the Cancel below, which itself asks the pad to end.
            bOpenAfter = !platform::test::EndRequested(pad);
            entryAfter = TextOf(pad, IDC_ENTRY) == entry ? "kept" : "changed";
            Click(pad, IDCANCEL);
        });
        OnNextModal([&](CDialog& box) {
            // The three lines of the notice have consecutive ids from 1049: the reason, the value
            // and the range. Here the ids belong to the notice; in the pad 1049 is the minus key
            // and 1051 the range mark.
            for (int i = 0; i < 3; ++i)
                notice[i] = TextOf(box, 1049 + static_cast<UINT>(i));
            title = CaptionOf(box);
            ok = TextOf(box, IDOK);
            cancel = TextOf(box, IDCANCEL);
            Click(box, IDOK);
        });
        EXPECT_EQ(KeyPadInputRun("T", &nValue, c.nMin, c.nMax, Button(), "", c.nDecimals), IDCANCEL);
        // The order shows that the notice opened from the pad, and the count that it opened just
        // once.
        EXPECT_EQ(platform::test::TakeOpenedModals(), (std::vector<UINT>{375, 155}));
        EXPECT_TRUE(bOpenAfter);
        EXPECT_EQ(entryAfter, "kept");
        // The refused entry reaches neither the variable nor the button.
        EXPECT_EQ(nValue, 3);
        EXPECT_EQ(ButtonText(), "before");
        EXPECT_EQ(notice[0], g_strOutRangeInputValues[c.nLanguage]);
        EXPECT_EQ(notice[1], c.value);
        EXPECT_EQ(notice[2], c.range);
        EXPECT_EQ(title, g_strMessage[c.nLanguage]);
        EXPECT_EQ(ok, g_strOk[c.nLanguage]);
        EXPECT_EQ(cancel, g_strCancel[c.nLanguage]);
    }
}

TEST_F(KeyPadInputTest, DecimalsOutsideZeroToThreeRefuseWithoutAPad)
{
    std::vector<CString> boxes;
    const platform::MessageBoxHandler previous = platform::SetMessageBoxHandler([&](const CString& text, UINT nType) {
        boxes.push_back(text);
        // The low four bits hold the kind of buttons, so an icon flag in nType does not disturb
        // the comparison.
        EXPECT_EQ(nType & 0xF, MB_OK);
        return IDOK;
    });
    // One step beyond each end of the allowed 0 to 3.
    for (const int nDecimals : {4, -1}) {
        int nValue = 77;
        // -1 differs from both IDOK and IDCANCEL, so a caller can tell this refusal from an
        // operator's answer.
        EXPECT_EQ(KeyPadInputRun("T", &nValue, 0, 100, Button(), "", nDecimals), -1);
        EXPECT_EQ(nValue, 77);
        EXPECT_EQ(ButtonText(), "before");
    }
    // The handler refers to a local of this test, so it must be replaced before the test returns.
    // The checks above are EXPECTs, which carry on after a failure and so always reach this line.
    platform::SetMessageBoxHandler(previous);
    // One box for each of the two calls, and below no modal at all: the refusal comes before the
    // pad is opened.
    EXPECT_EQ(boxes, (std::vector<CString>{"Key Pad Error !", "Key Pad Error !"}));
    EXPECT_TRUE(platform::test::TakeOpenedModals().empty());
}

} // namespace
