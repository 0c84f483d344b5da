// The practice advisor on the main window with the bundled tables and the
// real methods: a listed practice, applied and calculated, gives the listed
// figures; the combinations keep the BMP dialog's rules; the user's
// assessment, BMP selection and table are as they were afterwards.
#include "comparison_fixture.h"
#include "program_harness.h"
#include "whatif_cli.h"
#include "phosphorus/bmp_choice.h"
#include "phosphorus/bmp_info_dlg.h"
#include "util/field_split.h"
#include "whatif/advice_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace verdalis::testing {
namespace {

using ::testing::AnyOf;
using ::testing::Each;
using ::testing::Not;

// The checks below show that advice on this record offers only BMPs 1 and 3.
inline constexpr std::string_view nitrogenOnlyRecord = "Ashgrove Wheat Filter Strip";

class PracticeAdvisorTest : public ::testing::Test {
protected:
    PracticeAdvisorTest() : folder("practice-advisor"), program(folder.executable())
    {
        // Each test copies the bundled folder and sets the calculation hooks before start, so
        // CALCULATE runs the real methods.
        copyBundledProgram(folder);
        program.parts.onCalculateZorv = [this] { program.windows.zorv->CalculateZorv(); };
        program.parts.onCalculateTamb = [this] { program.windows.tamb->CalculateTamb(); };
        program.start();
    }

    whatif::Advice adviseOn(std::string_view record)
    {
        // EXPECT rather than ASSERT is used because the helper returns a value; a missing record
        // is reported, and advice is still taken on the current record.
        EXPECT_TRUE(program.windows.records->Table1().locate("RecordName", record));
        return advisor().advise();
    }

    // A fresh advisor is built over the form, the batch and the BMP choice window each time it is
    // needed.
    whatif::PracticeAdvisor advisor() { return {program.form(), program.batch, *program.windows.bmpChoice}; }

