// Saving, fetching, loading, deleting and opening records of the user
// table through the main window's controls.
#include "records_fixture.h"

#include <csignal>
#include <fstream>
#include <functional>

#include <sys/resource.h>

namespace verdalis::testing {
namespace {

// Reads the whole file in binary mode, so nothing is translated, letting a test compare the table
// file before and after a save byte for byte; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Files this process writes may not grow beyond `bytes` while it lives: a
// write past the limit fails as on a full disk.
class FileSizeLimit {
public:
    // Lowers only the soft RLIMIT_FSIZE and keeps the hard maximum, so the destructor can raise it
    // back. SIGXFSZ is ignored first, so a write past the limit fails with an error instead of
    // killing the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The saved limit is restored before the old signal handler, so no write can exceed the limit
    // while the default handler is back in place.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // Copying is deleted so that only one object restores the saved limit and handler.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousSignal_)(int) = nullptr;
};

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The fixture starts with an empty user table; each test appends any rows it needs and then calls
// start itself.
class UserTableRecords : public RecordsTest {
protected:
    UserTableRecords() : RecordsTest("user-table-records") {}

    // The inputs of a field of both types, as a user enters them.
    void enterBothTypes()
    {
        // ASSERT in this void helper only returns from the helper, so a failed input stops the
        // entry but not the calling test. The both-types button is clicked first, before the
        // inputs of either type are filled.
        ASSERT_TRUE(shell.control<ui::RadioButton>("InZorvTambrb").userClick());
        ASSERT_TRUE(shell.control<ui::ComboBox>("CountyBox").userSelectText("Birch"));
        ASSERT_TRUE(shell.control<ui::ComboBox>("SoilMapUnitBox").userSelectText("MfB: Marlow loam"));
        ASSERT_TRUE(shell.control<ui::ComboBox>("CropBox").userSelectText("Corn"));
        ASSERT_TRUE(shell.control<ui::ComboBox>("CropBox2").userSelectText("Wheat"));
        ASSERT_TRUE(shell.control<ui::Edit>("AcresBox").userSetText("25"));
        ASSERT_TRUE(shell.control<ui::Edit>("SlopeED").userSetText("3"));
        ASSERT_TRUE(shell.control<ui::Edit>("SoilLossED").userSetText("3.5"));
        shell.control<ui::RadioButton>("RD_No").setChecked(true);
        // These values are written straight onto the form's record, not through a control, and
        // RD_No is checked without a user click.
        shell.form().record.nitrogen.Total_N_Lost = 42.5f;
        shell.form().record.bmp.BMPAcres = 12.5f;
        shell.form().record.bmp.BMPs = "1,4";
        shell.form().record.bmp.BMPWidths = "30,-1";
    }

