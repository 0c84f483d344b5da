// The What-if tab on the main window with the bundled tables and the real
// methods: a sweep charted and tabled with the current rate and the rate
// meeting the crop's need marked, the window answering between points; the
// advisor's list, a practice applied as if entered by hand; the charts in
// the report when asked; and the messages for a range that is no range.
#include "comparison_fixture.h"
#include "program_harness.h"
#include "reports/print_results_dlg.h"
#include "whatif/sweep_charts.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace verdalis::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Reads the whole file as raw bytes, so table contents can be compared before and after.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class WhatIfTabTest : public ::testing::Test {
protected:
    WhatIfTabTest() : folder("whatif-tab"), program(folder.executable())
    {
        copyBundledProgram(folder);
        // The calculate hooks send the calculation to the real windows' methods, so sweep points
        // use the actual code path.
        program.parts.onCalculateZorv = [this] { program.windows.zorv->CalculateZorv(); };
        program.parts.onCalculateTamb = [this] { program.windows.tamb->CalculateTamb(); };
        program.start();
        // Selects the base record in the records table before each test.
        EXPECT_TRUE(program.windows.records->Table1().locate("RecordName", baseRecord));
    }

    assessment::TForm1& form() { return program.form(); }
    std::string userTable() { return fileBytes((std::filesystem::path(folder.path("UserTables")) / "UserInputs.dbf").string()); }

    ProgramFolder folder;
    ProgramHarness program;
};

TEST_F(WhatIfTabTest, ASweepIsChartedAndTabledWithTheRatesMarkedAndTheWindowAnswering)
{
    const std::string tableBefore = userTable();
    ASSERT_FALSE(tableBefore.empty());
    EXPECT_EQ(form().WhatIfInputCB.text(), "n-rate");
    // Counts message-pump calls so the test can show that the window keeps answering while points
    // are calculated.
    const int eventsBefore = program.application.processMessagesCalls();
    form().WhatIfSweepBtn.onClick();

    // At least one call per point of the 31-point default sweep.
    EXPECT_GE(program.application.processMessagesCalls() - eventsBefore, 31);
    EXPECT_EQ(form().WhatIfProgressLBL.caption(), "31 points calculated");
    const ui::GridSource& table = *form().WhatIfPointsGrid.source();
    ASSERT_EQ(table.rowCount(), 31);
    EXPECT_EQ(table.columnName(0), "n-rate");
    // The current rate carries the "(now)" marker and its neighbour does not.
    EXPECT_EQ(table.cellText(17, 0), "170 (now)");
    EXPECT_EQ(table.cellText(16, 0), "160");
    const ui::LineChartData& nitrogen = form().WhatIfNitrogenChart.data();
    ASSERT_EQ(nitrogen.inputs.size(), 31u);
    ASSERT_EQ(nitrogen.lines.size(), 3u);
    EXPECT_EQ(nitrogen.lines[0].label, "Total N lost");
    EXPECT_EQ(nitrogen.lines[0].values[17], 3720);
    // The parts add up to the total.
    EXPECT_NEAR(nitrogen.lines[1].values[30] + nitrogen.lines[2].values[30], nitrogen.lines[0].values[30], 0.5);
    // Column 8 of the table shows the charted total for the same row, formatted with
    // shortestSingleDecimal.
    EXPECT_EQ(table.cellText(17, 8), shortestSingleDecimal(float(nitrogen.lines[0].values[17])));
    // Two marks: the current rate, and the rate where N applied meets the crop's need.
    ASSERT_EQ(nitrogen.marks.size(), 2u);
    EXPECT_EQ(nitrogen.marks[0].label, "now 170");
    EXPECT_EQ(nitrogen.marks[0].at, 170);
    EXPECT_THAT(nitrogen.marks[1].label, StartsWith("N applied = N needed at "));
    const ui::LineChartData& phosphorus = form().WhatIfPhosphorusChart.data();
    // The phosphorus chart carries five lines, four bands and only the current-rate mark.
    ASSERT_EQ(phosphorus.lines.size(), 5u);
    EXPECT_EQ(phosphorus.lines[0].values[17], 36);
    EXPECT_EQ(phosphorus.bands.size(), 4u);
    EXPECT_EQ(phosphorus.marks.size(), 1u);

    // Nothing of the user's changed: the inputs, the table, the buttons.
    EXPECT_EQ(form().NAppRateBox.text(), "170");
    EXPECT_EQ(userTable(), tableBefore);
    EXPECT_TRUE(form().WhatIfSweepBtn.enabled());
    EXPECT_TRUE(form().TS_Main.enabled());
    EXPECT_TRUE(program.dialogs.messages().empty());

    // Choosing the N rate again runs it to twice the rate meeting the need.
    form().WhatIfInputCB.userSelect(4);
    // Choosing entry 4 sets its own end of range, 12.
    EXPECT_EQ(form().WhatIfToED.text(), "12");
    form().WhatIfInputCB.userSelect(0);
    const double meets = std::stod(nitrogen.marks[1].label.substr(std::string("N applied = N needed at ").size()));
    // Choosing the N rate again sets To to twice the meeting rate, rounded to tens: a mark at 137
    // gives 274, then 27.4 rounds to 27, giving 270.
    EXPECT_EQ(form().WhatIfToED.text(), shortestDecimal(std::round(2 * meets / 10) * 10));
}

