// Sweeps on the main window with the bundled tables and the real methods:
// every point is what CALCULATE gives for that value, a value the checks
// refuse fails only its own point, and the user's assessment and table are
// as they were afterwards.
#include "comparison_fixture.h"
#include "program_harness.h"
#include "whatif_cli.h"
#include "whatif/input_sweep.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;

// Pairs a record and an input to sweep with the way a user would type the same value, so each
// sweep point can be compared with a calculation done by hand.
struct EnteredInput {
    std::string_view record;
    whatif::SweepInput input;
    // Enters the value as the user would.
    std::function<void(assessment::TForm1&, const std::string&)> enter;
    std::vector<double> values;
};

class InputSweepTest : public ::testing::Test {
protected:
    // The comparison records are added and the calculation hooks set before start, so CALCULATE in
    // these tests runs CalculateZorv and CalculateTamb on their windows.
    InputSweepTest() : folder("input-sweep"), program(folder.executable())
    {
        addComparisonRecords(folder);
        program.parts.onCalculateZorv = [this] { program.windows.zorv->CalculateZorv(); };
        program.parts.onCalculateTamb = [this] { program.windows.tamb->CalculateTamb(); };
        program.start();
        // The move loads the record into the inputs.
        EXPECT_TRUE(program.windows.records->Table1().locate("RecordName", baseRecord));
    }

    std::vector<whatif::SweepPoint> sweep(whatif::SweepInput input, std::vector<double> values)
    {
        // runSweep is given the form and the batch of the running program, the same objects the
        // hand calculation uses.
        return whatif::runSweep(program.form(), program.batch, input, values);
    }

    // The record after CALCULATE with the value entered by hand; the
    // user's entries are put back afterwards.
    assessment::AssessmentRecord calculateAt(const EnteredInput& entered, double value)
    {
        auto& form = program.form();
        // The record and the four text boxes are saved first, so each hand calculation leaves the
        // form as the sweep found it.
        const assessment::AssessmentRecord userRecord = form.record;
        const std::vector<std::string> entries{form.NAppRateBox.text(), form.SoilTestP1ED.text(),
                                               form.SlopeED.text(), form.SoilLossED.text()};
        std::ostringstream text;
        // The value is written with the stream's default formatting; for example, 1.5 becomes
        // "1.5".
        text << value;
        entered.enter(form, text.str());
        form.CalculateBtnClick();
        const assessment::AssessmentRecord calculated = form.record;
        // Putting back the whole record also restores BMPAcres, which is set directly in the
        // record instead of through a text box.
        form.record = userRecord;
        form.NAppRateBox.setText(entries[0]);
        form.SoilTestP1ED.setText(entries[1]);
        form.SlopeED.setText(entries[2]);
        form.SoilLossED.setText(entries[3]);
        return calculated;
    }

    ProgramFolder folder;
    ProgramHarness program;
};