    // Answers whether the save ended without an error.
    bool save(const std::string& name)
    {
        // The name answer is queued before the click because Save asks for the name in a text
        // dialog while it runs; the return value only says the click raised no error, not that a
        // record was written.
        shell.dialogs.answerText(name);
        return click("SaveBtn");
    }
};

TEST_F(UserTableRecords, ASavedRecordComesBackIntoTheInputsThroughTheChangeHandlers)
{
    start();
    enterBothTypes();
    ASSERT_TRUE(save("Field A"));

    const auto saved = readRecords(userTable());
    ASSERT_EQ(saved.size(), 1u);
    const Columns& record = saved[0];
    EXPECT_EQ(record.at("RecordName"), "Field A");
    EXPECT_EQ(record.at("ModeType"), "ZorvTamb");
    EXPECT_EQ(record.at("County"), "Birch");
    EXPECT_EQ(record.at("MappingUnt"), "MfB: Marlow loam");
    EXPECT_EQ(record.at("CROP_Zorv"), "Corn");
    EXPECT_EQ(record.at("CROP_Tamb"), "Wheat");
    EXPECT_EQ(record.at("FieldACRES"), "25");
    EXPECT_EQ(record.at("FieldSlope"), "3");
    EXPECT_EQ(record.at("ACRES_AFF"), "12.5");
    EXPECT_EQ(record.at("TotalNLost"), "42.5");
    EXPECT_EQ(record.at("Soil_Loss"), "3.5");
    EXPECT_EQ(record.at("BMPS"), "1,4");
    EXPECT_EQ(record.at("DrainSystm"), "no");
    // HydroCond stays empty because its group was hidden for these inputs.
    EXPECT_EQ(record.at("HydroCond"), "") << "the condition group was hidden";
    EXPECT_THAT(shell.form().values.RecordNameList, Contains("Field A=ZorvTamb"));
    EXPECT_EQ(boxText("CropBox"), "") << "saving resets the inputs";
    EXPECT_EQ(editText("AcresBox"), "");

    // Cleared so that only the change handlers called by the fetch are counted.
    changes.clear();
    // "field a" fetches the record saved as "Field A", so the name lookup ignores case.
    shell.dialogs.answerText("field a");
    ASSERT_TRUE(click("GetRecordBtn"));
    // Loading calls the change handlers in this order: county, map unit, nitrogen crop, phosphorus
    // crop; each handler's lookup fills the keys checked below.
    EXPECT_THAT(changes,
                ElementsAre("county Birch", "map unit MfB: Marlow loam", "crop Corn", "phosphorus crop Wheat"));
    EXPECT_EQ(shell.form().record.county.LKey, "1");
    EXPECT_EQ(shell.form().record.mapUnit.MUKey, "1001");
    EXPECT_EQ(shell.form().record.zorvCrop.ZorvCropCode, "2") << "the nitrogen crop's values were looked up";
    EXPECT_EQ(shell.form().record.tambCrop.CN_CropID, "5") << "the phosphorus crop's values were looked up";
    EXPECT_EQ(shell.form().record.bmp.BMPs, "1,4");
    EXPECT_EQ(shell.form().record.bmp.BMPWidths, "30,-1");
    EXPECT_EQ(boxText("CropBox"), "Corn");
    EXPECT_EQ(boxText("CropBox2"), "Wheat");
    EXPECT_EQ(editText("AcresBox"), "25");
    EXPECT_EQ(editText("SoilLossED"), "3.5");
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
    // The loading flag is cleared once the fetch ends.
    EXPECT_FALSE(records().LoadingRecord());
}

TEST_F(UserTableRecords, SavingChecksTheInputsAndAsksForANameUntilItHasOne)
{
    start();
    // With no inputs the save is refused before any name is asked for.
    ASSERT_TRUE(click("SaveBtn"));
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Not enough information to SAVE."));

    enterBothTypes();
    ASSERT_TRUE(save("Field A"));
    enterBothTypes();
    shell.form().record.bmp.BMPAcres = 3;
    shell.dialogs.clearRecords();
    // An empty name, then an existing one not to overwrite, then cancelled.
    shell.dialogs.answerText("").answerText("FIELD A").answer(ui::Answer::No).answerText(std::nullopt);
    ASSERT_TRUE(click("SaveBtn"));
    EXPECT_THAT(shell.dialogs.messageTexts(),
                ElementsAre("You Must Enter a Session/Record Name in order to SAVE",
                            "The Session/Record Name:FIELD A\n already exists.\nWould you like to OVERWRITE FIELD A?",
                            "Session/Record NOT SAVED"));
    EXPECT_EQ(readRecords(userTable()).size(), 1u);
    EXPECT_EQ(boxText("CropBox"), "Corn") << "nothing saved, nothing reset";
}

TEST_F(UserTableRecords, OverwritingKeepsTheColumnsTheNewTypeLeavesOut)
{
    start();
    enterBothTypes();
    ASSERT_TRUE(save("Field A"));

    ASSERT_TRUE(shell.control<ui::RadioButton>("InZorvrb").userClick());
    ASSERT_TRUE(shell.control<ui::ComboBox>("SoilMapUnitBox").userSelectText("TwB: Tweed silt"));
    ASSERT_TRUE(shell.control<ui::ComboBox>("CropBox").userSelectText("Alfalfa"));
    ASSERT_TRUE(shell.control<ui::Edit>("AcresBox").userSetText("10"));
    // The same name and Yes overwrite the record instead of adding a new one.
    shell.dialogs.answerText("Field A").answer(ui::Answer::Yes);
    ASSERT_TRUE(click("SaveBtn"));

    const auto saved = readRecords(userTable());
    ASSERT_EQ(saved.size(), 1u);
    // The overwritten record takes the Zorv inputs, empties ACRES_AFF, and keeps CROP_Tamb and
    // Soil_Loss from the first save.
    EXPECT_EQ(saved[0].at("ModeType"), "Zorv");
    EXPECT_EQ(saved[0].at("CROP_Zorv"), "Alfalfa");
    EXPECT_EQ(saved[0].at("ACRES_AFF"), "") << "no acres affected";
    EXPECT_EQ(saved[0].at("CROP_Tamb"), "Wheat") << "a Zorv save writes no phosphorus inputs";
    EXPECT_EQ(saved[0].at("Soil_Loss"), "3.5");
    EXPECT_EQ(shell.form().values.RecordNameList.size(), 1u);
}

// Each value the user table cannot hold: the save writes nothing, names the
// field and the reason, and leaves every input on screen.
TEST_F(UserTableRecords, AValueTheTableCannotHoldSavesNothingAndKeepsTheInputs)
{
    struct BadValue {
        const char* what;
        std::string name;
        std::function<void(ProgramHarness&)> enter;
        const char* message;
    };
    // Used by the cases where only the record name is bad.
    const auto noChange = [](ProgramHarness&) {};
    const std::vector<BadValue> cases{
        {"a name longer than its column", std::string(81, 'n'), noChange, "Record name: at most 80 characters"},
        {"a name outside the code page", "Łukasz's field", noChange,
         "Record name: 'Ł' cannot be stored in the record table"},
        {"a producer outside the code page", "Field C",
         [](ProgramHarness& shell) { shell.control<ui::Edit>("ProducerIDBox").setText("Łukasz"); },
         "Producer ID: 'Ł' cannot be stored in the record table"},
        {"seventeen nutrient amounts", "Field D",
         [](ProgramHarness& shell) {
             // "1000.5" has 6 characters and each of the 16 ",1000" adds 5, so the list is 6 + 16
             // × 5 = 86 characters, over the 80 allowed.
             std::string amounts = "1000.5";
             for (int item = 1; item < 17; ++item) {
                 amounts += ",1000";
             }
             ASSERT_EQ(amounts.size(), 86u);
             shell.form().record.nutrients.NutrientLB = amounts;
         },
         "Nutrient amounts: at most 80 characters"},
        {"a slope with decimals", "Field E",
         [](ProgramHarness& shell) { ASSERT_TRUE(shell.control<ui::Edit>("SlopeED").userSetText("2.5")); },
         "Field Slope: '2.5' is not a whole number"},
        {"acres that are no number", "Field F",
         [](ProgramHarness& shell) { shell.control<ui::Edit>("AcresBox").setText("steep"); },
         "Field Acres: 'steep' is not a number"},
    };
    start();
    enterBothTypes();
    // One record is saved first, so the table file and the name list are captured in a non-empty
    // state.
    ASSERT_TRUE(save("Field A"));
    const std::string tableBefore = fileBytes(userTable());
    const auto namesBefore = shell.form().values.RecordNameList;

    for (const BadValue& bad : cases) {
        SCOPED_TRACE(bad.what);
        enterBothTypes();
        bad.enter(shell);
        // Read after the case's own input, since these are the texts that must survive the refused
        // save.
        const std::string slope = editText("SlopeED");
        const std::string acres = editText("AcresBox");
        shell.dialogs.clearRecords();
        // The click itself ends without error; the refusal shows only as the message.
        ASSERT_TRUE(save(bad.name));

        EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre(bad.message));
        EXPECT_EQ(fileBytes(userTable()), tableBefore);
        EXPECT_EQ(shell.form().values.RecordNameList, namesBefore);
        EXPECT_EQ(boxText("CountyBox"), "Birch") << "the inputs stay on screen";
        EXPECT_EQ(boxText("CropBox"), "Corn");
        EXPECT_EQ(editText("AcresBox"), acres);
        EXPECT_EQ(editText("SlopeED"), slope);
        // The refused save must not leave record loading suppressed.
        EXPECT_FALSE(records().SuppressRecordLoad);
    }
}

// A post that fails on the disk (here a file size limit the new table file
// exceeds) keeps the inputs and lists no name, so a later save under the
// same name is a new record, not an overwrite.
TEST_F(UserTableRecords, AFailedPostKeepsTheInputsAndListsNoName)
{
    start();
    enterBothTypes();
    const auto namesBefore = shell.form().values.RecordNameList;
    const std::string tableBefore = fileBytes(userTable());
    {
        // The limit equals the current file size, so any write that grows the table file fails as
        // on a full disk. Its scope ends before the second save, which needs the limit lifted.
        const FileSizeLimit limit(tableBefore.size());
        ASSERT_TRUE(save("Field A"));
    }
    const auto messages = shell.dialogs.messageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::StartsWith("The record was not saved: "));
    EXPECT_EQ(fileBytes(userTable()), tableBefore);
    EXPECT_EQ(shell.form().values.RecordNameList, namesBefore);
    EXPECT_EQ(boxText("CropBox"), "Corn");
    EXPECT_EQ(editText("AcresBox"), "25");

