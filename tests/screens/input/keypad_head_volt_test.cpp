// The head-voltage pad through KeyPadInputHeadVoltRun: one decimal, eight typed characters,
// its presets and the on/off state.

#include "key_pad_host_test.h"

#include "screens/input/key_pad_input_head_volt.h"

#include <vector>

using namespace inputtest;
using platform::test::Click;
using platform::test::OnNextModal;

namespace {

constexpr UINT IDC_ON_OFF = 1009;
// Shown while the entry lies outside the limits, as it is typed. With limits of 120 and 125 the
// key 7 stands for 70 and brings it up.
const char* const kOut = "(Out of the Range)";

class KeyPadHeadVoltTest : public KeyPadHostTest {};

// One key and the three texts the pad must show right after it, so a wrong intermediate state is
// caught even when the final value is right.
struct Step {
    // A button caption, or a prefixed form: "vk:97" presses that physical key, and "focus:1033" is
    // used to move the focus to a button before Enter.
    const char* key;
    const char* entry;
    // A preset is marked (MIN) or (MAX) and loses the mark when a typed key replaces it. When both
    // limits are equal, MIN shows (MAX). DEL leaves a preset as it is.
    const char* mark;
    // Switching on keeps a typed 40, but an entry of just "0." gives way to the current value, 8.7
    // for 87.
    const char* onOff;
};

// Values and limits are in tenths of the unit shown: 125 appears as 12.5, and a typed 12.3 is
// stored as 123.
struct VoltCase {
    const char* name;
    int nValue;
    int nOnOff;
    int nMin;
    int nMax;
    std::vector<Step> steps;
    const char* finish;
    // OK gives IDOK only for a changed value. Confirming the current value closes the pad with
    // IDCANCEL, so this result alone does not tell a cancel from an unchanged value.
    INT_PTR result;
    int nStored;
    // OK stores the state even when the value is unchanged and the result is IDCANCEL: 125
    // switched off leaves 125 and 0. Cancel keeps the state from before.
    int nStoredOnOff;
    // The caption of the opener's button afterwards: the value with one decimal, OFF when switched
    // off, or "before" when the pad left it alone.
    const char* button;
};

// clang-format off
const VoltCase kCases[] = {
    {"OneDecimalAndDelete", 125, 1, 0, 300,
     {{"0", "0", "", "ON"}, {".", "0.", "", "ON"}, {"5", "0.5", "", "ON"}, {"6", "0.5", "", "ON"},
      {"DEL", "0.", "", "ON"}, {"DEL", "0", "", "ON"}, {"7", "7", "", "ON"}},
     "Cancel", IDCANCEL, 125, 1, "before"},
    {"EightDigitsThenOnlyThePoint", 0, 1, 0, 2000000000,
     {{"1", "1", "", "ON"}, {"2", "12", "", "ON"}, {"3", "123", "", "ON"}, {"4", "1234", "", "ON"},
      {"5", "12345", "", "ON"}, {"6", "123456", "", "ON"}, {"7", "1234567", "", "ON"}, {"8", "12345678", "", "ON"},
      {"9", "12345678", "", "ON"}, {".", "12345678.", "", "ON"}, {"5", "12345678.", "", "ON"}},
     "OK", IDOK, 123456780, 1, "12345678.0"},
    {"PresetsAtTheLimits", 100, 1, 120, 125,
     {{"MIN", "12", "(MIN)", "ON"}, {"MAX", "12.5", "(MAX)", "ON"}, {"7", "7", kOut, "ON"},
      {"MIN", "12", "(MIN)", "ON"}, {"DEL", "12", "(MIN)", "ON"}, {".", "0.", kOut, "ON"}},
     "Escape", IDCANCEL, 100, 1, "before"},
    {"EqualLimitsShowMaxAndAnUnchangedValueGivesTwo", 100, 1, 100, 100, {{"MIN", "10", "(MAX)", "ON"}}, "OK",
     IDCANCEL, 100, 1, "10.0"},
    {"VoltOffPresetsTheCurrentValue", 125, 1, 0, 300, {{"OFF", "12.5", "", "OFF"}}, "OK", IDCANCEL, 125, 0, "OFF"},
    {"VoltOnKeepsATypedValue", 125, 0, 0, 300,
     {{"4", "4", "", "OFF"}, {"0", "40", kOut, "OFF"}, {"ON", "40", kOut, "ON"}, {"CLR", "0", "", "ON"},
      {"1", "1", "", "ON"}, {"2", "12", "", "ON"}, {".", "12.", "", "ON"}, {"3", "12.3", "", "ON"}},
     "OK", IDOK, 123, 1, "12.3"},
    {"VoltOnAfterAPointTakesTheCurrentValue", 87, 0, 0, 300, {{".", "0.", "", "OFF"}, {"ON", "8.7", "", "ON"}},
     "Enter", IDCANCEL, 87, 1, "8.7"},
    {"PhysicalKeys", 0, 1, 0, 1000,
     {{"vk:97", "1", "", "ON"}, {"vk:50", "12", "", "ON"}, {"vk:190", "12.", "", "ON"}, {"vk:96", "12.0", "", "ON"},
      {"vk:8", "12.", "", "ON"}, {"vk:46", "12", "", "ON"}, {"vk:110", "12.", "", "ON"}, {"vk:104", "12.8", "", "ON"},
      {"vk:109", "12.8", "", "ON"}, {"vk:189", "12.8", "", "ON"}, {"focus:1033", "12.8", "", "ON"}},
     "Enter", IDOK, 128, 1, "12.8"},
    {"UpperLimitIsInRange", 0, 1, 0, 300, {{"3", "3", "", "ON"}, {"0", "30", "", "ON"}}, "OK", IDOK, 300, 1, "30.0"},
    {"CancelStoresNothing", 125, 1, 0, 300, {{"OFF", "12.5", "", "OFF"}}, "Cancel", IDCANCEL, 125, 1, "before"},
};
// clang-format on

TEST_F(KeyPadHeadVoltTest, KeySequencesShowTheirEntryAndStoreValueAndState)
{
    for (const VoltCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The host outlives the cases, so the caption left by the previous one must be replaced.
        // Otherwise a pad that wrote nothing could not be told from one that did.
        m_host.SetDlgItemText(helmo_test::IDC_ACT, "before");
        int nValue = c.nValue;
        int nOnOff = c.nOnOff;
        OnNextModal([&](CDialog& pad) {
            // Messages still waiting are handled before the first step, so that they cannot fall
            // between a key and its checks.
            DeliverPosted();
            for (const Step& s : c.steps) {
                PressPadKey(pad, s.key);
                EXPECT_EQ(TextOf(pad, IDC_ENTRY), CString(s.entry)) << "after " << s.key;
                EXPECT_EQ(TextOf(pad, IDC_MARK), CString(s.mark)) << "after " << s.key;
                EXPECT_EQ(TextOf(pad, IDC_ON_OFF), CString(s.onOff)) << "after " << s.key;
            }
            PressPadKey(pad, c.finish);
            // Without this a pad that refused to close would block the run inside
            // KeyPadInputHeadVoltRun.
            if (!platform::test::EndRequested(pad)) {
                ADD_FAILURE() << "the pad stayed open";
                pad.EndDialog(-1);
            }
        });
        EXPECT_EQ(KeyPadInputHeadVoltRun("Head 1", &nValue, &nOnOff, c.nMin, c.nMax, Button(), "[V]"), c.result);
        EXPECT_EQ(nValue, c.nStored);
        EXPECT_EQ(nOnOff, c.nStoredOnOff);
        EXPECT_EQ(ButtonText(), CString(c.button));
        // Exactly one dialog may have opened, which also proves that no range notice came up.
        // Taking the list in every round empties it for the next case.
        EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{198});
    }
}

