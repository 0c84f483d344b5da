// The nitrogen loss calculation on complete inputs: the report's inputs and
// outputs, the eleven results, the BMP reduction, the labels, the log and
// the chart.
#include "zorv_fixture.h"

#include <gmock/gmock.h>

namespace verdalis::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using CalculateZorv = ZorvFixture;

// The report's INPUTS block for the fixture's worked field: 10 acres of wheat at 150 lbs/acre,
// with a database RYE of 100 and an N factor of 1.2 (100 × 1.2 = the 120 lbs/acre recommended). It
// has 19 lines, so the lines of a chosen BMP start at index 19, which the BMP order test relies
// on.
std::vector<std::string> workedInputLines()
{
    return {"Zorv Results For:  Birch   6/15/2010   12:00:00 AM",
            "",
            "",
            "                              INPUTS",
            " ",
            "Calendar Year:                2010",
            "County:                       Birch",
            "Producer Identifier:          P-17",
            "Tract Number:                 T4",
            "Field Number:                 F2",
            "Soil Series:                  AbC: Abell loam",
            "Field Acres:                  10",
            "Field Slope:                  2",
            "Crop:                         Wheat : ",
            "Wheat NUE:                    0.55",
            "RYE (Database):               100",
            "NFactor (Database):           1.2",
            "N Application Rate:           150 lbs/Acre",
            "Recommended N App Rate:       120 lbs/Acre"};
}

// The OUTPUTS block shared by the worked cases. Callers add the N_Lost_After_BMP line only when a
// BMP is chosen, then the rule line and the total. The amounts hold together: 1,500 applied less
// 1,200 needed leaves 300 excess, split into 15 at the surface and 285 below it. 1,200 × 0.55 NUE
// is 660 used, which leaves 540, and 540 + 285 is the 825 lost before the BMPs.
std::vector<std::string> workedOutputLines()
{
    return {" ",
            " ",
            "                              OUTPUTS",
            " ",
            amountLine("N_Applied (Field Acres) = ", "1,500"),
            amountLine("N_Needed (Field Acres) = ", "1,200"),
            amountLine("Excess_N (Field Acres) = ", "300"),
            amountLine("Excess_N_Surface = ", "15"),
            amountLine("Excess_N_Subsurface = ", "285"),
            amountLine("N_Needed_Field = ", "1,200"),
            amountLine("Utilized_N_Crop = ", "660"),
            amountLine("N_Lost After Crop = ", "540"),
            amountLine("N_Lost Before BMP = ", "825"),
            amountLine("N_Lost_After_Cover_Crops = ", "825")};
}

