// Processing a record list: the result table, the two logs, the progress
// dialog, the detailed-calculations password and the end of every run.
#include "records_fixture.h"

#include "program/program_entry.h"

#include <fstream>
#include <sstream>

namespace verdalis::testing {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const Columns nitrogenRecord{{"RecordName", "Corn field"}, {"ModeType", "Zorv"},   {"County", "Birch"},
                             {"MappingUnt", "MfB: Marlow loam"}, {"CROP_Zorv", "Corn"}, {"FieldACRES", "25"}};
// Only the name, mode and a county that is not known; the run marks it "Input Data Error", with
// the county named in Error_Dtld and in the error log.
const Columns unknownCounty{{"RecordName", "Lost county"}, {"ModeType", "Zorv"}, {"County", "Mistwood"}};
// A Tamb record whose HydroCond of "Good" shows in the map unit change note made while it loads;
// with failPhosphorus set, its calculation fails.
const Columns phosphorusRecord{{"RecordName", "Wheat field"}, {"ModeType", "Tamb"},    {"County", "Birch"},
                               {"MappingUnt", "MfB: Marlow loam"}, {"CROP_Tamb", "Wheat"}, {"HydroCond", "Good"}};

// Binary mode keeps each "\r\n" as written, which the EndsWith and HasSubstr checks on both logs
// compare against.
std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The list and every output the run writes sit together in the lists folder, so output() names the
// result table and both logs beside List.dbf.
class ListProcessingRun : public RecordsTest {
protected:
    ListProcessingRun() : RecordsTest("list-processing") {}

    std::string listPath() const { return folder.path("lists/List.dbf"); }
    std::string output(std::string_view name) const { return folder.path("lists/" + std::string(name)); }

    // Builds the list with the user input table's own columns, then adds the given rows in order;
    // row order is the order the run processes them.
    void writeList(const std::vector<Columns>& records)
    {
        assessment::CreateNewUserInputTable(folder.path("lists"), "List.dbf");
        appendRecords(listPath(), records);
    }

    void startWithReports()
    {
        start();
        // The methods write their results into the report, and the
        // phosphorus method fails on cue.
        shell.parts.onCalculateZorv = [this] {
            // The report shows "1,250.5" with a thousands comma, and the first test expects
            // NApplied to be "1250.5", so the run strips the comma when it reads the value.
            shell.parts.addLine("N_Applied (Field Acres)      = 1,250.5 lbs");
            shell.parts.addLine("Total_N_Lost = 42.25 lbs/acre");
        };
        shell.parts.onCalculateTamb = [this] {
            if (failPhosphorus) {
                // Posting the failure text instead of adding report lines makes the record a
                // calculation error; its "\n" shows as "\r\n" in Error_Dtld and in the error log.
                shell.batch.collect("Cannot calculate Tamb.\nSoil Loss missing");
                return;
            }
            shell.parts.addLine("PARTICULATE P = 3");
            shell.parts.addLine("TOTAL P RATING = 12.6 (High)");
        };
        // The map unit changes note the hydrologic condition the record
        // being loaded holds.
        auto& mapUnits = shell.control<ui::ComboBox>("SoilMapUnitBox");
        // The earlier handler is captured by value and runs first, because the note is added to
        // changes.back(), the entry that handler has just recorded.
        mapUnits.onChange = [this, &mapUnits, handler = mapUnits.onChange] {
            handler();
            // Outside the loading of a list record, the note is empty, "()".
            const std::string hydroCond = records().LoadingRecord() ? records().currentRecordField("HydroCond") : "";
            changes.back() += " (" + hydroCond + ")";
        };
    }

    // Answers whether the run ended without an error escaping.
    bool processList(bool detailed = false)
    {
        // The file answer is queued before the Yes/No answer because the run asks for the list
        // first and then whether to use detailed calculations.
        shell.dialogs.answerFile(listPath()).answer(detailed ? ui::Answer::Yes : ui::Answer::No);
        return click("ProcessListBtn");
    }

    // Dereferences without a check, so it is only valid once the shell has created the
    // ProcessListMsg dialog.
    records::TProcessListMsg& progress() { return *shell.windows.dialogs.ProcessListMsg; }

