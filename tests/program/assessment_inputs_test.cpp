// The calculation type, the resets and CALCULATE on the Main tab.
#include "program_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each case starts a complete program, then forgets startup's messages and part calls so
// assertions see only what the test triggers.
class AssessmentInputs : public ::testing::Test {
protected:
    AssessmentInputs()
    {
        folder.addCompleteProgram();
        shell.start();
        shell.dialogs.clearRecords();
        shell.parts.calls.clear();
    }

    // An ASSERT failure inside this helper only leaves the helper; the calling test goes on with
    // its remaining checks.
    void chooseType(const char* button) { ASSERT_TRUE(shell.control<ui::RadioButton>(button).userClick()); }
    bool shown(std::string_view name) { return shell.control<ui::Control>(name).visible(); }
    ui::ComboBox& combo(std::string_view name) { return shell.control<ui::ComboBox>(name); }
    ui::Edit& edit(std::string_view name) { return shell.control<ui::Edit>(name); }

    // folder is declared before shell, so it exists when shell's initializer asks it for the
    // executable.
    ProgramFolder folder{"assessment-inputs"};
    ProgramHarness shell{folder.executable()};
};

// Describes one calculation type and the controls its button must show and hide; name becomes the
// test name's suffix.
struct TypeCase {
    const char* name;
    const char* button;
    assessment::CalculationType type;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

class CalculationTypes : public AssessmentInputs, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CalculationTypes, ShapeTheMainTab)
{
    const TypeCase& type = GetParam();
    chooseType(type.button);
    EXPECT_EQ(shell.form().record.calculationType, type.type);
    for (const char* name : type.shown) {
        EXPECT_TRUE(shown(name)) << name << " should show";
    }
    for (const char* name : type.hidden) {
        EXPECT_FALSE(shown(name)) << name << " should be hidden";
    }
}

// The generator uses each case's name as the test name, so names must be unique identifiers. Tamb
// hides SoilTestP1ED here because no map unit is chosen.
INSTANTIATE_TEST_SUITE_P(
    Types, CalculationTypes,
    ::testing::Values(
        TypeCase{"Zorv", "InZorvrb", assessment::CalculationType::Zorv,
                 {"GroupBox1", "GroupBox4", "ApplicationGB", "CropInfoGB", "Croplbl", "CropBox", "SlopeED", "AcresBox",
                  "CoverCropBox", "RYEBox", "NAppRatelbl", "NAppRateBox", "CalculateBtn"},
                 {"SoilGB", "HydroGB", "DrainageGB", "Crop2LBL", "CropBox2", "TillageCBNew", "TillageLBL",
                  "NAppRateBtn", "TotalNutrientsLBL", "CompareRecsBtn", "TillageZorvBox"}},
        TypeCase{"Tamb", "InTambrb", assessment::CalculationType::Tamb,
                 {"GroupBox1", "GroupBox4", "SoilGB", "ApplicationGB", "CropInfoGB", "Crop2LBL", "CropBox2",
                  "NAppRateBtn", "TotalNutrientsLBL", "CalculateBtn"},
                 {"Croplbl", "CropBox", "TillageZorvlbl", "TillageZorvBox", "SlopeED", "AcresBox", "CoverCropBox",
                  "RYEBox", "NAppRatelbl", "NAppRateBox", "HydroGB", "DrainageGB", "CompareRecsBtn",
                  "SoilTestP1ED"}},
        TypeCase{"ZorvAndTamb", "InZorvTambrb", assessment::CalculationType::ZorvAndTamb,
                 {"GroupBox1", "GroupBox4", "SoilGB", "ApplicationGB", "CropInfoGB", "Croplbl", "CropBox", "Crop2LBL",
                  "CropBox2", "SlopeED", "AcresBox", "RYEBox", "NAppRatelbl", "NAppRateBox", "NAppRateBtn",
                  "TotalNutrientsLBL", "CalculateBtn", "CompareRecsBtn"},
                 {"HydroGB", "DrainageGB"}}),
    [](const auto& info) { return info.param.name; });

