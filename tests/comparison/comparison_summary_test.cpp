// The summary of a comparison: the sections the calculation type calls for,
// the column widths, ADDITION and REDUCTION with their units, the acres
// factor, the frame, the labels and the chart.
#include "comparison/comparison_summary.h"
#include "util/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using assessment::CalculationType;
using comparison::ComparedSide;
using ::testing::ElementsAre;

// Collects the text of each log line in order and drops the styles, so ElementsAre can compare a
// whole summary at once.
std::vector<std::string> texts(const std::vector<comparison::LogLine>& lines)
{
    std::vector<std::string> result;
    for (const auto& line : lines) {
        result.push_back(line.text);
    }
    return result;
}

// The tests below read the three numbers as N lost, particulate P and sediment. The last two are
// multiplied by the acres factor, so at 40 acres 1.25 × 40 = 50, 1.5 × 40 = 60, 3 × 40 = 120 and
// 2.5 × 40 = 100.
const ComparedSide before{"Before", CalculationType::ZorvAndTamb, 120.5, 1.25, 3};
const ComparedSide after{"After", CalculationType::ZorvAndTamb, 100.5, 1.5, 2.5};

TEST(ComparisonSummary, ATwentyPoundReductionOfNitrogen)
{
    // Zorv alone gives only the nitrogen section. Each section is seven lines: a heading, the two
    // sides, a rule, the result and two blank lines. Here 120.5 − 100.5 = 20, and because the
    // after side is lower the result reads REDUCTION.
    const auto lines = comparison::summaryLines(before, after, CalculationType::Zorv, 1);
    EXPECT_THAT(texts(lines), ElementsAre("NITROGEN REDUCTIONS/ADDITIONS", "   Total N Lost (Before) =  120.50",
                                          "   Total N Lost (After)  =  100.50",
                                          "   _________________________________",
                                          "   REDUCTION = 20 lbs N/yr/field", " ", " "));
    // The heading is bold and underlined, and the value lines and the result are bold.
    EXPECT_EQ(lines[0].style, rtf::styles::boldUnderline);
    EXPECT_EQ(lines[1].style, rtf::styles::bold);
    EXPECT_EQ(lines[4].style, rtf::styles::bold);

    // The caption is the signed change, after minus before: 100.5 − 120.5 = −20. The hint shows
    // the raw values (120.5, not the summary's 120.50).
    const auto label = comparison::nitrogenLabel(before, after);
    EXPECT_EQ(label.caption, "-20 lbs N/yr/field");
    EXPECT_EQ(label.hint, "BEFORE (Before):\n     Total N Lost = 120.5\nAFTER  (After):\n     Total N Lost = 100.5");
}

TEST(ComparisonSummary, PhosphorusAndSedimentScaleByTheAcresAndAWidthFollowsTheLongerValue)
{
    // Tamb gives the phosphorus and sediment sections but no nitrogen. Phosphorus rises from 50 to
    // 60, an ADDITION of 10, and sediment falls from 120 to 100, a REDUCTION of 20. "(After)"
    // takes an extra space so its "=" lines up with the one after "(Before)".
    const auto lines = comparison::summaryLines(before, after, CalculationType::Tamb, 40);
    EXPECT_THAT(texts(lines),
                ElementsAre("PHOSPHOROUS REDUCTIONS/ADDITIONS", "   Particulate P (Before) =  50.00",
                            "   Particulate P (After)  =  60.00", "   _________________________________",
                            "   ADDITION = 10 lbs P/yr/field", " ", " ", "SEDIMENT REDUCTIONS/ADDITIONS",
                            "   Sediment (Before) =  120.00", "   Sediment (After)  =  100.00",
                            "   _________________________________", "   REDUCTION = 20 t/yr/field", " ", " "));
    // A positive change is captioned without a plus sign, and the phosphorus hint is laid out
    // differently from the nitrogen one.
    const auto label = comparison::phosphorusLabel(before, after, 40);
    EXPECT_EQ(label.caption, "10 lbs P/yr/field");
    EXPECT_EQ(label.hint, "Particulate P (Before) =1.25\nAFTER  (After):\n     Particulate P =1.5");
}

TEST(ComparisonSummary, NoChangeIsAnAdditionOfZero)
{
    // With equal sides the change is 0, and it is reported as an ADDITION, so only a strict
    // decrease reads as a reduction.
    const auto lines = comparison::summaryLines(before, before, CalculationType::Zorv, 1);
    EXPECT_EQ(lines[4].text, "   ADDITION = 0 lbs N/yr/field");
}

TEST(ComparisonSummary, AnEmptyAcresBoxIsAFactorOfOne)
{
    // An empty box leaves the per-acre values unchanged, while text that is not a number throws
    // instead of defaulting.
    EXPECT_EQ(comparison::acresFactor(""), 1.0);
    EXPECT_EQ(comparison::acresFactor("40"), 40.0);
    EXPECT_THROW(comparison::acresFactor("forty"), ConversionError);
}

TEST(ComparisonSummary, TheFrameRightAlignsEveryLogLineInStars)
{
    // Each line is right-aligned to 37 columns between a leading "*" and a trailing "    *": 1 +
    // 30 spaces + 7 letters of HEADING + 4 + 1 = 43, the width of the star rows above and below.
    const auto framed = comparison::framedLines({"HEADING", " "});
    ASSERT_EQ(framed.size(), 4u);
    EXPECT_EQ(framed[0], std::string(43, '*'));
    EXPECT_EQ(framed[1], "*" + std::string(30, ' ') + "HEADING    *");
    EXPECT_EQ(framed[2], "*" + std::string(37, ' ') + "    *");
    EXPECT_EQ(framed[1].size(), 43u);
    EXPECT_EQ(framed[3], std::string(43, '*'));
}

TEST(ComparisonSummary, TheChartPairsEachValueWithItsDifferenceAsSharesOfTheLarger)
{
    // There are six bars, a before/after pair each for N, P and sediment, and P and sediment use
    // the acre-scaled values. The larger bar of each pair is 100 and the other is its share, so
    // particulate P before is 100 × 50 / 60 ≈ 83.3.
    const auto chart = comparison::comparisonChart(before, after, CalculationType::ZorvAndTamb, 40);
    ASSERT_EQ(chart.bars.size(), 6u);
    EXPECT_EQ(chart.bars[0].label, "N lost (lbs) before: 120.5");
    EXPECT_EQ(chart.bars[1].label, "after: 100.5 (-20)");
    EXPECT_DOUBLE_EQ(chart.bars[0].value, 100);
    EXPECT_DOUBLE_EQ(chart.bars[3].value, 100);
    EXPECT_NEAR(chart.bars[2].value, 100 * 50.0 / 60, 1e-9);
    EXPECT_EQ(chart.bars[3].label, "after: 60 (+10)");
    EXPECT_EQ(chart.bars[5].label, "after: 100 (-20)");

    // This side is built from only a name and a type. A Zorv chart holds just the nitrogen pair,
    // and a pair whose larger value is 0 gives a 0 bar.
    const ComparedSide nothing{"Nothing", CalculationType::Zorv};
    const auto empty = comparison::comparisonChart(nothing, nothing, CalculationType::Zorv, 1);
    ASSERT_EQ(empty.bars.size(), 2u);
    EXPECT_EQ(empty.bars[1].value, 0) << "no division by a larger value of 0";
}

} // namespace
} // namespace verdalis::testing