    bool failPhosphorus = false;
};

// Three records give the three outcomes: calculated, input error and calculation error; only the
// two errors are counted in the total of 2.
TEST_F(ListProcessingRun, EachRecordIsCalculatedOrMarkedAndTheRunEndsWithTheDefaultTable)
{
    writeList({nitrogenRecord, unknownCounty, phosphorusRecord});
    startWithReports();
    failPhosphorus = true;
    EXPECT_TRUE(processList());

    const auto results = readRecords(output("Verdalis_BatchTable.dbf"));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].at("RecordName"), "Corn field");
    EXPECT_EQ(results[0].at("Error"), "");
    EXPECT_EQ(results[0].at("NApplied"), "1250.5");
    EXPECT_EQ(results[0].at("TotalNLost"), "42.25");
    EXPECT_EQ(results[1].at("Error"), "Input Data Error");
    EXPECT_EQ(results[1].at("Error_Dtld"), "Error in County Name\r\n     Mistwood\r\nis INVALID");
    EXPECT_EQ(results[1].at("NApplied"), "");
    EXPECT_EQ(results[2].at("Error"), "Calculation Error (Tamb)");
    EXPECT_EQ(results[2].at("Error_Dtld"), "Cannot calculate Tamb.\r\nSoil Loss missing");

    const std::string errorLog = fileText(output("Verdalis_BatchERRORfile.txt"));
    EXPECT_THAT(errorLog, HasSubstr("Processing Lost county...\r\nCould not Calculate Record. InCorrect Inputs\r\n"
                                    "Error in County Name\r\n     Mistwood\r\nis INVALID\r\n \r\n \r\n \r\n"));
    EXPECT_THAT(errorLog, HasSubstr("Error Calculating this record.\r\nCannot calculate Tamb.\r\nSoil Loss missing"));
    EXPECT_THAT(errorLog, EndsWith("TOTAL ERRORS FOUND = 2\r\n"));
    const std::string batchLog = fileText(output("Verdalis_BatchFile.txt"));
    EXPECT_THAT(batchLog, HasSubstr("Processing Corn field...\r\nVerdalis Version: 2.50\r\n"));
    EXPECT_THAT(batchLog, HasSubstr("Total_N_Lost = 42.25 lbs/acre\r\n \r\n \r\n \r\n"));
    EXPECT_THAT(errorLog, Not(HasSubstr("Total_N_Lost"))) << "the calculated record is no error";

    EXPECT_EQ(shell.dialogs.messageTexts().back(), "Done");
    EXPECT_EQ(shell.form().values.UserTablePath, userTable());
    EXPECT_EQ(table().path(), userTable());
    EXPECT_FALSE(shell.batch.listRunning());
    EXPECT_FALSE(progress().visible());
    EXPECT_THAT(progress().MessageList->items(), IsEmpty());
    // The map unit lists show their own hourglass; the run keeps it until its end.
    const auto cursors = shell.application.cursorHistory();
    ASSERT_FALSE(cursors.empty());
    EXPECT_THAT(std::vector(cursors.begin(), cursors.end() - 1), Each(ui::Cursor::Hourglass));
    EXPECT_EQ(cursors.back(), ui::Cursor::Default);
}

// Checks that inputs from one record never carry into the next: a missing county must fail instead
// of reusing the first record's county.
TEST_F(ListProcessingRun, EveryRecordStartsFromEmptyInputs)
{
    Columns noCounty = nitrogenRecord;
    noCounty["RecordName"] = "No county";
    noCounty.erase("County");
    Columns otherSoil = phosphorusRecord;
    otherSoil["ModeType"] = "ZorvTamb";
    otherSoil["MappingUnt"] = "TwB: Tweed silt";
    otherSoil["HydroCond"] = "Poor";
    otherSoil["CROP_Zorv"] = "Corn";
    otherSoil["DrainSystm"] = "no";
    writeList({nitrogenRecord, noCounty, phosphorusRecord, otherSoil});
    startWithReports();
    EXPECT_TRUE(processList());

    const auto results = readRecords(output("Verdalis_BatchTable.dbf"));
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[1].at("Error"), "Input Data Error") << "not calculated with the first record's inputs";
    EXPECT_EQ(results[1].at("Error_Dtld"), "No County in the record\r\nThe record cannot be calculated");
    // Two Zorv calculations: the first record's and the fourth's (ZorvTamb); the record with no
    // county is never calculated.
    EXPECT_EQ(std::ranges::count(shell.parts.calls, "calculateZorv"), 2);
    // The type change of the fourth record replays nothing of the third
    // against its own hydrologic condition.
    EXPECT_THAT(mapUnitChanges(), ElementsAre("map unit MfB: Marlow loam ()", "map unit MfB: Marlow loam (Good)",
                                     "map unit TwB: Tweed silt (Poor)"));
}

// Three identical records, so only the record count in the result table tells where the cancel
// stopped the run.
TEST_F(ListProcessingRun, CancelStopsBeforeTheNextRecordAndTheNextRunStartsAfresh)
{
    writeList({nitrogenRecord, nitrogenRecord, nitrogenRecord});
    startWithReports();
    // The hook sets up one Cancel click during the next message processing and then removes
    // itself, so the cancel happens only once, after the first record is calculated.
    shell.parts.onCalculateZorv = [this] {
        shell.application.duringNextMessages([this] { ASSERT_TRUE(progress().CancelBtn->userClick()); });
        shell.parts.onCalculateZorv = nullptr;
    };
    EXPECT_TRUE(processList());
    EXPECT_EQ(readRecords(output("Verdalis_BatchTable.dbf")).size(), 1u);
    // The cancelled run still writes its total line and shows "Done", and it counts no error for
    // the records it skipped.
    EXPECT_THAT(fileText(output("Verdalis_BatchERRORfile.txt")), EndsWith("TOTAL ERRORS FOUND = 0\r\n"));
    EXPECT_EQ(shell.dialogs.messageTexts().back(), "Done");

    // The second run writes all three records, so the cancel left by the first run is cleared when
    // a new run starts.
    EXPECT_TRUE(processList());
    EXPECT_EQ(readRecords(output("Verdalis_BatchTable.dbf")).size(), 3u);
}

