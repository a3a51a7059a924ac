#include "app/unit_conversion.h"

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
        int held;         // mm or tenths of a mm
        int shown;        // hundredths or thousandths of an inch
    };
    for (const Case c : {Case{10, 39}, Case{0, 0}, Case{-10, -39}, Case{17000, 66929}, Case{-10000, -39370},
                         Case{13, 51}, Case{1800, 7087}}) {
        EXPECT_EQ(HeldLengthToKeyPadInch(c.held), c.shown) << c.held;
        // Confirmed unchanged: the held value stays.
        EXPECT_EQ(KeyPadInchToHeldLength(c.shown, c.held), c.held) << c.held;
    }
    // A right margin of 10 mm shown as 0.39 in; a new entry of 0.40 in is 10 mm (1016/100 rounded).
    EXPECT_EQ(KeyPadInchToHeldLength(40, 10), 10);
    EXPECT_EQ(KeyPadInchToHeldLength(100, 10), 25);   // 1.00 in = 25.4 mm
    EXPECT_EQ(KeyPadInchToHeldLength(-5, 0), -1);     // -0.05 in = -1.27 mm
}

} // namespace