TEST_F(WhatIfTabTest, AnAppliedPracticeCalculatesToItsListedFigures)
{
    const std::string tableBefore = userTable();
    const int progressCalls = program.application.processMessagesCalls();
    form().WhatIfAdviseBtn.onClick();
    // At least five pump calls while the practices are calculated.
    EXPECT_GE(program.application.processMessagesCalls() - progressCalls, 5);
    const auto& listed = program.windows.whatIf->listedPractices();
    ASSERT_EQ(listed.size(), 20u);
    const auto& lines = form().WhatIfAdviceLB.items();
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "Now: no BMPs:  Total N lost 3720 lbs  Total P Rating 36 Medium");
    EXPECT_EQ(lines[1], "Cut total N lost most:");
    EXPECT_THAT(lines[2], StartsWith("    " + listed[0].practice.label + ":  Total N lost "));
    EXPECT_EQ(lines[12], "Cut the Total P Rating most:");
    EXPECT_THAT(lines[13], StartsWith("    " + listed[10].practice.label + ":  Total N lost "));
    // The P list is ordered by the rating, down to the tenth.
    EXPECT_LE(*listed[10].phosphorus.TotalPRating, *listed[19].phosphorus.TotalPRating);
    EXPECT_EQ(userTable(), tableBefore);

    // A heading is no practice.
    form().WhatIfAdviceLB.userClick(12);
    form().WhatIfApplyBtn.onClick();
    ASSERT_EQ(program.dialogs.messages().size(), 1u);
    EXPECT_THAT(program.dialogs.messages()[0].text, HasSubstr("choose a practice"));

    form().WhatIfAdviceLB.userClick(2);
    form().WhatIfApplyBtn.onClick();
    // Applying replaces the record's BMPs with the practice's ids and refreshes the count label,
    // as if they had been entered by hand.
    EXPECT_EQ(form().record.bmp.BMPs, listed[0].practice.ids);
    EXPECT_EQ(form().TotalBMPlbl.caption(), "BMP Count = " + std::to_string(form().record.bmp.BMPCount()));
    form().CalculateBtnClick();
    // Exact equality is used, because Calculate and the advisor compute the figures the same way.
    EXPECT_EQ(form().record.nitrogen.Total_N_Lost, listed[0].nitrogen->Total_N_Lost);
    EXPECT_EQ(form().record.phosphorus.TotalPRating, listed[0].phosphorus.TotalPRating);
}

TEST_F(WhatIfTabTest, TheReportTakesTheSweepChartsOnlyWhenAsked)
{
    // The dialog's printout is rebuilt from current state on each call, so each check below reads
    // it fresh.
    reports::TPrintResultsDlg& report = *program.windows.dialogs.PrintResultsDlg;
    form().CalculateBtnClick();
    const std::string userReport = report.printout().text.text();
    const size_t reportCharts = report.printout().charts.size();
    report.IncludeWhatIfCB->setChecked(true);
    // With the box checked but no sweep yet, no charts are added.
    EXPECT_EQ(report.printout().charts.size(), reportCharts) << "no sweep yet";

    form().WhatIfSweepBtn.onClick();
    const ui::Printout withSweep = report.printout();
    // The sweep adds the nitrogen chart and then the phosphorus chart after the report's own
    // charts.
    ASSERT_EQ(withSweep.charts.size(), reportCharts + 2);
    EXPECT_EQ(withSweep.charts[reportCharts].lines, form().WhatIfNitrogenChart.data());
    EXPECT_EQ(withSweep.charts[reportCharts + 1].lines, form().WhatIfPhosphorusChart.data());
    // The last chart is placed after the report's last paragraph.
    EXPECT_EQ(withSweep.charts.back().afterLine, withSweep.text.paragraphCount());
    // The user's calculation is back in the report after the sweep.
    EXPECT_EQ(withSweep.text.text(), userReport);

    report.IncludeWhatIfCB->setChecked(false);
    // Unchecking the box removes the two charts again.
    EXPECT_EQ(report.printout().charts.size(), reportCharts);
}