TEST_F(ListProcessingRun, DetailedCalculationsNeedOneOfTheTwoPasswordsInTheirOwnCase)
{
    struct Case {
        std::optional<std::string> entry;
        bool detailed;
        bool invalidMessage;
    };
    // Two accepted entries, each in its exact case; different letter case or a shortened entry is
    // rejected with a message, and a cancelled dialog (nullopt) gives no message.
    const Case cases[] = {
        {"tresko", true, false}, {"QuillFen", true, false}, {"quillfen", false, true}, {"QFen", false, true},
        {std::nullopt, false, false}};
    writeList({nitrogenRecord});
    startWithReports();
    bool detailedDuringRun = false;
    shell.parts.onCalculateZorv = [&] { detailedDuringRun = shell.batch.DetailedCalculations; };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.entry.value_or("(cancelled)"));
        shell.dialogs.clearRecords();
        shell.application.expectModal("PasswordDlg", [&test](ui::Form& form) {
            auto& password = form.get<ui::Edit>("Password");
            password.setText(test.entry.value_or(""));
            form.setModalResult(test.entry ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
        EXPECT_TRUE(processList(true));
        EXPECT_EQ(detailedDuringRun, test.detailed);
        EXPECT_EQ(std::ranges::count(shell.dialogs.messageTexts(),
                                     "Password Invalid.  Detailed calculations will not be used."),
                  test.invalidMessage ? 1 : 0);
        // The flag is cleared after every run, so no case inherits detailed mode from the one
        // before it.
        EXPECT_FALSE(shell.batch.DetailedCalculations);
    }
}

// The list file is created but left empty, so the two clicks test the two early exits.
TEST_F(ListProcessingRun, NoListOrAnEmptyOneReopensTheUserTable)
{
    assessment::CreateNewUserInputTable(folder.path("lists"), "List.dbf");
    startWithReports();
    // With no file chosen, the run exits silently and reopens the user table.
    shell.dialogs.answerFile(std::nullopt);
    ASSERT_TRUE(click("ProcessListBtn"));
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
    EXPECT_EQ(table().path(), userTable());

    shell.dialogs.answerFile(listPath());
    ASSERT_TRUE(click("ProcessListBtn"));
    // An empty list gives one message, and the batch table is never created.
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("No Records in Table!"));
    EXPECT_EQ(table().path(), userTable());
    EXPECT_FALSE(folder.exists("lists/Verdalis_BatchTable.dbf"));
}

// The value "many" cannot be read as a number, so the error escapes after the run has shown
// "Done"; processList returns false and no result row is written.
TEST_F(ListProcessingRun, AReportValueThatIsNoNumberEndsTheRunAfterItsEnd)
{
    writeList({nitrogenRecord, nitrogenRecord});
    startWithReports();
    shell.parts.onCalculateZorv = [this] { shell.parts.addLine("Total_N_Lost = many"); };
    EXPECT_FALSE(processList());
    const auto messages = shell.dialogs.messageTexts();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2], "Done");
    EXPECT_THAT(messages.back(), HasSubstr("many"));
    EXPECT_EQ(readRecords(output("Verdalis_BatchTable.dbf")).size(), 0u);
    EXPECT_EQ(table().path(), userTable());
    EXPECT_FALSE(shell.batch.listRunning());
    // The record the run ended at is counted, and the error log says so.
    EXPECT_THAT(fileText(output("Verdalis_BatchERRORfile.txt")),
                EndsWith("THE RUN ENDED EARLY at record 1 (Corn field): " + messages.back()
                         + "\r\nTOTAL ERRORS FOUND = 1\r\n"));
    // The run's own error count agrees with the total written to the log: the record where the run
    // ended is counted as its single error.
    EXPECT_EQ(shell.windows.listProcessing->lastRun().errors, 1);
}

// With the menu item checked, a map unit whose name differs still matches by its symbol, and only
// the known unit's name is loaded.
TEST_F(ListProcessingRun, IgnoringMapUnitNamesMatchesBySymbolOnly)
{
    Columns renamed = nitrogenRecord;
    renamed["MappingUnt"] = "MfB: Marlow loam, renamed";
    writeList({renamed});
    startWithReports();
    auto& ignore = shell.control<ui::MenuItem>("IgnoreMuNamewhenprocessing1");
    EXPECT_EQ(ignore.caption(), "Ignore MuName when processing");
    ignore.userClick();
    ASSERT_TRUE(ignore.checked());
    EXPECT_TRUE(processList());
    const auto results = readRecords(output("Verdalis_BatchTable.dbf"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].at("Error"), "");
    EXPECT_THAT(mapUnitChanges(), ElementsAre("map unit MfB: Marlow loam ()"));
}

} // namespace
} // namespace verdalis::testing
