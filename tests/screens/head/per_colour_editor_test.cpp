// The per-colour editors: the head voltage adjustment, head on/off and heater dialogs. Their
// captions before the first paint, the key pad's limits, the toggles, the ink kind's label,
// and the hand-over: OK gives back every element (the unshown ones as they came), Cancel
// keeps everything.

#include "head_screen_fixture.h"

#include "platform/virtual_keys.h"
#include "screens/head/head_control_dlg.h"
#include "screens/head/head_volt_adjust_dlg.h"
#include "screens/head/heater_control_dlg.h"

#include <array>
#include <numeric>

namespace {

using namespace headtest;

// Tests the three per-colour editors in two ways. Run works on a dialog object directly, for
// captions, labels and limits; LetRun prepares a callback for the dialog that EditHeadVoltages,
// EditHeadControl or EditHeaters opens, for what comes back in the caller's arrays. A key pad
// entry has to be prepared before the click that opens the pad. This helper fills an array with
// consecutive numbers, so every element differs and a value that lands in the wrong place shows
// up.
template <std::size_t N>
std::array<int, N> Sequence(int nFirst)
{
    std::array<int, N> a{};
    std::iota(a.begin(), a.end(), nFirst);
    return a;
}

// Keeps the start values three times: in the dialog's members for tests that use Run, in the
// opener's arrays for EditHeadVoltages, and in adjust and unit as the unchanged reference.
class VoltAdjustTest : public HeadScreenTest {
protected:
    VoltAdjustTest()
    {
        // Element i of adjust holds i - 8, so element 5 is -3, while element i of unit holds i
        // itself.
        adjust = Sequence<16>(-8);
        unit = Sequence<64>(0);
        std::copy(adjust.begin(), adjust.end(), dlg.m_nHeadVoltAdjust);
        std::copy(unit.begin(), unit.end(), dlg.m_nHeadUnitVolt);
        std::copy(adjust.begin(), adjust.end(), anAdjust);
        std::copy(unit.begin(), unit.end(), anUnit);
    }
    std::array<int, 16> Adjust() const { return std::to_array(dlg.m_nHeadVoltAdjust); }
    std::array<int, 64> Unit() const { return std::to_array(dlg.m_nHeadUnitVolt); }