// Before any type button is clicked, every input group and CALCULATE are hidden.
TEST_F(AssessmentInputs, InputGroupsStayHiddenUntilATypeIsChosen)
{
    for (const char* group : {"GroupBox1", "GroupBox4", "SoilGB", "DrainageGB", "CropInfoGB", "ApplicationGB",
                              "HydroGB", "CalculateBtn"}) {
        EXPECT_FALSE(shown(group)) << group;
    }
}

TEST_F(AssessmentInputs, CropAndNutrientControlsMoveWithTheType)
{
    // The group width is read before any type change; the right-aligned positions below are
    // computed from it.
    const int groupWidth = shell.control<ui::GroupBox>("CropInfoGB").width();
    chooseType("InTambrb");
    // Tamb alone puts the crop box, its label and the tillage controls at fixed left positions and
    // the nitrogen button at 64.
    EXPECT_EQ(combo("CropBox2").left(), 8);
    EXPECT_EQ(shell.control<ui::Label>("Crop2LBL").left(), 8);
    EXPECT_EQ(shell.control<ui::Label>("TillageLBL").left(), 24);
    EXPECT_EQ(combo("TillageCBNew").left(), 6);
    EXPECT_EQ(shell.control<ui::Button>("NAppRateBtn").top(), 64);
    EXPECT_EQ(shell.control<ui::Label>("TotalNutrientsLBL").top(), 96);

    chooseType("InZorvTambrb");
    // Zorv and Tamb together right-align the crop box with a margin of 12; for example, a group
    // 400 wide and a box 150 wide give left 238. The label follows the box, the tillage label sits
    // 137 from the right edge, and the nitrogen button drops to 160.
    EXPECT_EQ(combo("CropBox2").left(), groupWidth - combo("CropBox2").width() - 12);
    EXPECT_EQ(shell.control<ui::Label>("Crop2LBL").left(), combo("CropBox2").left());
    const auto& tillageLabel = shell.control<ui::Label>("TillageLBL");
    EXPECT_EQ(tillageLabel.left(), groupWidth - tillageLabel.width() - 137);
    EXPECT_EQ(combo("TillageCBNew").left(), groupWidth - combo("TillageCBNew").width() - 12);
    EXPECT_EQ(shell.control<ui::Button>("NAppRateBtn").top(), 160);
    EXPECT_EQ(shell.control<ui::Label>("TotalNutrientsLBL").top(), 192);
}

TEST_F(AssessmentInputs, ChoicesWithTextAreRunAgainInOrder)
{
    // Selections here are made through setItemIndex, which records no part calls. Only the type
    // change below runs the handlers.
    auto& mapUnits = combo("SoilMapUnitBox");
    mapUnits.addItem("AbC: Alder loam");
    mapUnits.setItemIndex(0);
    combo("CropBox").setItemIndex(combo("CropBox").indexOf("Corn"));
    combo("CropBox2").setItemIndex(combo("CropBox2").indexOf("Wheat"));

    chooseType("InZorvTambrb");
    // Each box with a selection has its change handler rerun in this order, then the BMPs are
    // reset. Zorv reruns only the crop box; Tamb reruns only the map unit and second crop.
    EXPECT_THAT(shell.parts.calls,
                ElementsAre("soilMapUnitBoxChange", "cropBoxChange", "cropBox2Change", "resetBMPInfo"));
    // With a map unit chosen the surface soil test shows.
    EXPECT_TRUE(shown("SoilTestP1ED"));
    EXPECT_TRUE(shown("WVRED1"));
    EXPECT_FALSE(shown("SoilTestP2ED"));

    shell.parts.calls.clear();
    chooseType("InZorvrb");
    EXPECT_THAT(shell.parts.calls, ElementsAre("cropBoxChange", "resetBMPInfo"));
    shell.parts.calls.clear();
    chooseType("InTambrb");
    EXPECT_THAT(shell.parts.calls, ElementsAre("soilMapUnitBoxChange", "cropBox2Change", "resetBMPInfo"));
}

