// verdalis-cli on a program folder: a list in batch and one saved record,
// without a display.
#include "program_folder.h"
#include "records_fixture.h"
#include "tables/csv_reader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;

struct CommandResult {
    int status = -1;
    std::string out;
};

std::string binaryDir()
{
    const char* dir = std::getenv("VERDALIS_BINARY_DIR");
    return dir != nullptr ? dir : ".";
}

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Runs verdalis-cli with its messages on stderr dropped.
CommandResult runCli(const std::string& arguments)
{
    const std::string command = quoted(binaryDir() + "/bin/verdalis-cli") + " " + arguments + " 2>/dev/null";
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        result.out.append(buffer, read);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class VerdalisCli : public RecordsTest {
protected:
    VerdalisCli() : RecordsTest("verdalis-cli") {}
};

TEST_F(VerdalisCli, RunsAListInBatchAndWritesTheThreeOutputsBesideIt)
{
    assessment::CreateNewUserInputTable(folder.path("lists"), "List.dbf");
    appendRecords(folder.path("lists/List.dbf"),
                  {{{"RecordName", "Lost county"}, {"ModeType", "Zorv"}, {"County", "Mistwood"}},
                   {{"RecordName", "No type"}, {"ModeType", "?"}, {"County", "Birch"}}});
    const auto result = runCli("batch " + quoted(folder.path("lists/List.dbf")) + " --program-dir " +
                               quoted(folder.dir()));
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("Processing Lost county...\nProcessing No type...\n"));
    // The record without a type is an input error.
    EXPECT_THAT(result.out, HasSubstr("TOTAL ERRORS FOUND = 2\n"));
    for (const char* output : {"Verdalis_BatchTable.dbf", "Verdalis_BatchFile.txt", "Verdalis_BatchERRORfile.txt"}) {
        EXPECT_TRUE(folder.exists(std::string("lists/") + output)) << output;
    }
    const auto results = readRecords(folder.path("lists/Verdalis_BatchTable.dbf"));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].at("Error_Dtld"), "Error in County Name\r\n     Mistwood\r\nis INVALID");
    EXPECT_EQ(results[1].at("Error"), "Input Data Error");
}

TEST_F(VerdalisCli, CalculatesOneSavedRecordAndPrintsTheReport)
{
    appendRecords(userTable(), {{{"RecordName", "Field A"}, {"ModeType", "Zorv"}}});
    const auto found = runCli("calculate 'field a' --program-dir " + quoted(folder.dir()));
    EXPECT_EQ(found.status, 0);
    EXPECT_THAT(found.out, HasSubstr("Verdalis Version: 2.50"));

    EXPECT_EQ(runCli("calculate 'Field B' --program-dir " + quoted(folder.dir())).status, 1);
    EXPECT_EQ(runCli("calculate").status, 2) << "usage";
    EXPECT_EQ(runCli("batch list.dbf --program-dir " + quoted(folder.path("nowhere"))).status, 1);
}

