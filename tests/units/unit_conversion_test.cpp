#include "units/unit_conversion.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitConversion, ExactFactors)
{
    EXPECT_EQ(MillimeterToInch(25.4), 1.0);
    EXPECT_EQ(MeterToYard(0.9144), 1.0);
    EXPECT_EQ(MillimeterToInch(1000), 39.37007874015749);
    EXPECT_EQ(MeterToFeet(1), 3.2808398950131235);
    EXPECT_EQ(MeterToInch(1), 39.37007874015748);
    EXPECT_EQ(MillimeterToFeet(1), 0.0032808398950131233);
    EXPECT_EQ(MillimeterToYard(1), 0.0010936132983377078);
    EXPECT_EQ(SquareMeterToSquareFeet(1), 10.763910416709724);
    EXPECT_EQ(InchToMillimeter(1), 25.4);
    // Multiplied, not divided: differs from the quotient in the last place.
    EXPECT_NE(MillimeterToInch(1), 1 / 25.4);
}

TEST(UnitConversion, KeyPadInchesRoundToNearestAndKeepUnchangedValues)
{
    struct Case {
        InchKeyPad pad;
        int held;  // mm or tenths of a mm
        int shown; // hundredths or thousandths of an inch
    };
    // clang-format off
    const Case cases[] = {
        {kInchPadMillimetres, 10, 39},       // right margin 10 mm: 0.39 in, kept at 10 mm when confirmed
        {kInchPadMillimetres, 0, 0},
        {kInchPadMillimetres, -10, -39},
        {kInchPadMillimetres, 13, 51},       // 51.18
        {kInchPadMillimetres, 1800, 7087},   // 7086.61: rounds up
        {kInchPadTenths, 100, 394},          // head gap reference 10.0 mm: 393.7
        {kInchPadTenths, 150, 591},          // its upper limit 15.0 mm: 590.55
        {kInchPadTenths, -10000, -39370},
        {kInchPadPrintOrigin, 200, 79},      // print origin 20.0 mm: 78.74
        {kInchPadPrintOrigin, 2000, 787},    // its limits +-200.0 mm
        {kInchPadPrintOrigin, -2000, -787},
        {kInchPadPrintOrigin, -13, -5},      // -5.12
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(HeldLengthToKeyPadInch(c.held, c.pad), c.shown) << c.held;
        EXPECT_EQ(KeyPadInchToHeldLength(c.shown, c.held, c.pad), c.held) << c.held;
    }
}

TEST(UnitConversion, NewKeyPadEntriesRoundToNearestHeldUnit)
{
    struct Case {
        InchKeyPad pad;
        int keyPad;
        int held;
    };
    const Case cases[] = {
        {kInchPadMillimetres, 40, 10},    // 0.40 in = 10.16 mm
        {kInchPadMillimetres, 100, 25},   // 1.00 in = 25.4 mm
        {kInchPadMillimetres, 2, 1},      // 0.02 in = 0.508 mm: up, not truncated to 0
        {kInchPadMillimetres, -10, -3},   // -0.10 in = -2.54 mm: away from zero, not -2
        {kInchPadTenths, 393, 100},       // 0.393 in = 9.98 mm
        {kInchPadTenths, 591, 150},       // the rounded upper limit stays inside the held range
        {kInchPadPrintOrigin, 78, 198},   // 0.78 in = 19.81 mm
        {kInchPadPrintOrigin, 787, 1999}, // 199.898 mm
        {kInchPadPrintOrigin, -787, -1999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyPadInchToHeldLength(c.keyPad, 0, c.pad), c.held) << c.keyPad;
}

} // namespace