TEST_F(AssessmentInputs, TillageBoxFollowsItsCrop)
{
    auto& tillage = combo("TillageZorvBox");
    // The crop change hook selects the first tillage item, so the test can tell whether it ran.
    shell.parts.onCropChange = [&] { tillage.setItemIndex(0); };
    combo("CropBox").setItemIndex(combo("CropBox").indexOf("Corn"));
    chooseType("InZorvrb");
    EXPECT_TRUE(shown("TillageZorvBox"));
    EXPECT_TRUE(shown("TillageZorvlbl"));

    // With no crop, the type change does not rerun the crop handler, and the tillage box is hidden
    // with its earlier selection cleared.
    combo("CropBox").setItemIndex(ui::noItem);
    chooseType("InZorvTambrb");
    EXPECT_FALSE(shown("TillageZorvBox"));
    EXPECT_FALSE(shown("TillageZorvlbl"));
    EXPECT_EQ(tillage.itemIndex(), ui::noItem);
}

TEST_F(AssessmentInputs, TypeChangeKeepsNitrogenTextsAndNutrientsButDropsTheBmps)
{
    // The BMP list is dropped and its label recounted, while the nutrient count survives. The
    // acres text survives while its box is hidden.
    chooseType("InZorvTambrb");
    edit("AcresBox").setText("40");
    shell.form().record.bmp.BMPList = {"Grass Filter Strip=1", "Constructed Wetland=6"};
    shell.form().record.nutrients.count = 3;
    shell.control<ui::Label>("TotalBMPlbl").setCaption("BMP Count = 2");

    chooseType("InTambrb");
    EXPECT_FALSE(shown("AcresBox"));
    EXPECT_EQ(shell.form().record.bmp.BMPCount(), 0);
    EXPECT_EQ(shell.control<ui::Label>("TotalBMPlbl").caption(), "BMP Count = 0");
    EXPECT_EQ(shell.form().record.nutrients.count, 3);

    chooseType("InZorvTambrb");
    EXPECT_TRUE(shown("AcresBox"));
    EXPECT_EQ(edit("AcresBox").text(), "40");
}

TEST_F(AssessmentInputs, TambShowsDrainageAndConditionOnlyWhenTheyApply)
{
    // The condition and drainage controls are set before the type is chosen; with Fair shown and
    // No checked, both groups appear for Tamb.
    shell.control<ui::RadioButton>("HCFair").show();
    shell.control<ui::RadioButton>("RD_No").setChecked(true);
    chooseType("InTambrb");
    EXPECT_TRUE(shown("HydroGB"));
    EXPECT_TRUE(shown("DrainageGB"));
}

TEST_F(AssessmentInputs, TypeChangeResetsTheResults)
{
    // Old results are planted in the labels and the record. The next type change must restore 0,
    // the plain header and hidden labels.
    chooseType("InZorvrb");
    auto& answer = shell.control<ui::Label>("TotNLostAnsLbl");
    answer.setCaption("12.5");
    answer.show();
    shell.control<ui::Label>("ZorvHeaderlbl").setCaption("Zorv RESULTS (old)");
    shell.form().record.nitrogen.Total_N_Lost = 12.5f;
    shell.control<ui::Label>("OverallPAssessLBL").show();

    chooseType("InZorvTambrb");
    EXPECT_EQ(answer.caption(), "0");
    EXPECT_FALSE(answer.visible());
    EXPECT_EQ(shell.control<ui::Label>("ZorvHeaderlbl").caption(), "Zorv RESULTS");
    EXPECT_EQ(shell.form().record.nitrogen.Total_N_Lost, 0.0f);
    EXPECT_FALSE(shown("OverallPAssessLBL"));
}

