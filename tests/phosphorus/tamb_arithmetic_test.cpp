/*
 * Checks the phosphorus rating's arithmetic helpers directly, with no form or tables, using worked
 * numbers and boundary cases. The cases cover which branch a value equal to the threshold takes,
 * rounding halves to the even neighbour, widths falling to a listed class, and powers with no real
 * result. They also cover the factor an entered amount forms with a table value and the rating
 * word's override. Text or values that are not numbers, such as NaN and infinity, are expected to
 * throw ConversionError instead of producing an index.
 */
#include "phosphorus/tamb_arithmetic.h"

#include "assessment/assessment_record.h"
#include "util/number_text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace verdalis::phosphorus {
namespace {

// The arguments are soil test, percent clay and threshold. A test equal to the threshold uses K ×
// 0.002 × test: 1.375 × 0.002 × 50 = 0.1375.
TEST(TotalPFactor, ThresholdItselfTakesTheLowerBranch)
{
    // 10 % clay gives K = 0.58 - 0.784 + 1.579 = 1.375.
    EXPECT_NEAR(totalPFactor(50, 10, 50), 1.375 * 0.002 * 50, 1e-12);
    EXPECT_NEAR(totalPFactor(50, 10, 50), 0.1375, 1e-12);
    // At test 100 the expected value is K × 0.1, which is the lower branch's 0.1375 at 50, plus 50
    // × 0.002, giving 0.2375.
    EXPECT_NEAR(totalPFactor(100, 10, 50), 1.375 * 0.1 + 50 * 0.002, 1e-12);
    EXPECT_NEAR(totalPFactor(100, 10, 50), 0.2375, 1e-12);
    // With no clay, K is the constant 1.579 and the lower branch applies at 20.
    EXPECT_NEAR(totalPFactor(20, 0, 50), 1.579 * 0.002 * 20, 1e-12);
}

TEST(ComponentIndex, FourPoundsIsAHundredAndHalvesGoToTheEvenNeighbour)
{
    struct Case {
        double pounds;
        float index;
    };
    // Four pounds give 100, so each pound is 25 points before rounding: 0.5 → 12.5 → 12, 0.54 →
    // 13.5 → 14, 0.06 → 1.5 → 2, 0.1 → 2.5 → 2, 10.02 → 250.5 → 250.
    for (const Case& c : {Case{0, 0}, Case{4, 100}, Case{0.5, 12}, Case{0.54, 14}, Case{0.02, 0},
                          Case{0.06, 2}, Case{0.1, 2}, Case{10.02, 250}}) {
        EXPECT_EQ(componentIndex(c.pounds), c.index) << c.pounds;
    }
    // 0.54f as the record holds it lies a little above 0.54: still 14.
    EXPECT_EQ(componentIndex(0.54f), 14);
    // A value that is no finite number throws rather than returning an index.
    EXPECT_THROW(componentIndex(std::nan("")), ConversionError);
    EXPECT_THROW(componentIndex(INFINITY), ConversionError);
}

TEST(BufferWidthClass, TotalWidthFallsToTheClassBelow)
{
    struct Case {
        int width;
        int widthClass;
    };
    // Widths fall to the class at or below them among 0, 5, 10, 25, 30, 50, 75 and 100. Anything
    // above 100 stays 100, and negative widths come back unchanged.
    for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 5}, Case{9, 5}, Case{14, 10}, Case{29, 25}, Case{30, 30},
                          Case{49, 30}, Case{50, 50}, Case{74, 50}, Case{75, 75}, Case{99, 75}, Case{100, 100},
                          Case{250, 100}, Case{-1, -1}, Case{-30, -30}}) {
        EXPECT_EQ(bufferWidthClass(c.width), c.widthClass) << c.width;
    }
    EXPECT_TRUE(isListedBufferClass(0));
    EXPECT_TRUE(isListedBufferClass(75));
    EXPECT_FALSE(isListedBufferClass(70));
    // A negative width passes through bufferWidthClass but is not a listed class.
    EXPECT_FALSE(isListedBufferClass(-1));
}

TEST(DrainageIndex, DepthAboveAFootOverSpacingInHundredsOfFeetSquared)
{
    // The depth in inches less a foot, in feet, is divided by the spacing in hundreds of feet
    // squared, then scaled by the first argument. For example (36 − 12)/12 = 2 and 0.5² = 0.25, so
    // 2/0.25 = 8. A depth of 42 gives 1.2 × 2.5 / 0.64, and a depth of 12 gives 0.
    EXPECT_DOUBLE_EQ(drainageIndex(1, 36, 50), 8);
    EXPECT_DOUBLE_EQ(drainageIndex(1.2, 42, 80), 1.2 * 2.5 / 0.64);
    EXPECT_DOUBLE_EQ(drainageIndex(1, 12, 50), 0);
}

TEST(RealPower, NoRealValueIsNothing)
{
    EXPECT_DOUBLE_EQ(*realPower(4, 0.5), 2);
    EXPECT_DOUBLE_EQ(*realPower(-8, 1), -8);
    // A negative base to a fractional power and zero to a negative power have no real result and
    // give an empty optional.
    EXPECT_FALSE(realPower(-1, 0.5));
    EXPECT_FALSE(realPower(0, -0.5));
}

TEST(UserAdjustment, EnteredPoundsScaleTheTableValue)
{
    constexpr float notEntered = assessment::nutrientNotEntered;
    struct Case {
        float entered;
        double table;
        double factor;
        bool noUsableValue;
    };
    // The factor is entered over table: 120 of 60 gives 2, and not entered gives 1. With a zero
    // table the factor is the entered value (5 gives 5, but 0 gives 1). A negative entry gives 0
    // with noUsableValue set.
    for (const Case& c : {Case{60, 60, 1, false}, Case{120, 60, 2, false}, Case{66, 60, 1.1, false},
                          // The list holds 7.9 in single precision; the table's 7.9 is the same value.
                          Case{7.9f, 7.9, 1, false}, Case{notEntered, 60, 1, false}, Case{notEntered, 0, 1, false},
                          Case{5, 0, 5, false}, Case{0, 0, 1, false}, Case{-3, 0, 0, true}, Case{0, 12, 0, false}}) {
        const UserAdjustment adjustment = userAdjustment(c.entered, c.table);
        EXPECT_NEAR(adjustment.factor, c.factor, 1e-6) << c.entered << " of " << c.table;
        EXPECT_EQ(adjustment.noUsableValue, c.noUsableValue) << c.entered << " of " << c.table;
        EXPECT_TRUE(std::isfinite(adjustment.factor) && adjustment.factor >= 0);
    }
}

TEST(RatingWord, ClassesAndTheSubsoilOverride)
{
    struct Case {
        float total;
        bool subsoilOverride;
        std::string_view word;
    };
    // Totals up to 25 are Low, up to 50 Medium, up to 100 High, and above that Very High. The
    // subsoil override turns any total up to 100 into "HIGH", even 20.
    for (const Case& c : {Case{0, false, "Low"}, Case{25, false, "Low"}, Case{26, false, "Medium"},
                          Case{50, false, "Medium"}, Case{51, false, "High"}, Case{100, false, "High"},
                          Case{101, false, "Very High"}, Case{20, true, "HIGH"}, Case{100, true, "HIGH"},
                          Case{101, true, "Very High"}, Case{120, true, "Very High"}}) {
        EXPECT_EQ(ratingWord(c.total, c.subsoilOverride), c.word) << c.total << " " << c.subsoilOverride;
    }
}

} // namespace
} // namespace verdalis::phosphorus
