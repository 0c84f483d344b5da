// The phosphorus crop and tillage lookups, the offered hydrologic
// conditions and the drainage question.
#include "phosphorus_fixture.h"

namespace verdalis::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each helper drives the controls the way the form does and leaves the outcome in record() or on
// screen, so tests check results rather than calls.
class Hydrology : public PhosphorusInputs {
protected:
    Hydrology() : PhosphorusInputs("hydrology-inputs") {}

    phosphorus::HydrologyInputs& hydrology() { return *shell.windows.hydrology; }
    // The crop is selected by index without a user event, and then the crop lookup is called
    // explicitly with the same name so its coefficients are in place.
    void chooseCrop(const std::string& crop)
    {
        auto& box = control<ui::ComboBox>("CropBox2");
        box.setItemIndex(box.indexOf(crop));
        hydrology().getCropBoxRelatedInfo(crop);
    }
    void chooseTillage(const std::string& tillage)
    {
        auto& box = control<ui::ComboBox>("TillageCBNew");
        // ASSERT_TRUE in a void helper ends only the helper, not the calling test, so a failed
        // selection surfaces as a failure while the test goes on.
        ASSERT_TRUE(box.userSelect(box.indexOf(tillage)));
    }
    // Returns the visible condition buttons in the fixed order Good, Fair, Poor, so ElementsAre
    // checks the set offered, not the order in which the code shows them.
    std::vector<std::string> offeredConditions()
    {
        std::vector<std::string> offered;
        for (const char* name : {"HCGood", "HCFair", "HCPoor"}) {
            if (shown(name)) {
                offered.push_back(name);
            }
        }
        return offered;
    }
};

// The second lookup passes the crop in capitals with a trailing remark after "**". The
// expectations show that it still resolves to Corn's curve-number, drainage-model and tillage
// values, and that the tillage controls stay visible because its TillageFlag is "1".
TEST_F(Hydrology, CropNameIsCutAtItsRemarkAndFindsStationCoefficientsUnderTheDecimalKey)
{
    chooseCrop("Corn");
    hydrology().getCropBoxRelatedInfo("CORN**(grain)");
    const assessment::TambCropValues& crop = record().tambCrop;
    EXPECT_EQ(crop.CN_CropID, "1");
    EXPECT_EQ(crop.DrnMod_CropID, "12");
    EXPECT_EQ(crop.TillageFlag, "1");
    EXPECT_EQ(crop.DMRO_E, "10.5");
    EXPECT_EQ(crop.DMLch_D, "1.1");
    EXPECT_TRUE(shown("TillageCBNew"));
    EXPECT_TRUE(shown("TillageLBL"));
    EXPECT_THAT(messages(), IsEmpty());
}

// Wheat succeeds first, so its values ("9", "8") are the ones that must survive the two failing
// lookups that follow.
TEST_F(Hydrology, LookupFailuresAreReportedAndKeepThePreviousCoefficients)
{
    chooseCrop("Wheat");
    hydrology().getCropBoxRelatedInfo("Rye grass");
    chooseCrop("Odd Crop");
    // The order matters: "Rye grass" fails in the crop table and is reported in lower case with
    // the support text appended, then "Odd Crop" fails on the station and drainage-model pairing.
    EXPECT_THAT(messages(),
                ElementsAre("Error! Could not Locate  rye grass  from \nCrops.db\n" +
                                shell.form().values.SupportContactText,
                            "Could not locate combination of\nStaion_ID & DrnModCropID"));
    EXPECT_EQ(record().tambCrop.CN_CropID, "9");
    EXPECT_EQ(record().tambCrop.DMRO_E, "8");
}

// With DrainageFlag "0" no drainage answer is needed, so the condition group can show as soon as a
// crop decides the conditions. A crop without tillage stores Tillage_ID "0", hides the tillage box
// and gets the 0"-4" depth. Its single condition is checked at once, and "fair" is stored.
TEST_F(Hydrology, ACropWithoutTillageGetsTheShallowDepthAndItsOnlyConditionSelected)
{
    record().mapUnit.DrainageFlag = "0";
    chooseCrop("Hay Mix");
    EXPECT_EQ(shell.form().values.Tillage_ID, "0");
    EXPECT_FALSE(shown("TillageCBNew"));
    EXPECT_EQ(control<ui::Label>("zeroTo8LBL1").caption(), "0\" - 4\"");
    EXPECT_EQ(control<ui::Label>("ZeroTo8LBL2").caption(), "0\" - 4\"");
    EXPECT_THAT(offeredConditions(), ElementsAre("HCFair"));
    EXPECT_TRUE(control<ui::RadioButton>("HCFair").checked());
    EXPECT_EQ(record().hydrology.HC, "fair");
    EXPECT_TRUE(shown("HydroGB"));
}

