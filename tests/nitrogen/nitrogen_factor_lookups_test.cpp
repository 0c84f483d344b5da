// The realistic yield, N factor and N reduction lookups on small tables.
#include "nitrogen/nitrogen_factor_lookups.h"
#include "program_folder.h"
#include "ui/scripted_dialogs.h"
#include "util/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::MessageKind;

// The lookups over the tables of a program folder, with the inputs they read.
struct FactorLookups {
    // Members are built in declaration order, so dirs, record, slope, dialogs and batch exist
    // before lookups and factors, which take references to them. Moving those two fields earlier
    // would hand their constructors members that are not yet built.
    explicit FactorLookups(const fs::path& programDir) : dirs(ProgramDirs::under(programDir)) {}

    ProgramDirs dirs;
    assessment::AssessmentRecord record;
    ui::Edit slope{"SlopeED"};
    ui::ScriptedDialogs dialogs;
    ui::BatchState batch;
    TableLookups lookups{dirs, dialogs, batch};
    nitrogen::NitrogenFactorLookups factors{dirs, record, slope, lookups, dialogs, batch};
};

// Made before the lookups, which are made on its folder.
struct NitrogenFolder {
    ProgramFolder folder{"nitrogen-factors"};
};

// Bases are built in the listed order. NitrogenFolder comes before FactorLookups, so folder.dir()
// is valid when it is passed to the FactorLookups constructor.
class NitrogenFactorTables : public ::testing::Test, protected NitrogenFolder, public FactorLookups {
protected:
    NitrogenFactorTables() : FactorLookups(folder.dir())
    {
        // Crops.db maps a crop name to the names of its RYE and N factor columns in the yields
        // table. "Blank" has only blanks in those cells and "Ghost" names columns the yields table
        // lacks; each feeds one failure case below.
        folder.addTable("CropTables", "Crops.db", {"Harlwig_Crop_Name", "RYE_CropName", "NFactor_CropName"},
                        {{"Corn", "RYE_Corn", "NF_Corn"}, {"Blank", "   ", ""}, {"Ghost", "RYE_Ghost", "NF_Ghost"}});
        // Two rows for map unit TwA under the county keys VD01 and VD02, so only the two keys
        // together pick a row.
        folder.addTable("UserTables", "Yields_And_N_Factors.db", {"LKey", "MUSYM", "RYE_Corn", "NF_Corn"},
                        {{"VD01", "TwA", "140", "0.9"}, {"VD02", "TwA", "90", "1.1"}});
        // Buffer rows for identifiers 1 and 2 by minimum width, with reductions in percent (25
        // comes back as 0.25). Identifier 3 has a single row with no width.
        folder.addTable("BMPrelated", "BMP_N_Factors.db", {"BMP_ID", "N_MinBufferWidth", "NReduction"},
                        {{"1", "20", "20"},
                         {"1", "30", "25"},
                         {"1", "50", "35"},
                         {"1", "70", "40"},
                         {"1", "100", "45"},
                         {"2", "10", "12"},
                         {"2", "20", "30"},
                         {"2", "50", "48"},
                         {"3", "", "40"}});
        folder.addTable("CropTables", "CoverCropTable.dbf", {"Crop", "NReduction"}, {{"Rye", "45"}, {"Bare", ""}});
        // Points the file names of the two tables at their folders, using \r\n line ends and
        // folder names that start with a backslash.
        folder.writeFile("TableLocations.ini", "[TableLocations]\r\nBMP_N_Factors.db=\\BMPrelated\r\n"
                                               "CoverCropTable.dbf=\\CropTables\r\n");
        record.county.LKey = "vd01"; // keys match without regard to case
        record.mapUnit.MUSYM = "twa";
        slope.setText("2");
    }

    // Expects exactly one message and returns its kind. With no message it returns Plain, so the
    // caller's comparison fails instead of reading from an empty list.
    ui::MessageKind onlyMessageKind() const
    {
        EXPECT_EQ(dialogs.messages().size(), 1u);
        return dialogs.messages().empty() ? MessageKind::Plain : dialogs.messages().front().kind;
    }
};

struct SlopeCase {
    const char* slope;
    std::optional<float> factor;
};

class SlopeFactors : public NitrogenFactorTables, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeFactors, ReduceTheRealisticYield)
{
    const SlopeCase& slopeCase = GetParam();
    slope.setText(slopeCase.slope);
    // Corn's yield is the 140 from the VD01/TwA row times the slope's factor. An invalid slope
    // gives 0 with one error message.
    const float yield = factors.getRYE("Corn");
    if (slopeCase.factor) {
        EXPECT_FLOAT_EQ(yield, 140 * *slopeCase.factor);
        EXPECT_THAT(dialogs.messages(), IsEmpty());
    } else {
        EXPECT_EQ(yield, 0);
        EXPECT_THAT(dialogs.messageTexts(), ElementsAre("Invalid Field Slope Entered"));
        EXPECT_EQ(onlyMessageKind(), MessageKind::Error);
    }
    // The N factor is never reduced by the slope.
    dialogs.clearRecords();
    EXPECT_FLOAT_EQ(factors.getNFactor("Corn"), 0.9f);
}