TEST_F(KeyPadHeadVoltTest, ThePadOpensWithTheCurrentValueAndAnEmptyEntry)
{
    int nValue = 125;
    int nOnOff = 1;
    OnNextModal([&](CDialog& pad) {
        DeliverPosted();
        EXPECT_EQ(CaptionOf(pad), "Head 1");
        EXPECT_EQ(TextOf(pad, 1563), "[V]");
        EXPECT_EQ(TextOf(pad, 1048), "12.5");
        // A lower limit of zero is shown without its decimal, while the upper one keeps it.
        EXPECT_EQ(TextOf(pad, 1046), "0");
        EXPECT_EQ(TextOf(pad, 1047), "30.0");
        EXPECT_EQ(TextOf(pad, IDC_ON_OFF), "ON");
        // The current value has its own field. The entry starts at zero and is not preset with
        // 12.5.
        EXPECT_EQ(TextOf(pad, IDC_ENTRY), "0");
        EXPECT_EQ(TextOf(pad, IDC_MARK), "");
        EXPECT_EQ(TextOf(pad, 1485), "Voltage :");
        EXPECT_EQ(TextOf(pad, 1258), "Volt. ON");
        EXPECT_EQ(TextOf(pad, 1041), "CLEAR");
        EXPECT_TRUE(HasFocus(pad, IDC_ENTRY));
        Click(pad, IDCANCEL);
    });
    EXPECT_EQ(KeyPadInputHeadVoltRun("Head 1", &nValue, &nOnOff, 0, 300, Button(), "[V]"), IDCANCEL);
}