// Corn under Conventional Tillage offers Good and Fair, so nothing is pre-checked and HC stays
// empty until the user clicks. Switching to No Till leaves Poor alone, which is then auto-selected
// and overwrites the user's earlier "good".
TEST_F(Hydrology, ATillageOffersEachDistinctConditionOnceAndSelectsNoneOfSeveral)
{
    record().mapUnit.DrainageFlag = "0";
    chooseCrop("Corn");
    chooseTillage("Conventional Tillage");
    EXPECT_EQ(shell.form().values.Tillage_ID, "1");
    EXPECT_EQ(control<ui::Label>("zeroTo8LBL1").caption(), "0\" - 8\"");
    EXPECT_THAT(offeredConditions(), ElementsAre("HCGood", "HCFair"));
    EXPECT_TRUE(record().hydrology.HC.empty());
    EXPECT_TRUE(shown("HydroGB"));

    ASSERT_TRUE(control<ui::RadioButton>("HCGood").userClick());
    EXPECT_EQ(record().hydrology.HC, "good");
    chooseTillage("No Till");
    EXPECT_EQ(control<ui::Label>("zeroTo8LBL1").caption(), "0\" - 4\"");
    EXPECT_THAT(offeredConditions(), ElementsAre("HCPoor"));
    EXPECT_EQ(record().hydrology.HC, "poor");
}

// The saved condition is matched whatever its case ("POOR", "Fair"). Interactively, Poor is
// restored even though Corn with Conventional Tillage offers only Good and Fair. Inside the
// ListRun scope (a batch run lasting to the end of the test), the unoffered Poor is left unchecked
// and a pending batch message is raised instead.
TEST_F(Hydrology, ASavedConditionIsRestoredWhileARecordLoadsButNotOneThatIsNotOfferedInABatch)
{
    record().mapUnit.DrainageFlag = "0";
    chooseCrop("Corn");
    hydrology().setRecordLoading(true, "POOR");
    chooseTillage("Conventional Tillage");
    EXPECT_TRUE(control<ui::RadioButton>("HCPoor").checked()) << "interactive use keeps the saved condition";

    const ui::BatchState::ListRun listRun(shell.batch);
    chooseTillage("Conventional Tillage");
    EXPECT_FALSE(control<ui::RadioButton>("HCPoor").checked());
    EXPECT_EQ(shell.batch.BatchMessage, "Error in Hydrologic Condition");
    EXPECT_TRUE(shell.batch.BatchMessagePending);

    hydrology().setRecordLoading(true, "Fair");
    chooseTillage("Conventional Tillage");
    EXPECT_TRUE(control<ui::RadioButton>("HCFair").checked());
}

// TillageCBNewChange is called directly because no crop is chosen, so no user selection is
// involved.
TEST_F(Hydrology, ATillageWithoutAPhosphorusCropIsIgnored)
{
    // A nitrogen-only record carries a tillage but no phosphorus crop.
    record().mapUnit.DrainageFlag = "0";
    auto& tillage = control<ui::ComboBox>("TillageCBNew");
    tillage.setItemIndex(tillage.indexOf("No Till"));
    hydrology().TillageCBNewChange();
    EXPECT_EQ(shell.form().values.Tillage_ID, "0");
    EXPECT_THAT(messages(), IsEmpty());
}

// With DrainageFlag "1" and the drainage group shown, the conditions stay hidden until RD_Yes or
// RD_No is answered. "Yes" shows the drain spacing and depth fields, while "No" shows Wheat's Good
// and Poor conditions. Wheat under No Till offers none, which hides the group again.
TEST_F(Hydrology, TheDrainageAnswerShowsEitherTheDrainSizesOrTheConditions)
{
    record().mapUnit.DrainageFlag = "1";
    control<ui::GroupBox>("DrainageGB").show();
    chooseCrop("Wheat");
    chooseTillage("Conventional Tillage");
    EXPECT_FALSE(shown("HydroGB")) << "unanswered";

    ASSERT_TRUE(control<ui::RadioButton>("RD_Yes").userClick());
    for (const char* name : {"DSpacingLBL", "DDepthLBL", "DrainageSpacingED", "DrainageDepthED"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_FALSE(shown("HydroGB"));

    ASSERT_TRUE(control<ui::RadioButton>("RD_No").userClick());
    EXPECT_FALSE(shown("DrainageSpacingED"));
    EXPECT_THAT(offeredConditions(), ElementsAre("HCGood", "HCPoor"));
    EXPECT_TRUE(shown("HydroGB"));

    chooseTillage("No Till");
    EXPECT_THAT(offeredConditions(), IsEmpty());
    EXPECT_FALSE(shown("HydroGB"));
}

// Without a crop, the group's visibility after "No" follows whether any condition button is
// already visible. HCFair is shown by hand first and then hidden to see both outcomes.
TEST_F(Hydrology, AnsweringNoWithoutACropKeepsTheGroupForButtonsLeftVisible)
{
    record().mapUnit.DrainageFlag = "1";
    control<ui::GroupBox>("DrainageGB").show();
    control<ui::RadioButton>("HCFair").show();
    ASSERT_TRUE(control<ui::RadioButton>("RD_No").userClick());
    EXPECT_TRUE(shown("HydroGB"));

    control<ui::RadioButton>("HCFair").hide();
    ASSERT_TRUE(control<ui::RadioButton>("RD_Yes").userClick());
    ASSERT_TRUE(control<ui::RadioButton>("RD_No").userClick());
    EXPECT_FALSE(shown("HydroGB"));
}

} // namespace
} // namespace verdalis::testing