TEST_F(InputSweepTest, EveryPointIsWhatCalculateGivesForItsValue)
{
    using whatif::SweepInput;
    const std::vector<EnteredInput> cases{
        {baseRecord, SweepInput::NRate, [](auto& form, auto& text) { form.NAppRateBox.setText(text); },
         {0, 150, 300}},
        {baseRecord, SweepInput::SoilTestP, [](auto& form, auto& text) { form.SoilTestP1ED.setText(text); },
         {5, 60, 400}},
        // The nitrogen method knows whole-number slopes only.
        {baseRecord, SweepInput::Slope, [](auto& form, auto& text) { form.SlopeED.setText(text); }, {0, 3, 12}},
        {baseRecord, SweepInput::SoilLoss, [](auto& form, auto& text) { form.SoilLossED.setText(text); },
         {0, 1.5, 8}},
        {withDrainageRecord, SweepInput::BmpAcres,
         [](auto& form, auto& text) { form.record.bmp.BMPAcres = std::stof(text); }, {0, 20, 40}},
    };
    for (const EnteredInput& entered : cases) {
        SCOPED_TRACE(std::string(whatif::inputName(entered.input)));
        // Each case first moves to its own record, which loads that record's inputs into the form.
        ASSERT_TRUE(program.windows.records->Table1().locate("RecordName", entered.record));
        const auto points = sweep(entered.input, entered.values);
        // There is one point for each value, in the order the values were given.
        ASSERT_EQ(points.size(), entered.values.size());
        for (const whatif::SweepPoint& point : points) {
            SCOPED_TRACE(point.value);
            ASSERT_EQ(point.failure, "");
            ASSERT_TRUE(point.nitrogen.has_value());
            // The hand calculation runs after the whole sweep, so it also shows that the sweep
            // left the inputs as they were.
            const assessment::AssessmentRecord calculated = calculateAt(entered, point.value);

            EXPECT_EQ(point.nitrogen->N_Applied, calculated.nitrogen.N_Applied);
            EXPECT_EQ(point.nitrogen->Excess_N_Surface, calculated.nitrogen.Excess_N_Surface);
            EXPECT_EQ(point.nitrogen->N_Lost_Before_BMP, calculated.nitrogen.N_Lost_Before_BMP);
            EXPECT_EQ(point.nitrogen->N_Lost_After_BMP, calculated.nitrogen.N_Lost_After_BMP);
            EXPECT_EQ(point.nitrogen->Total_N_Lost, calculated.nitrogen.Total_N_Lost);
            EXPECT_EQ(point.phosphorus.ParticulateIndex, calculated.phosphorus.ParticulateIndex);
            EXPECT_EQ(point.phosphorus.SolubleIndex, calculated.phosphorus.SolubleIndex);
            EXPECT_EQ(point.phosphorus.LeachateIndex, calculated.phosphorus.LeachateIndex);
            EXPECT_EQ(point.phosphorus.SourceIndex, calculated.phosphorus.SourceIndex);
            // This check makes sure the comparison below is not between two empty ratings.
            ASSERT_TRUE(calculated.phosphorus.TotalPRating.has_value());
            EXPECT_EQ(point.phosphorus.TotalPRating, calculated.phosphorus.TotalPRating);
            EXPECT_EQ(point.phosphorus.RatingWord, calculated.phosphorus.RatingWord);
        }
    }
}

TEST_F(InputSweepTest, TheFiguresFollowTheInput)
{
    const auto nRate = sweep(whatif::SweepInput::NRate, {0, 100, 200, 300});
    // Nitrogen lost never falls as the rate rises, and it ends strictly higher than at zero.
    for (size_t index = 1; index < nRate.size(); ++index) {
        EXPECT_GE(nRate[index].nitrogen->Total_N_Lost, nRate[index - 1].nitrogen->Total_N_Lost);
    }
    EXPECT_GT(nRate.back().nitrogen->Total_N_Lost, nRate.front().nitrogen->Total_N_Lost);

    const auto soilLoss = sweep(whatif::SweepInput::SoilLoss, {0, 10});
    // More soil loss must give a higher particulate index.
    EXPECT_GT(*soilLoss[1].phosphorus.ParticulateIndex, *soilLoss[0].phosphorus.ParticulateIndex);

    // BMP acres are swept on the drainage record: more acres under the practice lose less
    // nitrogen.
    ASSERT_TRUE(program.windows.records->Table1().locate("RecordName", withDrainageRecord));
    const auto bmpAcres = sweep(whatif::SweepInput::BmpAcres, {0, 40});
    EXPECT_LT(bmpAcres[1].nitrogen->Total_N_Lost, bmpAcres[0].nitrogen->Total_N_Lost);
}

TEST_F(InputSweepTest, ARefusedValueFailsOnlyItsPointNamingTheField)
{
    // A refused value, here a negative slope, fails only its own point; the valid value after it
    // is still calculated.
    const auto points = sweep(whatif::SweepInput::Slope, {-1, 3});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_THAT(points[0].failure, HasSubstr("Field Slope"));
    EXPECT_FALSE(points[0].nitrogen.has_value());
    EXPECT_FALSE(points[0].phosphorus.TotalPRating.has_value());
    EXPECT_EQ(points[1].failure, "");
    EXPECT_TRUE(points[1].phosphorus.TotalPRating.has_value());

    // A slope the nitrogen method has no figures for fails that method
    // only: the phosphorus rating of the point stands.
    const auto between = sweep(whatif::SweepInput::Slope, {1.5});
    // 1.5 passes the field check but is not a whole number, so the nitrogen method refuses it
    // while phosphorus still rates the point.
    EXPECT_THAT(between[0].failure, HasSubstr("Invalid Field Slope"));
    EXPECT_FALSE(between[0].nitrogen.has_value());
    EXPECT_TRUE(between[0].phosphorus.TotalPRating.has_value());
    // The sweep shows no message boxes; failures are returned on their points instead.
    EXPECT_TRUE(program.dialogs.messages().empty());
}