TEST_F(KeyPadHeadVoltTest, OkOutsideTheLimitsShowsTheNoticeAndKeepsThePadOpen)
{
    // Each side of the range is tried once: 40.0 is above 30.0, and with nothing typed the entry
    // counts as 0.0, which is below a minimum of 50 tenths.
    const struct {
        int nMin;
        std::vector<const char*> keys;
        const char* value;
        const char* range;
    } kNotices[] = {
        {0, {"4", "0", "ON"}, "Input Value : 40.0", "Min = 0.0,  Max = 30.0"},
        {50, {}, "Input Value : 0.0", "Min = 5.0,  Max = 30.0"},
    };
    for (const auto& c : kNotices) {
        SCOPED_TRACE(c.value);
        int nValue = 125;
        int nOnOff = 0;
        CString value, range, entryAfter, onOffAfter;
        bool bOpenAfter = false;
        // The two handlers are used in the order they are registered: this one for the pad, the
        // next for the notice. The notice opens while Enter is being handled, so its handler runs
        // nested inside this one, and both must be in place before the pad is opened.
        OnNextModal([&](CDialog& pad) {
            for (const char* k : c.keys)
                PressPadKey(pad, k);
            PressPadKey(pad, "Enter");
            // Read after the notice has been closed, so it shows that the refused Enter did not
            // end the pad.
            bOpenAfter = !platform::test::EndRequested(pad);
            entryAfter = TextOf(pad, IDC_ENTRY);
            onOffAfter = TextOf(pad, IDC_ON_OFF);
            Click(pad, IDCANCEL);
        });
        OnNextModal([&](CDialog& box) {
            value = TextOf(box, 1050);
            range = TextOf(box, 1051);
            Click(box, IDCANCEL);
        });
        EXPECT_EQ(KeyPadInputHeadVoltRun("H", &nValue, &nOnOff, c.nMin, 300, Button(), "[V]"), IDCANCEL);
        // The pad comes first and the notice second.
        EXPECT_EQ(platform::test::TakeOpenedModals(), (std::vector<UINT>{198, 155}));
        EXPECT_TRUE(bOpenAfter);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(range, c.range);
        // The refused value stays in the entry, so it can be corrected and need not be typed
        // again.
        EXPECT_EQ(entryAfter, c.keys.empty() ? "0" : "40");
        EXPECT_EQ(onOffAfter, c.keys.empty() ? "OFF" : "ON");
        EXPECT_EQ(nValue, 125);
        // The first case had switched the pad to ON, but leaving by Cancel drops that along with
        // the typed value.
        EXPECT_EQ(nOnOff, 0);
    }
}

} // namespace