    ProgramFolder folder;
    ProgramHarness program;
};

TEST_F(PracticeAdvisorTest, AListedPracticeAppliedAndCalculatedGivesItsListedFigures)
{
    const whatif::Advice advice = adviseOn(baseRecord);
    const auto byNitrogen = whatif::bestByNitrogen(advice);
    const auto byPhosphorus = whatif::bestByPhosphorus(advice);
    const auto reaching = whatif::reachingRating(advice, whatif::RatingClass::Low);
    // Each ranked list holds ten practices.
    ASSERT_EQ(byNitrogen.size(), 10u);
    ASSERT_EQ(byPhosphorus.size(), 10u);
    ASSERT_FALSE(reaching.empty());
    EXPECT_LT(byNitrogen[0]->nitrogen->Total_N_Lost, advice.current.nitrogen->Total_N_Lost);
    EXPECT_LT(*byPhosphorus[0]->phosphorus.TotalPRating, *advice.current.phosphorus.TotalPRating);
    // The nitrogen list is sorted with the least nitrogen lost first.
    EXPECT_LE(byNitrogen[0]->nitrogen->Total_N_Lost, byNitrogen[9]->nitrogen->Total_N_Lost);

    // Each practice is applied and calculated in turn without restoring. Since apply sets the
    // whole selection, the figures must match the listed ones each time.
    for (const whatif::PracticeOutcome* listed : {byNitrogen[0], byNitrogen[9], byPhosphorus[0], reaching[0]}) {
        SCOPED_TRACE(listed->practice.label);
        advisor().apply(listed->practice);
        program.form().CalculateBtnClick();
        const assessment::AssessmentRecord& calculated = program.form().record;
        EXPECT_EQ(calculated.bmp.BMPs, listed->practice.ids);
        EXPECT_EQ(calculated.nitrogen.Total_N_Lost, listed->nitrogen->Total_N_Lost);
        EXPECT_EQ(calculated.phosphorus.TotalPRating, listed->phosphorus.TotalPRating);
        EXPECT_EQ(calculated.phosphorus.RatingWord, listed->phosphorus.RatingWord);
    }
    EXPECT_EQ(reaching[0]->phosphorus.RatingWord, "Low");
}

TEST_F(PracticeAdvisorTest, TheCombinationsKeepTheBmpRules)
{
    const whatif::Advice both = adviseOn(baseRecord);
    // Five BMPs offered (the withdrawn tree and shrub buffer is not): the
    // filter strip at five widths, and two acre shares wherever the filter
    // strip or controlled drainage is chosen.
    EXPECT_EQ(both.outcomes.size(), 16u * 5 * 2 + 8 * 2 + 7);
    for (const whatif::PracticeOutcome& outcome : both.outcomes) {
        SCOPED_TRACE(outcome.practice.label);
        const auto ids = SplitToList(outcome.practice.ids, ',');
        const auto widths = SplitToList(outcome.practice.widths, ',');
        ASSERT_EQ(ids.size(), widths.size());
        // BMP 2 is never offered.
        EXPECT_THAT(ids, Each(Not("2")));
        for (size_t index = 0; index < ids.size(); ++index) {
            if (ids[index] == "1") {
                EXPECT_THAT(widths[index], AnyOf("20", "30", "50", "70", "100"));
            } else {
                EXPECT_EQ(widths[index], "-1");
            }
        }
        // A practice asks for acres only when it holds BMP 1 or BMP 3.
        const bool asksAcres = std::ranges::any_of(ids, [](const std::string& id) { return id == "1" || id == "3"; });
        if (asksAcres) {
            EXPECT_THAT(outcome.practice.acres, AnyOf("20", "40"));
        } else {
            EXPECT_EQ(outcome.practice.acres, "");
        }
        EXPECT_EQ(outcome.failure, "");
    }

    // Without the phosphorus method the dialog drops the BMPs only it
    // offers, so each selection is run once.
    const whatif::Advice nitrogenOnly = adviseOn(nitrogenOnlyRecord);
    // Only BMPs 1 and 3 remain. {1} gives 5 widths × 2 shares = 10, {3} gives 1 × 2 = 2, and {1,3}
    // gives 5 × 2 = 10, for 22 in all.
    EXPECT_EQ(nitrogenOnly.outcomes.size(), 5u * 2 + 1 * 2 + 5 * 2);
    for (const whatif::PracticeOutcome& outcome : nitrogenOnly.outcomes) {
        EXPECT_THAT(SplitToList(outcome.practice.ids, ','), Each(AnyOf("1", "3"))) << outcome.practice.label;
    }
}

TEST_F(PracticeAdvisorTest, TheUsersAssessmentBmpsAndTableAreAsTheyWere)
{
    // This record already has BMPs, so the test covers restoring a selection that is not empty.
    ASSERT_TRUE(program.windows.records->Table1().locate("RecordName", nitrogenOnlyRecord));
    auto& form = program.form();
    form.CalculateBtnClick();
    const assessment::AssessmentRecord record = form.record;
    ASSERT_GT(record.bmp.BMPCount(), 0);
    const auto& dialog = *program.windows.dialogs.BMPInfoDlg;
    const std::vector<std::string> selected = dialog.SelectedBMPsLB->items();
    const std::string table = fileBytes(folder.path("UserTables/UserInputs.dbf"));

    const whatif::Advice advice = advisor().advise();

    // The current outcome is built from the user's own BMPs.
    EXPECT_EQ(advice.current.practice.ids, record.bmp.BMPs);
    EXPECT_EQ(advice.current.nitrogen->Total_N_Lost, record.nitrogen.Total_N_Lost);
    EXPECT_EQ(form.record.bmp.BMPs, record.bmp.BMPs);
    EXPECT_EQ(form.record.bmp.BMPWidths, record.bmp.BMPWidths);
    EXPECT_EQ(form.record.bmp.BMPAcres, record.bmp.BMPAcres);
    EXPECT_EQ(form.record.nitrogen.Total_N_Lost, record.nitrogen.Total_N_Lost);
    EXPECT_EQ(dialog.SelectedBMPsLB->items(), selected);
    // The batch list is not running after advising.
    EXPECT_FALSE(program.batch.listRunning());
    EXPECT_TRUE(program.dialogs.messages().empty());
    EXPECT_EQ(fileBytes(folder.path("UserTables/UserInputs.dbf")), table);

    // The user's own selection is what CALCULATE still gives.
    form.CalculateBtnClick();
    EXPECT_EQ(form.record.nitrogen.Total_N_Lost, record.nitrogen.Total_N_Lost);
}

TEST_F(PracticeAdvisorTest, FieldAcresThatAreNoNumberAreNamed)
{
    ASSERT_TRUE(program.windows.records->Table1().locate("RecordName", baseRecord));
    // Text that is not a number in the field acres box must stop advice before any practice is
    // tried.
    program.form().AcresBox.setText("forty");
    try {
        advisor().advise();
        FAIL() << "advised without field acres";
    } catch (const std::runtime_error& error) {
        // The error names the field and quotes the text that was entered.
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Field Acres: 'forty'"));
    }
    // The box keeps what the user typed.
    EXPECT_EQ(program.form().AcresBox.text(), "forty");
}

TEST(RatingClass, IsReadInAnyCase)
{
    EXPECT_EQ(whatif::ratingClassNamed("Medium"), whatif::RatingClass::Medium);
    // Case does not matter, and a hyphen or a space between the words gives the same class; an
    // unknown word gives nullopt.
    EXPECT_EQ(whatif::ratingClassNamed("very-high"), whatif::RatingClass::VeryHigh);
    EXPECT_EQ(whatif::ratingClassNamed("Very High"), whatif::RatingClass::VeryHigh);
    EXPECT_EQ(whatif::ratingClassNamed("HIGH"), whatif::RatingClass::High);
    EXPECT_EQ(whatif::ratingClassNamed("mild"), std::nullopt);
}

} // namespace
} // namespace verdalis::testing