TEST_F(AssessmentInputs, CalculateRunsTheMethodsOfTheType)
{
    // With no type chosen, CALCULATE runs nothing.
    shell.form().CalculateBtnClick();
    EXPECT_THAT(shell.parts.calls, IsEmpty());

    chooseType("InZorvrb");
    shell.parts.calls.clear();
    shell.form().CalculateBtnClick();
    EXPECT_THAT(shell.parts.calls, ElementsAre("calculateZorv"));
    const auto& report = shell.windows.dialogs.PrintResultsDlg->get<ui::RichText>("RichEdit1");
    // Zorv alone writes a version line and one blank line to the report. The log is set to wrap
    // with a font of 20 half points, that is 10 point.
    ASSERT_EQ(report.lineCount(), 2u);
    EXPECT_EQ(report.line(0), "Verdalis Version: 2.50");
    EXPECT_EQ(report.line(1), "");
    const auto& log = shell.control<ui::RichText>("CalcRichEdit");
    EXPECT_TRUE(log.wordWrap());
    EXPECT_EQ(log.insertionFormat().fontHalfPoints, 20);
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
}

TEST_F(AssessmentInputs, CalculateAsksBeforeTambWithoutNutrientSources)
{
    const std::string question =
        "You have not selected any nutrient/waste\nsources.  Are you sure you want to\ncalculate?";
    chooseType("InZorvTambrb");
    shell.parts.calls.clear();
    // With no nutrient sources a question comes first, and No cancels the whole calculation.
    shell.dialogs.answer(ui::Answer::No);
    shell.form().CalculateBtnClick();
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre(question));
    EXPECT_THAT(shell.parts.calls, IsEmpty());

    shell.dialogs.answer(ui::Answer::Yes);
    shell.form().CalculateBtnClick();
    // Yes runs both methods, Zorv first, and the log holds three lines of a single space.
    EXPECT_THAT(shell.parts.calls, ElementsAre("calculateZorv", "calculateTamb"));
    const auto& log = shell.control<ui::RichText>("CalcRichEdit");
    ASSERT_EQ(log.lineCount(), 3u);
    for (size_t line = 0; line < 3; ++line) {
        EXPECT_EQ(log.line(line), " ");
    }
}

TEST_F(AssessmentInputs, CalculateAsksNothingWithSourcesOrInABatch)
{
    chooseType("InTambrb");
    shell.parts.calls.clear();
    {
        // ListRun marks a batch list run only until the end of this block, and inside it the
        // question is not asked.
        const ui::BatchState::ListRun listRun(shell.batch);
        shell.form().CalculateBtnClick();
    }
    // Outside the batch, one nutrient source is enough to skip the question. Both clicks ran Tamb.
    shell.form().record.nutrients.count = 1;
    shell.form().CalculateBtnClick();
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
    EXPECT_THAT(shell.parts.calls, ElementsAre("calculateTamb", "calculateTamb"));
}

// Holds one box, the text put in it, and the refusal message expected.
struct ImpossibleInput {
    const char* box;
    const char* text;
    const char* refusal; // empty: calculated
};

TEST_F(AssessmentInputs, CalculateRefusesImpossibleNumbersNamingTheField)
{
    // 0.5 acres and a zero nitrogen rate pass. Zero or negative acres, negative values and text
    // that is no number, such as "1,000", are refused with the field's name.
    const std::vector<ImpossibleInput> cases{
        {"AcresBox", "-50", "Field Acres must be greater than 0."},
        {"AcresBox", "0", "Field Acres must be greater than 0."},
        {"AcresBox", "abc", "Field Acres: 'abc' is not a number."},
        {"AcresBox", "0.5", ""},
        {"NAppRateBox", "-10", "N Application Rate must not be negative."},
        {"NAppRateBox", "0", ""},
        {"RYEBox", "-1", "RYE must not be negative."},
        {"RYEBox", "1,000", "RYE: '1,000' is not a number."},
        {"SlopeED", "-3", "Field Slope must not be negative."},
        {"SoilLossED", "-2", "Soil Loss must not be negative."},
        {"SoilTestP1ED", "-5", "Soil Test 0\" - 8\" must not be negative."},
    };
    chooseType("InZorvTambrb");
    // One nutrient source keeps the no-sources question out of the way.
    shell.form().record.nutrients.count = 1;
    for (const ImpossibleInput& input : cases) {
        SCOPED_TRACE(std::string(input.box) + " = " + input.text);
        // Each case starts from all six boxes at 10, so only the box under test can cause a
        // refusal.
        for (const char* box : {"AcresBox", "NAppRateBox", "RYEBox", "SlopeED", "SoilLossED", "SoilTestP1ED"}) {
            edit(box).setText("10");
        }
        edit(input.box).setText(input.text);
        shell.dialogs.clearRecords();
        shell.parts.calls.clear();
        shell.form().CalculateBtnClick();
        // An empty refusal means the calculation must run both methods without a message.
        if (*input.refusal == '\0') {
            EXPECT_THAT(shell.parts.calls, ElementsAre("calculateZorv", "calculateTamb"));
            EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
        } else {
            EXPECT_THAT(shell.parts.calls, IsEmpty());
            EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre(input.refusal));
        }
    }
    // A box the chosen methods do not read is not checked.
    chooseType("InTambrb");
    // The surface test is set valid, so only the acres box could refuse.
    edit("SoilTestP1ED").setText("10");
    edit("AcresBox").setText("-50");
    shell.dialogs.clearRecords();
    shell.parts.calls.clear();
    shell.form().CalculateBtnClick();
    EXPECT_THAT(shell.parts.calls, ElementsAre("calculateTamb"));
}