// Slope classes: 0–2 keep the whole yield, 3–4 give 0.98, 5–6 give 0.95, 7–8 give 0.92, 9–10 give
// 0.87, 11–15 give 0.8, and 16 and above give 0.7. Surrounding spaces are accepted, but negative,
// empty, fractional or worded slopes are rejected.
INSTANTIATE_TEST_SUITE_P(
    Slopes, SlopeFactors,
    ::testing::Values(SlopeCase{"0", 1.0f}, SlopeCase{"2", 1.0f}, SlopeCase{"3", 0.98f}, SlopeCase{"4", 0.98f},
                      SlopeCase{"5", 0.95f}, SlopeCase{"6", 0.95f}, SlopeCase{"7", 0.92f}, SlopeCase{"8", 0.92f},
                      SlopeCase{"9", 0.87f}, SlopeCase{"10", 0.87f}, SlopeCase{"11", 0.8f}, SlopeCase{"15", 0.8f},
                      SlopeCase{"16", 0.7f}, SlopeCase{" 45 ", 0.7f}, SlopeCase{"-1", std::nullopt},
                      SlopeCase{"", std::nullopt}, SlopeCase{"2.5", std::nullopt}, SlopeCase{"two", std::nullopt}));

// The classes are 20, 30, 50, 70 and 100 ft. A width maps to the largest class not above it, so 45
// gives 30 and 150 gives 100. Anything under 20, negatives included, has no class.
TEST(BufferWidthClasses, TakeTheWidestClassNotWiderThanTheBuffer)
{
    const std::pair<int, std::optional<int>> cases[] = {
        {-5, std::nullopt}, {19, std::nullopt}, {20, 20}, {29, 20}, {30, 30}, {45, 30},  {49, 30},
        {50, 50},           {69, 50},           {70, 70}, {99, 70}, {100, 100}, {150, 100}};
    for (const auto& [width, widthClass] : cases) {
        EXPECT_EQ(nitrogen::bufferWidthClass(width), widthClass) << width << " ft";
    }
}

// What each failing step of the walk gives and says, outside a batch run.
struct DefaultCase {
    const char* name;
    std::string crop;
    // Applied in SetUp to spoil the folder or the record. It is left empty for cases that fail
    // through the crop name alone.
    std::function<void(ProgramFolder&, assessment::AssessmentRecord&)> change;
    float yield;
    MessageKind yieldKind;
    std::string yieldMessage;
    float nFactor;
    MessageKind nFactorKind;
    std::string nFactorMessage;
};

class FactorDefaults : public NitrogenFactorTables, public ::testing::WithParamInterface<DefaultCase> {
protected:
    void SetUp() override
    {
        // Needed because an empty std::function throws bad_function_call when it is called.
        if (GetParam().change) {
            GetParam().change(folder, record);
        }
    }
};

TEST_P(FactorDefaults, AreReportedOutsideABatchRun)
{
    const DefaultCase& defaults = GetParam();
    // The yield is checked first, then the records are cleared, so each lookup's single message is
    // checked on its own.
    EXPECT_EQ(factors.getRYE(defaults.crop), defaults.yield);
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(defaults.yieldMessage));
    EXPECT_EQ(onlyMessageKind(), defaults.yieldKind);

    dialogs.clearRecords();
    EXPECT_EQ(factors.getNFactor(defaults.crop), defaults.nFactor);
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(defaults.nFactorMessage));
    EXPECT_EQ(onlyMessageKind(), defaults.nFactorKind);
}