    shell.dialogs.clearRecords();
    // No overwrite question comes up, because the failed post put no name on the list.
    ASSERT_TRUE(save("Field A"));
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty()) << "no overwrite question for a record never saved";
    ASSERT_EQ(readRecords(userTable()).size(), 1u);
    EXPECT_THAT(shell.form().values.RecordNameList, ElementsAre("Field A=ZorvTamb"));
}

TEST_F(UserTableRecords, StoredMapUnitsAndCropsAreFoundByTheirSymbolNameOrCode)
{
    // The first record has a lower-case county, a map unit name padded with blanks, and a crop
    // given by code; the second has a map unit given only by its symbol; the third has a crop code
    // that matches no crop.
    appendRecords(userTable(), {{{"RecordName", "By name"},
                                 {"ModeType", "Zorv"},
                                 {"County", "birch"},
                                 {"MappingUnt", " Tweed silt "},
                                 {"CROP_Zorv", "3"}},
                                {{"RecordName", "By symbol"},
                                 {"ModeType", "zorv"},
                                 {"County", "Birch"},
                                 {"MappingUnt", "MfB"},
                                 {"CROP_Zorv", "Corn"}},
                                {{"RecordName", "Unknown code"},
                                 {"ModeType", "Zorv"},
                                 {"County", "Birch"},
                                 {"MappingUnt", "MfB"},
                                 {"CROP_Zorv", "12"}}});
    start();
    // Each cursor move loads the record now under the cursor.
    table().first();
    EXPECT_EQ(boxText("SoilMapUnitBox"), "TwB: Tweed silt");
    EXPECT_EQ(boxText("CropBox"), "Alfalfa");
    table().next();
    EXPECT_EQ(boxText("SoilMapUnitBox"), "MfB: Marlow loam");
    EXPECT_EQ(boxText("CropBox"), "Corn");
    // Symbol "MfB" is tried as a name first, which fails with a message, and is then found by its
    // symbol.
    EXPECT_THAT(shell.dialogs.messageTexts(), Contains(HasSubstr("MfB"))) << "the name lookup failed first";
    shell.dialogs.clearRecords();
    table().next();
    const auto messages = shell.dialogs.messageTexts();
    ASSERT_GE(messages.size(), 2u);
    // An unknown crop gives its own message, followed by the general message that the record was
    // only partly imported.
    EXPECT_EQ(messages[messages.size() - 2], "Unknown Crop:  error");
    EXPECT_EQ(messages.back(), "Some or all of the information in the record could not\nbe imported.");
}

