// The entry model of the numeric key pads, without a window: the keys typed, what the entry
// field shows and the value read, under the rules of the numeric pad and of the head-voltage
// pad.

#include "screens/input/keypad_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One key sequence with both readings of the entry, since the text and the value can differ: a
// lone minus is shown as such but reads as 0.
struct EntryCase {
    const char* name;
    KeyPadEntryRules rules;
    const char* keys; // digits, '.', '-', 'D' delete, 'C' clear
    const char* shown;
    // The value times ten to the power of nDecimals, as an exact integer: 1.15 with two decimals
    // is 115, and 12 with one decimal is 120.
    long long nScaled;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// EntryCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

// The limit stops the ninth digit: 123456789 stays at 12345678.
constexpr KeyPadEntryRules kInteger{.nDecimals = 0, .nLimit = 8, .bMinus = true};
constexpr KeyPadEntryRules kTwoDecimals{.nDecimals = 2, .nLimit = 10, .bMinus = true};
// The point is accepted even when eight digits fill the entry, but the decimal after it is not:
// 12345678.9 stops at "12345678." and reads as 123456780.
constexpr KeyPadEntryRules kHeadVolt{.nDecimals = 1, .nLimit = 8, .bMinus = false};

// Zero has its own call because a leading zero is not kept: 0012 gives 12. Any character without a
// case goes to Digit, so a key string may hold nothing but digits and the four signs handled here.
void Type(CKeyPadEntry& entry, const char* pszKeys)
{
    for (const char* p = pszKeys; *p; ++p) {
        switch (*p) {
        case '.': entry.Point(); break;
        case '-': entry.Minus(); break;
        case 'D': entry.Delete(); break;
        case 'C': entry.Clear(); break;
        case '0': entry.Zero(); break;
        default: entry.Digit(*p); break;
        }
    }
}

class KeyPadEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(KeyPadEntryTest, ShowsAndReadsWhatTheKeysTyped)
{
    const EntryCase& c = GetParam();
    CKeyPadEntry entry;
    // The rules are set before the first key, because they decide whether a minus, a point or a
    // further digit is taken.
    entry.SetRules(c.rules);
    Type(entry, c.keys);
    EXPECT_EQ(std::string(entry.Text().GetString()), c.shown);
    EXPECT_EQ(entry.Scaled(), c.nScaled);
}

// Minus, zero and five show how a zero is replaced while the sign stays: the text is -5 and the
// value -500. The last argument names the tests after their case, so each name must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPadEntryTest,
                         ::testing::Values(EntryCase{"NoLeadingZero", kInteger, "0012", "12", 12},
                                           EntryCase{"IntegerLimitOfEight", kInteger, "123456789", "12345678",
                                                     12345678},
                                           EntryCase{"LoneMinus", kInteger, "-", "-", 0},
                                           EntryCase{"MinusThenDigits", kInteger, "-45", "-45", -45},
                                           EntryCase{"MinusZeroThenADigitIsThatDigit", kTwoDecimals, "-05", "-5", -500},
                                           EntryCase{"DecimalsAreExact", kTwoDecimals, "1.15", "1.15", 115},
                                           EntryCase{"ThirdDecimalRefused", kTwoDecimals, "1.159", "1.15", 115},
                                           EntryCase{"PointOnEmptyGivesZeroPoint", kTwoDecimals, ".5", "0.5", 50},
                                           EntryCase{"PointAlone", kTwoDecimals, "3.", "3.", 300},
                                           EntryCase{"DeleteBackToEmpty", kTwoDecimals, "0.D", "0", 0},
                                           EntryCase{"DeleteKeepsALoneMinus", kTwoDecimals, "-5D", "-", 0},
                                           EntryCase{"IntegerPadIgnoresThePoint", kInteger, "1.2", "12", 12},
                                           EntryCase{"HeadVoltHasNoMinus", kHeadVolt, "-12", "12", 120},
                                           EntryCase{"HeadVoltPointAfterEightDigitsButNoDecimal", kHeadVolt,
                                                     "12345678.9", "12345678.", 123456780},
                                           EntryCase{"ClearEmpties", kHeadVolt, "12.5C", "0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyPadEntry, APresetIsReplacedByTheNextKeyAndAFullEntryOnlyWantsARefresh)
{
    CKeyPadEntry entry;
    entry.SetRules(kTwoDecimals);
    // The trailing zero of the preset is not shown, yet the value keeps both decimals: -17.5 reads
    // as -1750.
    entry.Preset("-17.50", 2, true);
    EXPECT_TRUE(entry.IsPreset());
    EXPECT_EQ(std::string(entry.Text().GetString()), "-17.5");
    EXPECT_EQ(entry.Scaled(), -1750);
    // The first digit discards the whole preset, sign included, and starts a new entry: 4 reads as
    // 400.
    EXPECT_TRUE(entry.Digit('4'));
    EXPECT_FALSE(entry.IsPreset());
    EXPECT_EQ(entry.Scaled(), 400);

    Type(entry, ".25");
    // The result tells whether the entry changed. With 4.25 both decimals are used up, so a digit
    // and a zero are each refused and the value stays 425.
    EXPECT_FALSE(entry.Digit('9')) << "the decimals are full: nothing changes";
    EXPECT_FALSE(entry.Zero());
    EXPECT_EQ(entry.Scaled(), 425);
}

} // namespace