TEST_P(FactorDefaults, AreCollectedForTheYieldAndDroppedForTheNFactorInABatchRun)
{
    const DefaultCase& defaults = GetParam();
    // While listRun exists, the yield lookup puts its message into BatchMessage instead of a
    // dialog, and the N factor lookup leaves neither a message nor a dialog.
    const ui::BatchState::ListRun listRun(batch);
    EXPECT_EQ(factors.getRYE(defaults.crop), defaults.yield);
    // The missing yields table is the one step the yield walk does not
    // collect either.
    const bool collected = defaults.yieldMessage.rfind("No RYETable", 0) != 0;
    EXPECT_EQ(batch.BatchMessagePending, collected);
    EXPECT_EQ(batch.BatchMessage, collected ? defaults.yieldMessage : "");

    batch.clearMessage();
    EXPECT_EQ(factors.getNFactor(defaults.crop), defaults.nFactor);
    EXPECT_FALSE(batch.BatchMessagePending);
    EXPECT_THAT(dialogs.messages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Walk, FactorDefaults,
    ::testing::Values(
        DefaultCase{"NoCropTable", "Corn",
                    [](ProgramFolder& folder, assessment::AssessmentRecord&) { folder.removeFile("CropTables/Crops.db"); },
                    -1, MessageKind::Error, "Cannot locate Crops.db", -1, MessageKind::Error,
                    "Cannot locate Crops.db"},
        DefaultCase{"CropMissing", "Rice", {}, 0, MessageKind::Error,
                    "This Crop Name: Rice\nDoes Not Exist\nA default value of 0.0 will be used.", 1, MessageKind::Error,
                    "This Crop Name: Rice\nDoes Not Exist\nA default value of 1.0 will be used."},
        DefaultCase{"BlanksOnlyListing", "Blank", {}, 0, MessageKind::Error,
                    "There is no RYE listing for Blank in the RYE_NFactor table.\nA default value of 0.0 will be used.",
                    1, MessageKind::Error,
                    "There is no NFactor listing for Blank in the RYE_NFactor table.\nA default value of 1.0 will be "
                    "used."},
        DefaultCase{"NoYieldsTable", "Corn",
                    [](ProgramFolder& folder, assessment::AssessmentRecord&) {
                        folder.removeFile("UserTables/Yields_And_N_Factors.db");
                    },
                    0, MessageKind::Warning, "No RYETable found.\nA Default Value of 0.0 will be used.", 1,
                    MessageKind::Warning, "No NFactor Table found.\nA Default Value of 1.0 will be used."},
        DefaultCase{"MapUnitMissing", "Corn",
                    [](ProgramFolder&, assessment::AssessmentRecord& record) { record.mapUnit.MUSYM = "BwA"; }, 0,
                    MessageKind::Warning,
                    "Error Getting RYE.\nMUSYM-->BwA\nLKEY--?vd01\n not found in Yields_And_N_Factors table\nA "
                    "Default Value of 0.0 will be used.",
                    1, MessageKind::Warning,
                    "Error getting NFactor\nMUSYM-->BwA\nLKey-->vd01\n not found in Yields_And_N_Factors table\nA "
                    "Default Value of 1.0 will be used."},
        DefaultCase{"ColumnMissing", "Ghost", {}, 0, MessageKind::Warning,
                    "Could not Find RYE_Ghost in RYE_NFactor table\nA Default Value of 0.0 will be used.", 1,
                    MessageKind::Warning,
                    "Could not Find NF_Ghost in Yields_And_N_Factors table\nA Default Value of 1.0 will be used."}),
    [](const auto& info) { return info.param.name; });

// With the key VD02, the second row's 90 is returned unscaled because slope 2 has a factor of 1.
// The lowercase "corn" still finds the Corn listing.
TEST_F(NitrogenFactorTables, BothKeysOfTheMapUnitChooseTheRow)
{
    record.county.LKey = "VD02";
    EXPECT_FLOAT_EQ(factors.getRYE("corn"), 90);
    EXPECT_FLOAT_EQ(factors.getNFactor("corn"), 1.1f);
    EXPECT_THAT(dialogs.messages(), IsEmpty());
}

struct ReductionCase {
    const char* name;
    std::string identifier;
    std::string width;
    std::function<void(assessment::BmpValues&)> chosen;
    float reduction;
};

class BmpReductions : public NitrogenFactorTables, public ::testing::WithParamInterface<ReductionCase> {};

TEST_P(BmpReductions, FollowTheIdentifierAndWidthRules)
{
    const ReductionCase& reduction = GetParam();
    if (reduction.chosen) {
        // Marks other buffers or BMPs present on the record before the lookup, because the result
        // depends on them as well.
        reduction.chosen(record.bmp);
    }
    EXPECT_FLOAT_EQ(factors.getNReduction("BMP", reduction.identifier, reduction.width), reduction.reduction);
    EXPECT_THAT(dialogs.messages(), IsEmpty());
}

void firstBufferOf(assessment::BmpValues& bmp, int width)
{
    // Marks the first buffer present with the given width, as the record holds it.
    bmp.BufferID1Present = true;
    bmp.BufferID1Width = width;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BmpReductions,
    ::testing::Values(
        ReductionCase{"FirstBufferAtItsClass", "1", "45", {}, 0.25f},
        ReductionCase{"FirstBufferTooNarrow", "1", "19", {}, 0},
        ReductionCase{"FirstBufferWiderThanTheWidestClass", "1", "150", {}, 0.45f},
        ReductionCase{"FirstBufferWithAWideSecondOne", "1", "25",
                      [](assessment::BmpValues& bmp) {
                          firstBufferOf(bmp, 25);
                          bmp.BufferID2Present = true;
                          bmp.BufferID2Width = 30;
                      },
                      0.48f},
        ReductionCase{"FirstBufferWithANarrowSecondOne", "1", "25",
                      [](assessment::BmpValues& bmp) {
                          bmp.BufferID2Present = true;
                          bmp.BufferID2Width = 10;
                      },
                      0.20f},
        ReductionCase{"SecondBufferAlone", "2", "35", {}, 0.30f},
        ReductionCase{"SecondBufferWithAWideFirstOne", "2", "35", [](assessment::BmpValues& bmp) { firstBufferOf(bmp, 25); },
                      0.48f},
        ReductionCase{"NarrowSecondBufferAlone", "2", "10", {}, 0},
        ReductionCase{"NarrowSecondBufferWithAFirstOne", "2", "10",
                      [](assessment::BmpValues& bmp) { firstBufferOf(bmp, 25); }, 0.12f},
        ReductionCase{"AnyBmpBesideIdentifierThree", "1", "45",
                      [](assessment::BmpValues& bmp) { bmp.BMPID3Present = true; }, 0.40f},
        ReductionCase{"OtherIdentifiersAsThree", "7", "-1", {}, 0.40f}),
    [](const auto& info) { return info.param.name; });

TEST_F(NitrogenFactorTables, CoverCropReductionsComeFromTheCoverCropTable)
{
    // Both the table kind and the crop name match regardless of case, so "rye" finds Rye. An
    // unlisted crop gives 0 with a message.
    EXPECT_FLOAT_EQ(factors.getNReduction("CoverCrop", "rye", "-1"), 0.45f);
    EXPECT_THAT(dialogs.messages(), IsEmpty());

    EXPECT_EQ(factors.getNReduction("covercrop", "Clover", "-1"), 0);
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre("Cannot Locate Crop : Clover in Table"));
}