TEST_F(UserTableRecords, APhosphorusRecordBringsBackItsHydrologicConditionAmongThoseOffered)
{
    appendRecords(userTable(), {{{"RecordName", "Wheat field"},
                                 {"ModeType", "Tamb"},
                                 {"County", "Birch"},
                                 {"MappingUnt", "MfB: Marlow loam"},
                                 {"CROP_Tamb", "Wheat"},
                                 {"HydroCond", "Poor"}}});
    start();
    table().first();
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
    // A Tamb record with Wheat shows the condition group with all three options, and the saved
    // condition is checked.
    EXPECT_TRUE(shell.control<ui::GroupBox>("HydroGB").visible()) << "wheat offers three conditions";
    EXPECT_TRUE(shell.control<ui::RadioButton>("HCFair").visible());
    EXPECT_TRUE(shell.control<ui::RadioButton>("HCPoor").checked()) << "the saved condition";
    EXPECT_FALSE(shell.control<ui::RadioButton>("HCGood").checked());
}

TEST_F(UserTableRecords, LoadFailuresStopTheLoad)
{
    appendRecords(userTable(), {{{"RecordName", "No type"}, {"ModeType", "Both"}, {"County", "Birch"}},
                                {{"RecordName", "No county"}, {"ModeType", "Tamb"}},
                                {{"RecordName", "Bad county"}, {"ModeType", "Tamb"}, {"County", "Mistwood"}}});
    start();
    table().first();
    // ModeType "Both" is not a known type, so the load stops before any change handler runs.
    EXPECT_THAT(shell.dialogs.messageTexts(),
                ElementsAre("Error in Table!  ModeType is Undefined",
                            "Some or all of the information in the record could not\nbe imported."));
    EXPECT_THAT(changes, IsEmpty());

    shell.dialogs.clearRecords();
    table().next();
    // A missing county is not an error: only the type is loaded.
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty()) << "a record without a county loads only its type";
    EXPECT_TRUE(shell.control<ui::RadioButton>("InTambrb").checked());

    table().next();
    EXPECT_THAT(shell.dialogs.messageTexts(),
                ElementsAre("Error in County Name\n     Mistwood\nis INVALID",
                            "Some or all of the information in the record could not\nbe imported."));
}