TEST_F(AssessmentInputs, FullResetEmptiesTheRecordButKeepsCountyAndType)
{
    // Runs a full reset from Zorv and Tamb with every kind of input filled.
    chooseType("InZorvTambrb");
    auto& form = shell.form();
    combo("CountyBox").setItemIndex(0);
    form.record.county.LKey = "7";
    form.record.mapUnit.MUSYM = "AbC";
    form.record.hydrology.HC = "B";
    form.record.expert.RunoffVolumeUser = 3;
    form.record.nutrients.NutrientID = "1,2";
    form.values.Tillage_ID = "2";
    combo("CropBox").setItemIndex(1);
    combo("TillageCBNew").setItemIndex(0);
    combo("TillageCBNew").show();
    edit("AcresBox").setText("40");
    edit("TractNumBox").setText("T-1");
    edit("NAppRateBox").setText("120");
    edit("SoilTestP1ED").setText("33");
    edit("DrainageSpacingED").setText("40");
    shell.control<ui::RadioButton>("RD_Yes").setChecked(true);
    shell.control<ui::RadioButton>("HCGood").show();
    shell.control<ui::RadioButton>("HCGood").setChecked(true);
    shell.control<ui::Label>("TotalBMPlbl").setHint("Total BMP Acres = 3");
    shell.control<ui::RichText>("CalcRichEdit").show();
    // The reset must delete this working FertInfoTbl.db and clear the detailed-calculations flag.
    folder.writeFile("FertInfoTbl.db", "working");
    shell.batch.DetailedCalculations = true;

    ASSERT_TRUE(shell.control<ui::Button>("ResetBtn").userClick());

    // The reset puts the year back to 2010 and keeps the county, its key and the type, emptying
    // the rest.
    EXPECT_EQ(combo("CroppingYearBox").text(), "2010");
    EXPECT_EQ(combo("CountyBox").itemIndex(), 0);
    EXPECT_EQ(form.record.county.LKey, "7");
    EXPECT_EQ(form.record.calculationType, assessment::CalculationType::ZorvAndTamb);
    EXPECT_TRUE(shell.control<ui::RadioButton>("InZorvTambrb").checked());
    EXPECT_EQ(form.record.mapUnit.MUSYM, "");
    EXPECT_EQ(form.record.hydrology.HC, "");
    EXPECT_EQ(form.values.Tillage_ID, "");
    // The runoff volume returns to -1000.
    EXPECT_EQ(form.record.expert.RunoffVolumeUser, -1000.0f);
    EXPECT_EQ(form.record.nutrients.NutrientID, "");
    EXPECT_EQ(combo("CropBox").itemIndex(), ui::noItem);
    EXPECT_FALSE(shown("TillageCBNew"));
    for (const char* box : {"AcresBox", "TractNumBox", "NAppRateBox", "SoilTestP1ED", "DrainageSpacingED"}) {
        EXPECT_EQ(edit(box).text(), "") << box;
    }
    EXPECT_FALSE(shell.control<ui::RadioButton>("RD_Yes").checked());
    EXPECT_FALSE(shell.control<ui::RadioButton>("HCGood").checked());
    EXPECT_FALSE(shown("HCGood"));
    EXPECT_FALSE(shown("DrainageGB"));
    EXPECT_FALSE(shown("HydroGB"));
    EXPECT_FALSE(shown("CalcRichEdit"));
    EXPECT_EQ(shell.control<ui::Label>("TotalBMPlbl").hint(), "");
    EXPECT_EQ(shell.control<ui::Label>("TotalNutrientsLBL").caption(), "Nutrient Count = 0");
    EXPECT_FALSE(folder.exists("FertInfoTbl.db"));
    EXPECT_FALSE(shell.batch.DetailedCalculations);
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
}