    CHeadVoltAdjustDlg dlg;
    std::array<int, 16> adjust{};
    std::array<int, 64> unit{};
    // The opener's arrays.
    int anAdjust[16] = {};
    int anUnit[64] = {};
};

TEST_F(VoltAdjustTest, EveryButtonShowsItsElementInVolts)
{
    dlg.m_nHeadVoltAdjust[0] = -127;
    // Values are in tenths of a volt. For -1 the whole part is zero, so the minus sign has to be
    // shown separately from it, as "-0.1".
    dlg.m_nHeadVoltAdjust[1] = -1;
    dlg.m_nHeadVoltAdjust[2] = 0;
    dlg.m_nHeadVoltAdjust[7] = 127;
    dlg.m_nHeadUnitVolt[0] = 40;
    dlg.m_nHeadUnitVolt[31] = 5;
    dlg.m_nHeadUnitVolt[21] = 200; // B-U2, out of the pad's range: shown as it is
    std::vector<CString> texts;
    Run(dlg, [&](CDialog& d) {
        // The last button, 1831, belongs to adjustment element 5, which keeps its start value of
        // -3 and so reads "-0.3".
        for (UINT nID : {1820u, 1823u, 1825u, 1835u, 1848u, 1880u, 1870u, 1831u})
            texts.push_back(TextOf(d, nID));
        platform::test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(texts, (std::vector<CString>{"-12.7", "-0.1", "0.0", "12.7", "4.0", "0.5", "20.0", "-0.3"}));
}

// bUnit selects the array that nElement indexes. nStored is the value in tenths after the entry;
// for a refused entry it is the value from before.
struct VoltEntryCase {
    UINT nButton;
    const char* pszTitle;
    const char* pszTyped;
    bool bRefused;
    bool bUnit;
    int nElement;
    int nStored;
};

TEST_F(VoltAdjustTest, TheKeyPadTakesOnlyValuesWithinTheLimits)
{
    // clang-format off
    const VoltEntryCase kCases[] = {
        {1820, "Y", "-12.8", true, false, 0, -8},
        {1820, "Y", "-12.7", false, false, 0, -127},
        {1835, "C", "12.8", true, false, 7, -1},
        {1835, "C", "12.7", false, false, 7, 127},
        {1831, "B", "0.0", false, false, 5, 0},
        {1851, "Y-U4", "4.1", true, true, 3, 3},
        {1851, "Y-U4", "4.0", false, true, 3, 40},
        {1874, "Gy-U2", "0.0", false, true, 25, 0},
    };
    // clang-format on
    std::vector<CString> titles, shown;
    std::vector<int> stored;
    Run(dlg, [&](CDialog& d) {
        for (const VoltEntryCase& c : kCases) {
            CString strTitle;
            TypeOnNextKeyPad(c.pszTyped, c.bRefused, &strTitle);
            platform::test::Click(d, c.nButton);
            // Results are gathered while the dialog is open and compared after it has ended.
            titles.push_back(strTitle);
            shown.push_back(TextOf(d, c.nButton));
            stored.push_back(c.bUnit ? dlg.m_nHeadUnitVolt[c.nElement] : dlg.m_nHeadVoltAdjust[c.nElement]);
        }
        platform::test::Click(d, IDOK);
    });
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const VoltEntryCase& c = kCases[i];
        SCOPED_TRACE(c.pszTyped);
        EXPECT_EQ(titles[i], c.pszTitle);
        EXPECT_EQ(stored[i], c.nStored);
        // After a refusal the button still shows its old value, so its text cannot match what was
        // typed.
        if (!c.bRefused) {
            EXPECT_EQ(shown[i], c.pszTyped);
        }
    }
}

TEST_F(VoltAdjustTest, OkGivesBackTheEditsAndEveryOtherElementAsItCame)
{
    bool bEdited = false;
    // Prepared first, because EditHeadVoltages opens its dialog and returns only after that dialog
    // has ended.
    LetRun([&](CDialog& d) {
        TypeOnNextKeyPad("-1.5");
        platform::test::Click(d, 1829); // K
        TypeOnNextKeyPad("2.5");
        platform::test::Click(d, 1873); // Gy-U1
        bEdited = true;
        platform::test::Click(d, IDOK);
    });
    const bool bTaken = EditHeadVoltages(anAdjust, anUnit);
    EXPECT_TRUE(bEdited);
    EXPECT_TRUE(bTaken);
    // The expectation starts as a full copy of the start values and changes one element in each
    // array, so a change to any other element fails the comparison.
    std::array<int, 16> expectAdjust = adjust;
    expectAdjust[4] = -15;
    std::array<int, 64> expectUnit = unit;
    expectUnit[24] = 25;
    EXPECT_EQ(std::to_array(anAdjust), expectAdjust);
    EXPECT_EQ(std::to_array(anUnit), expectUnit);
}

TEST_F(VoltAdjustTest, CancelAfterEditsKeepsTheOpenersValues)
{
    LetRun([&](CDialog& d) {
        TypeOnNextKeyPad("-1.5");
        platform::test::Click(d, 1829);
        platform::test::Click(d, IDCANCEL);
    });
    const bool bTaken = EditHeadVoltages(anAdjust, anUnit);
    // The return value tells the opener whether its arrays were changed.
    EXPECT_FALSE(bTaken);
    EXPECT_EQ(std::to_array(anAdjust), adjust);
    EXPECT_EQ(std::to_array(anUnit), unit);
}

TEST_F(VoltAdjustTest, EnterEndsTheDialogAsOkAndEscapeAsCancel)
{
    EXPECT_EQ(Run(dlg, [](CDialog& d) { platform::test::PressKey(d, VK_RETURN); }), IDOK);
    // A second object, so the Escape check does not depend on the state left by the first run.
    CHeadVoltAdjustDlg other;
    EXPECT_EQ(Run(other, [](CDialog& d) { platform::test::PressKey(d, VK_ESCAPE); }), IDCANCEL);
}

// The head on/off and heater toggles: Y R O M K B Gy C left to right.
constexpr UINT kHeadToggles[] = {1785, 1789, 1786, 1790, 1787, 1791, 1788, 1792};
constexpr UINT kHeaterToggles[] = {1003, 1011, 1005, 1013, 1007, 1015, 1009, 1017};
// Places match those of the toggles, so index 5 is the sixth head, B or V by ink kind, and index 6
// is Gy.
constexpr UINT kHeaterTemperatures[] = {1004, 1012, 1006, 1014, 1008, 1016, 1010, 1018};

TEST_F(HeadScreenTest, AHeadFlagOfTwoShowsOnAndTogglesToOffThenOn)
{
    int flags[16];
    // The third head gets 2, the other shown heads 0, and the elements from 8 on get 7, a value
    // that must come back untouched.
    for (int i = 0; i < 16; ++i)
        flags[i] = i == 2 ? 2 : (i < 8 ? 0 : 7);
    std::vector<CString> texts;
    LetRun([&](CDialog& d) {
        texts.push_back(TextOf(d, kHeadToggles[2]));
        texts.push_back(TextOf(d, kHeadToggles[0]));
        // The first click takes 2 to off and the next two go on and off again, so the flag ends as
        // 0. The first head goes from 0 to 1: a toggle stores 1 for on and does not bring the 2
        // back.
        platform::test::Click(d, kHeadToggles[2]);
        texts.push_back(TextOf(d, kHeadToggles[2]));
        platform::test::Click(d, kHeadToggles[2]);
        platform::test::Click(d, kHeadToggles[2]);
        platform::test::Click(d, kHeadToggles[0]);
        texts.push_back(TextOf(d, kHeadToggles[0]));
        platform::test::Click(d, IDOK);
    });
    const bool bTaken = EditHeadControl(flags);
    EXPECT_TRUE(bTaken);
    EXPECT_EQ(texts, (std::vector<CString>{"ON", "OFF", "OFF", "ON"}));
    EXPECT_EQ(std::to_array(flags), (std::array<int, 16>{1, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 7, 7, 7}));
}

TEST_F(HeadScreenTest, EnterDoesNothingAndEscapeCancelsKeepingTheFlags)
{
    int flags[16];
    std::fill(std::begin(flags), std::end(flags), 1);
    // Both start with values that fail the checks, so the test cannot pass if the callback does
    // not run.
    bool bEndedByEnter = true;
    INT_PTR nEscape = -1;
    LetRun([&](CDialog& d) {
        // An edit is made first, so that Cancel has something to discard.
        platform::test::Click(d, kHeadToggles[5]);
        platform::test::PressKey(d, VK_RETURN);
        bEndedByEnter = platform::test::EndRequested(d);
        platform::test::PressKey(d, VK_ESCAPE);
        nEscape = platform::test::EndResult(d);
    });
    const bool bTaken = EditHeadControl(flags);
    EXPECT_FALSE(bEndedByEnter);
    EXPECT_EQ(nEscape, IDCANCEL);
    EXPECT_FALSE(bTaken);
    EXPECT_EQ(std::to_array(flags), (std::array<int, 16>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(HeadScreenTest, TheSixthHeadIsNamedByTheInkKindAndTheThirdIsAlwaysO)
{
    std::vector<CString> labels;
    for (int nKind : {0, 1, 2}) {
        screen.ship.m_nKindOfInk = nKind;
        CHeadControlDlg head;
        Run(head, [&](CDialog& d) {
            // Joins the labels of the third and sixth heads into one text. Each ink kind adds two
            // of them, head dialog then heater dialog, and only kind 1 turns the B into V.
            labels.push_back(TextOf(d, IDC_HEAD_CONTROL_LABEL_O) + TextOf(d, IDC_HEAD_CONTROL_LABEL_B));
            platform::test::Click(d, IDCANCEL);
        });
        CHeaterControlDlg heater;
        Run(heater, [&](CDialog& d) {
            labels.push_back(TextOf(d, IDC_HEATER_LABEL_O) + TextOf(d, IDC_HEATER_LABEL_B));
            platform::test::Click(d, IDCANCEL);
        });
    }
    EXPECT_EQ(labels, (std::vector<CString>{"OB", "OB", "OV", "OV", "OB", "OB"}));
}

TEST_F(HeadScreenTest, TheHeaterEditorTogglesAndTakesTemperaturesWithinItsLimits)
{
    screen.ship.m_nKindOfInk = 1;
    int enable[16];
    int temperature[16];
    for (int i = 0; i < 16; ++i) {
        // The elements from 8 on get 5 and 999, which the editor itself would not produce, so the
        // comparison at the end proves that they are passed through.
        enable[i] = i < 8 ? 1 : 5;
        temperature[i] = i < 8 ? 320 : 999;
    }
    std::vector<CString> texts, titles;
    LetRun([&](CDialog& d) {
        texts.push_back(TextOf(d, kHeaterTemperatures[0]));
        texts.push_back(TextOf(d, kHeaterToggles[3]));
        platform::test::Click(d, kHeaterToggles[3]);
        texts.push_back(TextOf(d, kHeaterToggles[3]));
        CString strTitle;
        // These lie just outside the range at either end. The entries after them, 40.0 and 10.0,
        // are the limits themselves and are accepted.
        for (const char* pszRefused : {"9.9", "40.1"}) {
            TypeOnNextKeyPad(pszRefused, true, &strTitle);
            platform::test::Click(d, kHeaterTemperatures[5]);
            titles.push_back(strTitle);
        }
        TypeOnNextKeyPad("40.0", false, &strTitle);
        platform::test::Click(d, kHeaterTemperatures[5]);
        titles.push_back(strTitle);
        TypeOnNextKeyPad("10.0", false, &strTitle);
        // The lower limit goes to another head, so both accepted values can be seen in the result:
        // 400 in element 5 and 100 in element 6.
        platform::test::Click(d, kHeaterTemperatures[6]);
        titles.push_back(strTitle);
        texts.push_back(TextOf(d, kHeaterTemperatures[5]));
        platform::test::Click(d, IDOK);
    });
    const bool bTaken = EditHeaters(enable, temperature);
    EXPECT_TRUE(bTaken);
    EXPECT_EQ(texts, (std::vector<CString>{"32.0", "ON", "OFF", "40.0"}));
    EXPECT_EQ(titles, (std::vector<CString>{"Heater Temperature - V", "Heater Temperature - V",
                                            "Heater Temperature - V", "Heater Temperature - Gy"}));
    EXPECT_EQ(std::to_array(enable), (std::array<int, 16>{1, 1, 1, 0, 1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(std::to_array(temperature),
              (std::array<int, 16>{320, 320, 320, 320, 320, 400, 100, 320, 999, 999, 999, 999, 999, 999, 999, 999}));
}

TEST_F(HeadScreenTest, TheHeaterEditorEndedWithCancelKeepsBothArrays)
{
    int enable[16] = {1, 1, 1, 1, 1, 1, 1, 1};
    int temperature[16] = {320, 320, 320, 320, 320, 320, 320, 320};
    LetRun([&](CDialog& d) {
        // Changes one toggle and one temperature before Cancel; the opener's arrays must show
        // neither, so the edits stay within the dialog until OK.
        platform::test::Click(d, kHeaterToggles[0]);
        TypeOnNextKeyPad("25.0");
        platform::test::Click(d, kHeaterTemperatures[0]);
        platform::test::Click(d, IDCANCEL);
    });
    const bool bTaken = EditHeaters(enable, temperature);
    EXPECT_FALSE(bTaken);
    EXPECT_EQ(enable[0], 1);
    EXPECT_EQ(temperature[0], 320);
}

} // namespace