// The bundled sample list, run in batch on the built program folder,
// matches its expected outcomes record by record.
TEST(SampleBatchList, MatchesItsExpectedOutcomes)
{
    ProgramFolder lists("sample-batch");
    const std::string list = lists.path("SampleBatchList.dbf");
    std::filesystem::copy_file(binaryDir() + "/samples/SampleBatchList.dbf", list);
    // A copy, since a run writes the working tables of the dialogs.
    ProgramFolder program("sample-batch-program");
    program.addBuiltProgram();
    const auto result = runCli("batch " + quoted(list) + " --program-dir " + quoted(program.dir()));
    ASSERT_EQ(result.status, 0);

    std::ifstream file(binaryDir() + "/samples/SampleBatchList.expected.csv", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string expectedText = text.str();
    CsvReader expected(expectedText, "SampleBatchList.expected.csv");
    std::vector<std::string> fields;
    expected.next(fields);
    const auto results = readRecords(lists.path("Verdalis_BatchTable.dbf"));
    size_t row = 0;
    while (expected.next(fields)) {
        ASSERT_LT(row, results.size());
        SCOPED_TRACE(fields[0]);
        EXPECT_EQ(results[row].at("RecordName"), fields[0]);
        EXPECT_EQ(results[row].at("Error"), fields[1]);
        EXPECT_EQ(results[row].at("Error_Dtld"), fields[2]);
        ++row;
    }
    EXPECT_EQ(row, results.size());
}


// A list record made from a bundled sample with some columns changed, and
// what its result row must hold: Error, the start of Error_Dtld, values.
struct ListRecordCase {
    std::string name;
    std::string sample;
    Columns changes;
    std::string error;
    std::string detailStart;
    Columns values;
};

// Sound results for records the tables or the methods cannot take as
// they are, run in batch on the built program folder.
TEST(ListRecordFaults, EachRecordGetsItsErrorItsCauseAndTheValuesCalculated)
{
    const std::vector<ListRecordCase> cases{
        {"Unknown source", "Redfield Tobacco Buffers",
         {{"NutrientID", "106,999"}, {"NutrientLB", "500,1"}, {"ManureP2O5", "-1,-1"}, {"Pct_P2O5", "10,-1"},
          {"AppMethod", "2,2"}},
         "Input Data Error", "Cannot Locate Source_ID : 999", {{"TOTAL_P", ""}}},
        {"Unknown nitrogen tillage", "Brackwater Corn Short of N", {{"Tillage_N", "Moon-Till"}}, "Input Data Error",
         "Cannot Locate Tillage : Moon-Till", {{"TotalNLost", ""}}},
        {"Unknown phosphorus tillage", "Redfield Tobacco Buffers", {{"Tillage", "Moon-Till"}}, "Input Data Error",
         "Cannot Locate Tillage : Moon-Till", {{"TOTAL_P", ""}}},
        {"Nitrogen part without rate", "Redfield Tobacco Buffers",
         {{"ModeType", "ZorvTamb"},
          {"CROP_Zorv", "Tobacco"},
          {"FieldACRES", "10"},
          {"ACRES_AFF", "5"},
          {"N_APP_RATE", ""}},
         "Calculation Error (Zorv)", "Calculation Error: N Application Rate Missing",
         {{"TOTAL_P", "36"}, {"P_Rating", "(MEDIUM"}, {"NApplied", ""}}},
        // Without a slope there is no yield: the cause comes first, then the stop.
        {"Nitrogen part without slope", "Redfield Tobacco Buffers",
         {{"ModeType", "ZorvTamb"},
          {"CROP_Zorv", "Tobacco"},
          {"FieldACRES", "10"},
          {"ACRES_AFF", "5"},
          {"N_APP_RATE", "100"}},
         "Calculation Error (Zorv)",
         "Invalid Field Slope Entered\r\nCalculation Error: Cannot Calculate: NO RYE VALUE for Tobacco",
         {{"TOTAL_P", "36"}, {"P_Rating", "(MEDIUM"}, {"NApplied", ""}}},
        {"Nitrogen tillage of a phosphorus record", "Redfield Tobacco Buffers", {{"Tillage_N", "No-Till"}}, "", "",
         {{"TOTAL_P", "36"}}},
        {"Calculated before the undefined type", "Brackwater Corn Short of N", {}, "", "", {{"TotalNLost", "675"}}},
        {"Undefined type", "Brackwater Corn Short of N", {{"ModeType", "Zorb"}}, "Input Data Error",
         "Error in Table!  ModeType is Undefined", {{"TotalNLost", ""}}},
        {"Negative acres", "Brackwater Corn Short of N", {{"FieldACRES", "-50"}}, "Input Data Error",
         "Field Acres must be greater than 0.", {{"TotalNLost", ""}}},
        {"Negative rate", "Brackwater Corn Short of N", {{"N_APP_RATE", "-10"}}, "Input Data Error",
         "N Application Rate must not be negative.", {{"TotalNLost", ""}}},
        {"Negative soil loss", "Redfield Tobacco Buffers", {{"Soil_Loss", "-2"}}, "Input Data Error",
         "Soil Loss must not be negative.", {{"TOTAL_P", ""}}},
    };
    // A copy, since a run writes the working tables of the dialogs.
    ProgramFolder programCopy("list-record-faults-program");
    programCopy.addBuiltProgram();
    const std::string program = programCopy.dir();
    std::map<std::string, Columns> samples;
    for (Columns& record : readRecords(program + "/UserTables/UserInputs.dbf")) {
        samples[record.at("RecordName")] = std::move(record);
    }
    ProgramFolder lists("list-record-faults");
    assessment::CreateNewUserInputTable(lists.dir(), "List.dbf");
    std::vector<Columns> records;
    for (const ListRecordCase& listCase : cases) {
        Columns record = samples.at(listCase.sample);
        for (const auto& [column, value] : listCase.changes) {
            record[column] = value;
        }
        record["RecordName"] = listCase.name;
        records.push_back(std::move(record));
    }
    appendRecords(lists.path("List.dbf"), records);

    const auto result = runCli("batch " + quoted(lists.path("List.dbf")) + " --program-dir " + quoted(program));
    ASSERT_EQ(result.status, 0) << result.out;
    const auto results = readRecords(lists.path("Verdalis_BatchTable.dbf"));
    ASSERT_EQ(results.size(), cases.size());
    for (size_t row = 0; row < cases.size(); ++row) {
        const ListRecordCase& expected = cases[row];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(results[row].at("RecordName"), expected.name);
        EXPECT_EQ(results[row].at("Error"), expected.error);
        EXPECT_THAT(results[row].at("Error_Dtld"), ::testing::StartsWith(expected.detailStart));
        for (const auto& [column, value] : expected.values) {
            EXPECT_EQ(results[row].at(column), value) << column;
        }
    }
    // A field named in a refusal is named in the error log too.
    std::ifstream errorLog(lists.path("Verdalis_BatchERRORfile.txt"), std::ios::binary);
    std::stringstream errors;
    errors << errorLog.rdbuf();
    EXPECT_THAT(errors.str(), HasSubstr("Field Acres must be greater than 0."));
}

} // namespace
} // namespace verdalis::testing