TEST_F(UserTableRecords, FetchingAnUnknownNameLeavesTheCursorAndOpeningLoadsNothing)
{
    // fieldAB copies fieldA and changes only the name and the county, so the two records differ
    // only in those two fields.
    const Columns fieldA{{"RecordName", "Field A"},
                         {"ModeType", "Zorv"},
                         {"County", "Birch"},
                         {"MappingUnt", "MfB: Marlow loam"},
                         {"CROP_Zorv", "Corn"}};
    Columns fieldAB = fieldA;
    fieldAB["RecordName"] = "Field AB";
    fieldAB["County"] = "Alder";
    appendRecords(userTable(), {fieldA, fieldAB});
    start();
    EXPECT_THAT(changes, IsEmpty()) << "opening the table loads no record";
    // The cursor is put on record 2 to show that a failed fetch leaves it there.
    table().last();
    changes.clear();
    shell.dialogs.clearRecords();
    // "field" begins both names but matches neither whole, so the fetch fails; the message shows
    // the name in upper case.
    shell.dialogs.answerText("field");
    ASSERT_TRUE(click("GetRecordBtn"));
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Could not find FIELD"));
    EXPECT_EQ(table().recordNumber(), 2u);
    EXPECT_THAT(changes, IsEmpty());

    // Field AB is already current, yet fetching it runs the change handlers again.
    shell.dialogs.answerText("Field AB");
    ASSERT_TRUE(click("GetRecordBtn"));
    EXPECT_THAT(changes, ElementsAre("county Alder", "map unit MfB: Marlow loam", "crop Corn"))
        << "fetching the current record loads it again";
    // The key differs from the "1001" that Birch gave in the first test, because the map unit is
    // looked up in the record's own county.
    EXPECT_EQ(shell.form().record.mapUnit.MUKey, "2001") << "the map unit of the record's county";
}

TEST_F(UserTableRecords, DeletingAsksFirstAndTakesTheNameOffTheList)
{
    appendRecords(userTable(), {{{"RecordName", "Field A"}, {"ModeType", "Zorv"}},
                                {{"RecordName", "Field B"}, {"ModeType", "Tamb"}}});
    start();
    ASSERT_TRUE(click("ZorvBtn")) << "shows the toolbar with the navigator";
    EXPECT_THAT(shell.form().values.RecordNameList, ElementsAre("Field A=Zorv", "Field B=Tamb"));
    // Both clicks ask "Delete record?"; No keeps both records, and Yes deletes the current one,
    // which is Field A, the first.
    shell.dialogs.answer(ui::Answer::No);
    ASSERT_TRUE(click("NavDeleteBtn"));
    EXPECT_EQ(readRecords(userTable()).size(), 2u);

    shell.dialogs.answer(ui::Answer::Yes);
    ASSERT_TRUE(click("NavDeleteBtn"));
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Delete record?", "Delete record?"));
    const auto left = readRecords(userTable());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("RecordName"), "Field B");
    EXPECT_THAT(shell.form().values.RecordNameList, ElementsAre("Field B=Tamb"));
}

TEST_F(UserTableRecords, NewRecordOffersToSaveACompleteEntryAndOtherwiseResets)
{
    start();
    enterBothTypes();
    // The save prompt is answered No, so nothing is written but the inputs are still reset.
    shell.dialogs.answer(ui::Answer::No);
    ASSERT_TRUE(click("NewRecordBtn"));
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Would you like to SAVE the current record?"));
    EXPECT_EQ(boxText("SoilMapUnitBox"), "");
    EXPECT_EQ(boxText("CropBox"), "");
    EXPECT_TRUE(readRecords(userTable()).empty());

    shell.dialogs.clearRecords();
    // After the reset there is no map unit, so no save is offered.
    ASSERT_TRUE(click("NewRecordBtn"));
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty()) << "without a map unit there is nothing to save";
}

TEST_F(UserTableRecords, OpeningAMissingFileKeepsTheOpenTable)
{
    start();
    shell.dialogs.answerFile(folder.path("UserTables/Missing.dbf"));
    // A missing file only gives a message; the table already open stays open.
    records().OpenBtnClick();
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre(folder.path("UserTables/Missing.dbf") + " does not exist."));
    EXPECT_TRUE(table().isOpen());
    ASSERT_EQ(shell.dialogs.fileDialogs().size(), 1u);
    // The file dialog offers the three table formats and starts in the program folder.
    EXPECT_EQ(shell.dialogs.fileDialogs()[0].request.filter,
              "DBase (*.dbf)|*.dbf|Paradox (*.db)|*.db|ASCII Text (*.txt)|*.txt");
    EXPECT_EQ(shell.dialogs.fileDialogs()[0].request.initialDir, folder.dir());
}

} // namespace
} // namespace verdalis::testing