TEST_F(WhatIfTabTest, ARangeThatIsNoRangeIsNamedAndNothingRuns)
{
    struct Entry {
        std::string from, to, step;
        std::string message;
    };
    for (const Entry& entry : {Entry{"zero", "300", "10", "What-if From: 'zero' is not a number."},
                               Entry{"0", "", "10", "What-if To: '' is not a number."},
                               Entry{"0", "300", "0", "What-if: Step must be a number above 0"},
                               Entry{"300", "0", "10", "What-if: To must not be below From"}}) {
        // Messages are cleared before each entry, so exactly one message must come from each
        // click.
        program.dialogs.clearRecords();
        form().WhatIfFromED.setText(entry.from);
        form().WhatIfToED.setText(entry.to);
        form().WhatIfStepED.setText(entry.step);
        form().WhatIfSweepBtn.onClick();
        ASSERT_EQ(program.dialogs.messages().size(), 1u);
        EXPECT_THAT(program.dialogs.messages()[0].text, HasSubstr(entry.message));
        // A refused range leaves the points grid empty.
        EXPECT_EQ(form().WhatIfPointsGrid.source()->rowCount(), 0);
    }

    program.dialogs.clearRecords();
    // No advice line is selected here, so Apply must ask for a practice.
    form().WhatIfApplyBtn.onClick();
    ASSERT_EQ(program.dialogs.messages().size(), 1u);
    EXPECT_THAT(program.dialogs.messages()[0].text, HasSubstr("choose a practice"));
}

// Points of a field of 2 acres whose crop needs 150 lbs/acre: below the
// need, the need is cut to what was applied.
whatif::SweepPoint ratePoint(double rate, double otherN)
{
    // The field is 2 acres: applied = (rate + otherN) × 2 and need = min(applied, 300). The full
    // need is 300, which is 150 lbs/acre; rate 100 with otherN 0 gives 200 applied and 200 needed.
    whatif::SweepPoint point;
    point.value = rate;
    const float applied = static_cast<float>((rate + otherN) * 2);
    point.nitrogen = assessment::NitrogenResults{};
    point.nitrogen->N_Applied = applied;
    point.nitrogen->N_Needed_Field = std::min(applied, 300.0F);
    return point;
}

TEST(RateMeetingNeed, IsWhereTheAppliedNReachesTheNeed)
{
    struct Case {
        std::vector<double> rates;
        double otherN;
        std::optional<double> meets;
    };
    // Rates 0 to 250 reach 300 applied at 150. With otherN 30, (120 + 30) × 2 = 300, so the answer
    // 120 lies between the points 100 and 200. Rates up to 100 never reach the need. A single
    // point at 200 is expected to give no rate even though it is above the need.
    for (const Case& c : {Case{{0, 50, 100, 150, 200, 250}, 0, 150.0}, Case{{0, 100, 200, 300}, 30, 120.0},
                          Case{{0, 50, 100}, 0, std::nullopt}, Case{{200}, 0, std::nullopt}}) {
        std::vector<whatif::SweepPoint> points;
        for (double rate : c.rates) {
            points.push_back(ratePoint(rate, c.otherN));
        }
        const std::optional<double> meets = whatif::rateMeetingNeed(points);
        // On failure, the number of rates shows which case failed.
        ASSERT_EQ(meets.has_value(), c.meets.has_value()) << c.rates.size();
        if (meets) {
            EXPECT_NEAR(*meets, *c.meets, 1e-6);
        }
    }
}

} // namespace
} // namespace verdalis::testing