// Inside a batch list run, a reset with both flags false keeps the map unit, the field number and
// the detailed flag.
TEST_F(AssessmentInputs, ResetWithFlagsOffKeepsIdentificationAndMapUnit)
{
    combo("SoilMapUnitBox").addItem("AbC: Alder loam");
    combo("SoilMapUnitBox").setItemIndex(0);
    edit("FieldNumBox").setText("F-2");
    const ui::BatchState::ListRun listRun(shell.batch);
    shell.batch.DetailedCalculations = true;
    shell.form().ResetAllValues(false, false);
    EXPECT_EQ(combo("SoilMapUnitBox").itemIndex(), 0);
    EXPECT_EQ(edit("FieldNumBox").text(), "F-2");
    EXPECT_TRUE(shell.batch.DetailedCalculations);
}

TEST_F(AssessmentInputs, ResetOutsideTheListedYearsLeavesTheYearEmpty)
{
    using namespace std::chrono;
    // The year list built at startup holds 36 years, 1980 to 2015. Moving today to 2016 afterwards
    // leaves the list as it is, so the reset finds no year to select and reports it.
    combo("CroppingYearBox").setItemIndex(3);
    shell.clock.setToday(year{2016} / January / day{1});
    shell.form().ResetAllValues(true, true);
    EXPECT_EQ(combo("CroppingYearBox").itemIndex(), ui::noItem);
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Cropping Year is not valid."));
    EXPECT_EQ(combo("CroppingYearBox").items().size(), 36u);
}

// A program started after the last listed year lists every year up to the
// current one, so choosing a county selects this year without a message.
TEST(CroppingYears, ReachTheCurrentYear)
{
    using namespace std::chrono;
    ProgramFolder folder("cropping-years");
    folder.addCompleteProgram();
    ProgramHarness shell(folder.executable());
    // The clock is set before start, so the list is built from 1980 to 2026 (47 years) and the
    // reset selects 2026.
    shell.clock.setToday(year{2026} / December / day{10});
    shell.start();
    auto& years = shell.control<ui::ComboBox>("CroppingYearBox");
    ASSERT_EQ(years.items().size(), 47u);
    EXPECT_EQ(years.items().front(), "1980");
    shell.dialogs.clearRecords();
    shell.form().ResetAllValues(true, true);
    EXPECT_EQ(years.text(), "2026");
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
}

TEST_F(AssessmentInputs, CalculationLogKeepsTheFormatOfThePreviousLineForAPlainLine)
{
    // A plain line after a bold red one keeps bold and red, as the second paragraph's first run
    // shows.
    shell.form().AddToCalcRichEdit("Total", rtf::styles::bold, colors::red);
    shell.form().AddToCalcRichEdit("next");
    const auto& log = shell.control<ui::RichText>("CalcRichEdit").document();
    ASSERT_EQ(log.paragraphCount(), 2u);
    EXPECT_TRUE(log.paragraphs()[1].runs[0].format.style.bold);
    EXPECT_EQ(log.paragraphs()[1].runs[0].format.color, colors::red);
}

} // namespace
} // namespace verdalis::testing