TEST_F(InputSweepTest, TheUsersAssessmentAndTableAreAsTheyWere)
{
    auto& form = program.form();
    // Calculating first gives the record figures to compare after the sweeps.
    form.CalculateBtnClick();
    const assessment::AssessmentRecord record = form.record;
    const std::vector<std::string> entries{form.NAppRateBox.text(), form.SoilTestP1ED.text(), form.SlopeED.text(),
                                           form.SoilLossED.text()};
    const std::string table = fileBytes(folder.path("UserTables/UserInputs.dbf"));
    const bool batchRunning = program.batch.listRunning();

    for (const whatif::SweepInput input : {whatif::SweepInput::NRate, whatif::SweepInput::SoilTestP,
                                           whatif::SweepInput::Slope, whatif::SweepInput::SoilLoss,
                                           whatif::SweepInput::BmpAcres}) {
        // The values include -5, so the restoring after a refused point is covered for every input
        // too.
        sweep(input, {-5, 0, 77});
    }

    EXPECT_EQ(form.NAppRateBox.text(), entries[0]);
    EXPECT_EQ(form.SoilTestP1ED.text(), entries[1]);
    EXPECT_EQ(form.SlopeED.text(), entries[2]);
    EXPECT_EQ(form.SoilLossED.text(), entries[3]);
    EXPECT_EQ(form.record.bmp.BMPAcres, record.bmp.BMPAcres);
    EXPECT_EQ(form.record.nitrogen.Total_N_Lost, record.nitrogen.Total_N_Lost);
    EXPECT_EQ(form.record.phosphorus.TotalPRating, record.phosphorus.TotalPRating);
    // The batch list keeps whatever running state it had before.
    EXPECT_EQ(program.batch.listRunning(), batchRunning);
    EXPECT_EQ(fileBytes(folder.path("UserTables/UserInputs.dbf")), table);
}

TEST(SweepValues, CountsTheStepsAndRefusesARangeWithoutPoints)
{
    std::string problem;
    // 0 to 300 in steps of 10 gives 31 points, counting both ends.
    EXPECT_EQ(whatif::sweepValues({0, 300, 10}, problem).size(), 31u);
    // The fourth value is 3 × 0.1 in floating point, 0.30000000000000004, a little past To, yet it
    // is kept: that rounding does not cost the last step.
    EXPECT_EQ(whatif::sweepValues({0, 0.3, 0.1}, problem), (std::vector<double>{0, 0.1, 0.2, 0.30000000000000004}));
    // Equal ends give a single point.
    EXPECT_EQ(whatif::sweepValues({5, 5, 1}, problem), std::vector<double>{5});
    // When the step does not divide the range, the values stop at the last step inside it: 9, not
    // 12.
    EXPECT_EQ(whatif::sweepValues({0, 10, 3}, problem), (std::vector<double>{0, 3, 6, 9}));

    struct Refused {
        whatif::SweepRange range;
        std::string_view named;
    };
    // A zero or negative step, To below From, 1e9 / 1e-3 = 1e12 points, or a NaN end each give no
    // values, with a problem that names the cause.
    for (const Refused& refused : {Refused{{0, 10, 0}, "Step must"}, Refused{{0, 10, -1}, "Step must"},
                                   Refused{{10, 0, 1}, "To must"}, Refused{{0, 1e9, 1e-3}, "Step gives"},
                                   Refused{{std::nan(""), 1, 1}, "From and To"}}) {
        problem.clear();
        EXPECT_TRUE(whatif::sweepValues(refused.range, problem).empty());
        EXPECT_THAT(problem, HasSubstr(refused.named));
    }
}

} // namespace
} // namespace verdalis::testing