// Takes the first list by value so it can be extended and returned without changing the caller's
// list.
std::vector<std::string> concat(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(CalculateZorv, WorkedExampleReportsEveryInputAndAmount)
{
    calculate();
    std::vector<std::string> expected = concat(workedInputLines(), workedOutputLines());
    // The 51-space line is the rule above the total, underlined as checked below. The total of 840
    // is the 825 lost below the surface plus the 15 lost at it.
    expected.push_back(std::string(51, ' '));
    expected.push_back(amountLine("Total_N_Lost = ", "840"));
    EXPECT_THAT(reportLines(), ElementsAreArray(expected));
    EXPECT_EQ(formatOfLine(std::string(51, ' ')).style, rtf::styles::underline);
    EXPECT_EQ(formatOfLine("Wheat NUE:                    0.55").color, colors::black);
    // With neither a BMP nor a cover crop chosen, no reduction is looked up and no dialog appears.
    EXPECT_THAT(shell.dialogs.messages(), IsEmpty());
    EXPECT_THAT(factors.reductions, IsEmpty());

    const assessment::NitrogenResults& n = results();
    // The eleven results in a fixed order, compared by index so a failure names the one that
    // differs. N_Lost_After_BMP repeats the 825 because nothing reduces it.
    const std::vector<float> values{n.N_Applied,          n.Excess_N,         n.Excess_N_Surface,
                                    n.Excess_N_Subsurface, n.N_Needed_Field,  n.Utilized_N_Crop,
                                    n.N_Lost_After_Crop,   n.N_Lost_Before_BMP, n.N_Lost_After_Cover_Crops,
                                    n.N_Lost_After_BMP,    n.Total_N_Lost};
    const std::vector<float> expectedValues{1500, 300, 15, 285, 1200, 660, 540, 825, 825, 825, 840};
    for (size_t index = 0; index < values.size(); ++index) {
        EXPECT_NEAR(values[index], expectedValues[index], 1e-3) << "result " << index;
    }
}

TEST_F(CalculateZorv, WorkedExampleShowsTheTotalLogsItAndChartsTheNitrogen)
{
    calculate();
    EXPECT_TRUE(shown("ZorvHeaderlbl"));
    EXPECT_TRUE(shown("TotNLostLbl"));
    EXPECT_EQ(label("TotNLostAnsLbl"), "840 lbs");
    EXPECT_FALSE(shown("ZorvExtraMsg2"));

    const auto& log = shell.control<ui::RichText>("CalcRichEdit");
    ASSERT_EQ(log.lineCount(), 2u);
    EXPECT_EQ(log.line(0), "Zorv RESULTS");
    EXPECT_EQ(log.line(1), "Total N Lost = 840 lbs");
    // The log's heading paragraph is bold and underlined, and the total paragraph is only bold.
    EXPECT_EQ(log.document().paragraphs()[0].runs[0].format.style, rtf::styles::boldUnderline);
    EXPECT_EQ(log.document().paragraphs()[1].runs[0].format.style, rtf::styles::bold);

    const auto& chart = shell.control<ui::BarChart>("NitrogenChart");
    EXPECT_TRUE(chart.visible());
    std::vector<std::pair<std::string, double>> bars;
    for (const ui::ChartBar& bar : chart.data().bars) {
        // The values are rounded so that float arithmetic cannot break the exact match on each
        // pair.
        bars.emplace_back(bar.label, std::round(bar.value));
    }
    // "Lost below surface" carries the 825 lost before the BMPs, not the 285 subsurface excess.
    // Both "Held by" bars are 0 because nothing is chosen. The report keeps exactly one chart,
    // equal to the one on the window.
    EXPECT_THAT(bars, ElementsAre(std::pair<std::string, double>{"Applied", 1500}, std::pair{"Used by crop", 660.0},
                                  std::pair{"Lost at surface", 15.0}, std::pair{"Lost below surface", 825.0},
                                  std::pair{"Held by cover crop", 0.0}, std::pair{"Held by BMPs", 0.0},
                                  std::pair{"Total N lost", 840.0}));
    ASSERT_EQ(report().reportCharts().size(), 1u);
    EXPECT_EQ(report().reportCharts()[0], chart.data());
}

TEST_F(CalculateZorv, ControlledDrainageOnFourOfTenAcresHalvesTheirLoss)
{
    // Each BMP entry gives a name, an identifier and a width, and the second argument is the acres
    // affected. The expected 660 follows from 4 of the 10 acres carrying 4/10 of the 825, which is
    // 330. Halving that share keeps 165 back, so 825 − 165 = 660, and the total is 660 + 15 = 675.
    chooseBmps({{"Controlled Drainage", "3", ""}}, 4);
    calculate();
    std::vector<std::string> inputs = workedInputLines();
    inputs.push_back("BMPs:                         Controlled Drainage");
    inputs.push_back("BMP Acres Affected:           4");
    std::vector<std::string> expected = concat(inputs, workedOutputLines());
    expected.push_back(amountLine("N_Lost_After_BMP = ", "660"));
    expected.push_back(std::string(51, ' '));
    expected.push_back(amountLine("Total_N_Lost = ", "675"));
    EXPECT_THAT(reportLines(), ElementsAreArray(expected));
    EXPECT_THAT(factors.reductions, ElementsAre("bmp 3 "));
    EXPECT_NEAR(results().N_Lost_After_BMP, 660, 1e-3);
    EXPECT_EQ(label("TotNLostAnsLbl"), "675 lbs");
}

TEST_F(CalculateZorv, OnlyTheFirstNitrogenBmpInListOrderApplies)
{
    // Of three BMPs, only B, with identifier 3, reaches the reduction lookup. The total matches
    // the Controlled Drainage case.
    chooseBmps({{"A", "5", ""}, {"B", "3", ""}, {"C", "1", "30"}}, 4);
    calculate();
    EXPECT_THAT(factors.reductions, ElementsAre("bmp 3 "));
    const std::vector<std::string> lines = reportLines();
    // Indices 19 to 22 are the lines right after the 19 input lines. Each BMP name is on its own
    // line, the later ones are indented under the label, C's third field adds its width, and the
    // acres line closes the block.
    EXPECT_THAT(std::vector(lines.begin() + 19, lines.begin() + 23),
                ElementsAre("BMPs:                         A", "                              B",
                            "                              C    Width = 30 ft.", "BMP Acres Affected:           4"));
    EXPECT_EQ(label("TotNLostAnsLbl"), "675 lbs");
}

TEST_F(CalculateZorv, CoverCropReducesTheLossBeforeTheBmps)
{
    shell.control<ui::ComboBox>("CoverCropBox").setText("Rye");
    // The fake's cover crop reduction of 0.2 takes the 825 down to 660 before any BMP, so the
    // total is 660 + 15 = 675. The lookup is recorded with the crop name and a width of -1.
    factors.reduction = 0.2f;
    calculate();
    EXPECT_THAT(factors.reductions, ElementsAre("covercrop Rye -1"));
    EXPECT_NEAR(results().N_Lost_After_Cover_Crops, 660, 1e-3);
    EXPECT_NEAR(results().Total_N_Lost, 675, 1e-3);
    const std::vector<std::string> lines = reportLines();
    EXPECT_NE(std::ranges::find(lines, "Cover Crop:                   Rye"), lines.end());
}

TEST_F(CalculateZorv, RateEqualToTheNeedCountsNoExcessAndSaysSo)
{
    // 120 lbs/acre on 10 acres applies exactly the 1,200 needed. The report then puts a notice
    // between the need and the zero excess, and the log gains a blank line and a red warning.
    edit("NAppRateBox").setText("120");
    calculate();
    const std::vector<std::string> lines = reportLines();
    const auto need = std::ranges::find(lines, amountLine("N_Needed (Field Acres) = ", "1,200"));
    ASSERT_NE(need, lines.end());
    EXPECT_THAT(std::vector(need + 1, need + 7),
                ElementsAre("", "    *** N Applied (1200) <= N Needed (1200)",
                            "    *** Changing N_Needed to N Applied...",
                            "    *** " + amountLine("N Applied = ", "1,200"), "",
                            amountLine("Excess_N (Field Acres) = ", "0")));
    EXPECT_EQ(formatOfLine("    *** Changing N_Needed to N Applied...").style, rtf::styles::italic);
    EXPECT_EQ(formatOfLine("    *** Changing N_Needed to N Applied...").color, colors::red);
    EXPECT_EQ(results().Excess_N, 0);
    EXPECT_TRUE(shown("ZorvExtraMsg2"));
    const auto& log = shell.control<ui::RichText>("CalcRichEdit");
    ASSERT_EQ(log.lineCount(), 4u);
    EXPECT_EQ(log.line(2), " ");
    EXPECT_EQ(log.line(3), "The amount of N added is LESS THAN the crop needs.");
    EXPECT_EQ(log.document().paragraphs()[3].runs[0].format.color, colors::red);
}

TEST_F(CalculateZorv, ProducerRyeOfZeroMakesAllAppliedNitrogenExcess)
{
    // A producer RYE replaces the database lookup, so ryeCalls stays 0. With a need of 0, all
    // 1,500 applied counts as excess and as loss.
    edit("RYEBox").setText("0");
    calculate();
    EXPECT_EQ(factors.ryeCalls, 0);
    EXPECT_EQ(results().N_Needed_Field, 0);
    EXPECT_NEAR(results().Excess_N, 1500, 1e-3);
    EXPECT_NEAR(results().Total_N_Lost, 1500, 1e-3);
    const std::vector<std::string> lines = reportLines();
    EXPECT_NE(std::ranges::find(lines, "RYE (Producer):               0"), lines.end());
    EXPECT_NE(std::ranges::find(lines, "Recommended N App Rate:       0 lbs/Acre"), lines.end());
    // 1500 applied against a need of 0: the need is not raised.
    EXPECT_FALSE(shown("ZorvExtraMsg2"));
}

TEST_F(CalculateZorv, AlfalfaTakesNoNitrogenWhileAlfalfaHayIsCalculated)
{
    // Each of these names, including the lowercase "alf", gets the agronomic crop report instead
    // of a calculation: 0 lbs and no chart. "Alfalfa Hay" with crop code 4 is calculated like the
    // worked wheat.
    for (const char* agronomic : {"Alfalfa", "PEANUTS", "alf"}) {
        crop(agronomic);
        calculate();
        EXPECT_THAT(reportLines(), ElementsAre(std::string(agronomic) + " is an Agronomic Crop",
                                               "No Nitrogen Should Be Applied.", "", "", "Total_N_Lost = 0"))
            << agronomic;
        EXPECT_EQ(formatOfLine("No Nitrogen Should Be Applied.").color, colors::red);
        EXPECT_EQ(label("TotNLostAnsLbl"), "0 lbs");
        EXPECT_FALSE(shown("NitrogenChart"));
    }
    crop("Alfalfa Hay");
    setWorkedZorvCropCode("4");
    calculate();
    EXPECT_EQ(label("TotNLostAnsLbl"), "840 lbs");
}

TEST_F(CalculateZorv, MarkedCropIsAPastureUnlessItIsAVegetable)
{
    // A crop name ending in "**" is refused as a pasture. The refusal brings a message box, three
    // identification lines taken from the boxes, and N/A in the shown total label and in the log,
    // while the header stays hidden.
    crop("Pasture**");
    calculate();
    EXPECT_THAT(shell.dialogs.messageTexts(),
                ElementsAre("Zorv was not developed for pastures,\nthus there is no output value."));
    EXPECT_THAT(reportLines(), ElementsAre("Producer ID: P-17", "Tract Num:  T4", "County:  Birch",
                                           "Zorv was not developed for pastures, thus there is no output value."));
    EXPECT_EQ(label("TotNLostAnsLbl"), "N/A");
    EXPECT_TRUE(shown("TotNLostAnsLbl"));
    EXPECT_FALSE(shown("ZorvHeaderlbl"));
    EXPECT_EQ(shell.control<ui::RichText>("CalcRichEdit").line(0), "Total N Lost = N/A");

    shell.dialogs.clearRecords();
    // The same mark on a crop flagged IsVegetableCrop is calculated instead. With a database N
    // factor of 0, the recommended rate is 80 lbs/acre, so 800 are needed and 700 are excess. The
    // total of 1,100 is the 400 the crop leaves plus all of the 700 excess.
    crop("Tomatoes**");
    setWorkedZorvCropCode("5");
    shell.form().record.zorvCrop.IsVegetableCrop = true;
    calculate();
    EXPECT_THAT(shell.dialogs.messages(), IsEmpty());
    const std::vector<std::string> lines = reportLines();
    EXPECT_NE(std::ranges::find(lines, "NFactor (Database):           0"), lines.end());
    EXPECT_NE(std::ranges::find(lines, "Recommended N App Rate:       80 lbs/Acre"), lines.end());
    // 800 of the 1500 applied are needed; half of those the crop uses.
    EXPECT_NEAR(results().Utilized_N_Crop, 400, 1e-3);
    EXPECT_EQ(label("TotNLostAnsLbl"), "1,100 lbs");
}

} // namespace
} // namespace verdalis::testing