TEST_F(NitrogenFactorTables, AMissingBufferRowCountsAsNoReduction)
{
    EXPECT_EQ(factors.getNReduction("bmp", "2", "35"), 0.30f);
    // Rewrites BMP_N_Factors.db with one identifier 1 row. The same call then finds no identifier
    // 2 row, returns 0 and names the key pair it looked for.
    folder.addTable("BMPrelated", "BMP_N_Factors.db", {"BMP_ID", "N_MinBufferWidth", "NReduction"}, {{"1", "20", "20"}});
    EXPECT_EQ(factors.getNReduction("bmp", "2", "35"), 0);
    EXPECT_THAT(dialogs.messageTexts(),
                ElementsAre("Cannot Locate BMP_ID;N_MinBufferWidth : \n2,20\n in Table"));
}

TEST_F(NitrogenFactorTables, AWidthOrReductionThatIsNoNumberIsAConversionError)
{
    // A width that is not a number throws, and so does Bare's empty reduction cell.
    EXPECT_THROW(factors.getNReduction("bmp", "1", "wide"), ConversionError);
    EXPECT_THROW(factors.getNReduction("covercrop", "Bare", "-1"), ConversionError);
    // With a BMP of identifier "3" the width is not read at all.
    record.bmp.BMPID3Present = true;
    EXPECT_FLOAT_EQ(factors.getNReduction("bmp", "1", "wide"), 0.40f);
}

// The bundled tables, when the build has laid out the program folder.
fs::path bundledProgram()
{
    // Uses the build directory from the environment when it is set, and the current directory
    // otherwise.
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    return fs::path(binary != nullptr ? binary : ".") / "Verdalis";
}

TEST(BundledFactors, GiveTheYieldFactorsAndReductionsOfAMapUnit)
{
    // Skips rather than fails when the build has not laid out the tables.
    if (!fs::exists(bundledProgram() / "UserTables" / "Yields_And_N_Factors.db")) {
        GTEST_SKIP() << "the program folder has not been built";
    }
    FactorLookups bundled(bundledProgram());
    bundled.record.county.LKey = "VD01";
    bundled.record.mapUnit.MUSYM = "TwA";
    bundled.slope.setText("3");
    // Slope 3 scales the bundled 140 by 0.98.
    EXPECT_FLOAT_EQ(bundled.factors.getRYE("Corn"), 140 * 0.98f);
    EXPECT_FLOAT_EQ(bundled.factors.getNFactor("Corn"), 1);
    EXPECT_FLOAT_EQ(bundled.factors.getNReduction("bmp", "1", "45"), 0.25f);
    EXPECT_FLOAT_EQ(bundled.factors.getNReduction("covercrop", "Cereal Rye", "-1"), 0.45f);
    EXPECT_THAT(bundled.dialogs.messages(), IsEmpty());
}

} // namespace
} // namespace verdalis::testing
