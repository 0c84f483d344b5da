// verdalis-cli as a script runs it: the real binary on a program folder,
// judged by its exit status, its messages and the files it writes.
#include "command_run.h"
#include "program_folder.h"
#include "records_fixture.h"
#include "tables/csv_reader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// status stays -1 when the command could not be started or did not exit normally. out holds
// standard output, and err holds the standard error that was redirected to a file.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string binaryDir()
{
    // VERDALIS_BINARY_DIR picks the build directory; without it the current directory is used.
    const char* dir = std::getenv("VERDALIS_BINARY_DIR");
    return dir != nullptr ? dir : ".";
}

std::string quoted(const std::string& text)
{
    // Single quotes keep a text with spaces, such as Field A, as one shell word.
    return "'" + text + "'";
}

std::string fileText(const fs::path& path)
{
    // The file is read in binary mode, so \r\n line ends survive for the literal comparisons in
    // the tests.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Started at once, finished by result(): several commands can run side by
// side. `prefix` goes before the binary (another user, say).
class CliRun {
public:
    // Each run gets its own standard error file, named by the process ID and a counter that goes
    // up with each construction. Runs started at once in one test process therefore never share a
    // file.
    explicit CliRun(const std::string& arguments, const std::string& prefix = "")
        : errFile_(fs::temp_directory_path() / ("verdalis-cli-err-" + std::to_string(::getpid()) + "-"
                                                + std::to_string(counter_++)))
    {
        // The prefix goes before the quoted binary path. Standard error goes to the file, and
        // standard output comes back through the pipe.
        const std::string command = prefix + quoted(binaryDir() + "/bin/verdalis-cli") + " " + arguments + " 2>"
                                    + quoted(errFile_.string());
        // popen starts the shell without waiting for it to finish. If it fails, pipe_ stays null
        // and result() returns the default status of -1.
        pipe_ = ::popen(command.c_str(), "r");
    }
    CliRun(const CliRun&) = delete;
    CliRun& operator=(const CliRun&) = delete;

    CliResult result()
    {
        CliResult result;
        if (pipe_ == nullptr) {
            return result;
        }
        char buffer[4096];
        // Standard output is read to the end before pclose, which then waits for the command to
        // finish.
        while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe_)) {
            result.out.append(buffer, read);
        }
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        // A command killed by a signal has no exit status, so it is reported as -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The error file is read only after the process has ended, so it is complete; it is then
        // removed.
        result.err = fileText(errFile_);
        fs::remove(errFile_);
        return result;
    }

private:
    // There is one counter for all runs because it is a static member.
    static inline int counter_ = 0;
    fs::path errFile_;
    FILE* pipe_ = nullptr;
};

CliResult runCli(const std::string& arguments)
{
    // This starts the command and waits for it in one call. It is for tests that do not need runs
    // side by side.
    return CliRun(arguments).result();
}

class VerdalisCli : public RecordsTest {
protected:
    VerdalisCli() : RecordsTest("verdalis-cli") {}

    // The leading space lets this be appended straight onto the other arguments.
    std::string programDir() const { return " --program-dir " + quoted(folder.dir()); }
};

TEST_F(VerdalisCli, RunsAListInBatchAndCountsTheRecordsThatFailed)
{
    // The list holds two records that both fail the input checks: Mistwood is not a county, and
    // "?" is not a mode type. The run still completes, so the status is 3.
    assessment::CreateNewUserInputTable(folder.path("lists"), "List.dbf");
    appendRecords(folder.path("lists/List.dbf"),
                  {{{"RecordName", "Lost county"}, {"ModeType", "Zorv"}, {"County", "Mistwood"}},
                   {{"RecordName", "No type"}, {"ModeType", "?"}, {"County", "Birch"}}});
    const auto result = runCli("batch " + quoted(folder.path("lists/List.dbf")) + programDir());
    EXPECT_EQ(result.status, 3) << "completed with records that failed";
    // Progress goes to standard error, one "Processing i of n: name" line per record.
    EXPECT_THAT(result.err, HasSubstr("Processing 1 of 2: Lost county\nProcessing 2 of 2: No type\n"));
    EXPECT_THAT(result.err, HasSubstr("2 of 2 records could not be calculated"));
    // Without --detailed on the command line, the run never asks about detailed output.
    EXPECT_THAT(result.err, Not(HasSubstr("Detailed"))) << "the option decides; nobody is asked";
    // Both records count as input errors and none as calculation errors, so 0 of 2 were
    // calculated.
    EXPECT_THAT(result.out, HasSubstr("Records             2\nCalculated          0\nInput errors        2\n"
                                      "Calculation errors  0\n"));
    // The three output files are written next to the list, and each path is printed on standard
    // output.
    for (const char* output : {"Verdalis_BatchTable.dbf", "Verdalis_BatchFile.txt", "Verdalis_BatchERRORfile.txt"}) {
        EXPECT_TRUE(folder.exists(std::string("lists/") + output)) << output;
        EXPECT_THAT(result.out, HasSubstr(folder.path(std::string("lists/") + output)));
    }
    EXPECT_THAT(fileText(folder.path("lists/Verdalis_BatchERRORfile.txt")), HasSubstr("TOTAL ERRORS FOUND = 2"));
    const auto results = readRecords(folder.path("lists/Verdalis_BatchTable.dbf"));
    ASSERT_EQ(results.size(), 2u);
    // The detailed error keeps its \r\n line breaks inside the field.
    EXPECT_EQ(results[0].at("Error_Dtld"), "Error in County Name\r\n     Mistwood\r\nis INVALID");
    EXPECT_EQ(results[1].at("Error"), "Input Data Error") << "a record without a type";
    EXPECT_FALSE(folder.exists("FertInfoTbl.db")) << "working tables stay out of the program folder";
}

// Each way a command cannot do its work, with its status and what it says.
TEST_F(VerdalisCli, RefusesWhatItCannotDoWithTheStatusAndAReason)
{
    // Field A has a mode type but no county. It is the record that the 'Field A' case expects to
    // fail with "No County in the record".
    appendRecords(userTable(), {{{"RecordName", "Field A"}, {"ModeType", "Zorv"}}});
    // This list has the name of the batch output. The run must refuse it, and the file's bytes
    // must stay unchanged, which is checked after the loop.
    assessment::CreateNewUserInputTable(folder.path("lists"), "Verdalis_BatchTable.dbf");
    const std::string listAsOutput = folder.path("lists/Verdalis_BatchTable.dbf");
    const std::string listBytes = fileText(listAsOutput);
    fs::create_directories(folder.path("empty"));
    // A list without a column the record load reads ends the run at its first record.
    fs::create_directories(folder.path("early"));
    // NoType.dbf has only a RecordName column. Loading the first record fails, so the run ends
    // after 0 of 2 records.
    Table::create(folder.path("early"), "NoType.dbf", TableType::Dbase, {{"RecordName", FieldType::Text, 20}});
    appendRecords(folder.path("early/NoType.dbf"), {{{"RecordName", "Alpha"}}, {{"RecordName", "Beta"}}});
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    };
    // Status 2 is for arguments refused on their own, so x.dbf never needs to exist. Status 1 is
    // for a run that cannot start or ends early. Status 3 is for a record that could not be
    // calculated.
    const std::vector<Case> cases{
        {"", 2, "A subcommand is required"},
        {"calculate", 2, "NAME is required"},
        {"frobnicate", 2, "Run with --help"},
        {"batch x.dbf --detailed", 2, "--detailed requires --password"},
        {"batch x.dbf --jobs 0", 2, "--jobs"},
        {"batch x.dbf --format pdf", 2, "pdf"},
        {"update --check --folder x", 2, "excludes"},
        {"calculate 'Field B'" + programDir(), 1, "no record named 'Field B'"},
        {"calculate 'Field A'" + programDir(), 3, "Field A could not be calculated:\nNo County in the record"},
        {"batch " + quoted(folder.path("lists/none.dbf")) + programDir(), 1, "none.dbf does not exist"},
        {"batch " + quoted(folder.path("early/NoType.dbf")) + programDir(), 1,
         "the run ended early, after 0 of 2 records"},
        {"batch " + quoted(listAsOutput) + programDir(), 1, "is also the output file Verdalis_BatchTable.dbf"},
        {"calculate x --program-dir " + quoted(folder.path("empty")), 1, "is not a program folder"},
        {"batch x.dbf --program-dir " + quoted(folder.path("empty")), 1, "is not a program folder"},
        {"export --format xlsx" + programDir(), 1, "name it with --output"},
    };
    for (const Case& refused : cases) {
        // The trace labels any failure inside the loop with that case's arguments.
        SCOPED_TRACE(refused.arguments);
        const auto result = runCli(refused.arguments);
        EXPECT_EQ(result.status, refused.status);
        EXPECT_THAT(result.err, HasSubstr(refused.says));
    }
    EXPECT_EQ(fileText(listAsOutput), listBytes);
    // The empty folder is checked to hold no file at all after both runs that were pointed at it.
    EXPECT_TRUE(fs::is_empty(folder.path("empty"))) << "nothing is created in a folder that is no program folder";
}

TEST_F(VerdalisCli, CalculatesListsAndExportsSavedRecords)
{
    // Field A has a county, a map unit and a crop but no N rate. Field "B" carries quotes, to
    // check the escaping in each export format.
    appendRecords(userTable(), {{{"RecordName", "Field A"},
                                 {"ModeType", "Zorv"},
                                 {"County", "Birch"},
                                 {"MappingUnt", "MfB: Marlow loam"},
                                 {"CROP_Zorv", "Corn"}},
                                {{"RecordName", "Field \"B\""}, {"ModeType", "Tamb"}, {"CROP_Tamb", "Wheat"}}});
    // The lowercase 'field a' still reaches Field A, as the missing N rate message shows. The
    // failure leaves standard output empty.
    const auto failed = runCli("calculate 'field a'" + programDir());
    EXPECT_EQ(failed.status, 3);
    EXPECT_THAT(failed.err, HasSubstr("N Application Rate Missing"));
    EXPECT_THAT(failed.out, IsEmpty()) << "no report of a record that was not calculated";
    const fs::path pdf = folder.path("Brackwater.pdf");
    // The report uses a record bundled with the built program folder, not one from the fixture's
    // tables.
    const auto report = runCli("calculate 'Brackwater Drained Corn' --pdf " + quoted(pdf) + " --program-dir "
                               + quoted(binaryDir() + "/Verdalis"));
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_THAT(report.out, HasSubstr("Total_N_Lost"));
    // The PDF report a script can hand over: title block, report, both charts.
    const auto pdfText = runCommand("pdftotext -layout " + quoted(pdf) + " -").out;
    EXPECT_THAT(pdfText, HasSubstr("Producer: P-1041"));
    EXPECT_THAT(pdfText, HasSubstr("TOTAL P RATING"));
    EXPECT_THAT(pdfText, ::testing::ContainsRegex("Page 1 of [0-9]"));

    const auto listed = runCli("records" + programDir());
    EXPECT_EQ(listed.status, 0);
    // The listing is tab separated. Field "B" has no county, so its County column is empty between
    // two tabs.
    EXPECT_EQ(listed.out,
              "RecordName\tModeType\tCounty\tCrop\nField A\tZorv\tBirch\tCorn\nField \"B\"\tTamb\t\tWheat\n");

    const auto json = runCli("export --format json" + programDir());
    EXPECT_EQ(json.status, 0);
    // JSON escapes the inner quotes with backslashes and writes an empty CalendarYR as null.
    EXPECT_THAT(json.out, HasSubstr("{\"RecordName\": \"Field A\", \"ModeType\": \"Zorv\""));
    EXPECT_THAT(json.out, HasSubstr("\"Field \\\"B\\\"\""));
    EXPECT_THAT(json.out, HasSubstr("\"CalendarYR\": null"));
    const auto csv = runCli("export --format csv --output " + quoted(folder.path("records.csv")) + programDir());
    EXPECT_EQ(csv.status, 0);
    // CSV quotes the name and doubles its inner quotes: Field "B" becomes "Field ""B""".
    EXPECT_THAT(fileText(folder.path("records.csv")), HasSubstr("\n\"Field \"\"B\"\"\",Tamb,"));
}

// A CSV list (its columns in any order, some left out) runs like a dBASE
// list, and the results go to the output folder in the formats asked for.
TEST_F(VerdalisCli, RunsACsvListIntoAnOutputFolder)
{
    // The header is lowercase "county", in a different order from the user table, and is still
    // accepted. The all-empty last row is not counted, so the progress line reads 1 of 1.
    folder.writeFile("lists/fields.csv", "county,RecordName,ModeType\r\nMistwood,Lost county,Zorv\r\n,,\r\n");
    // With --output-dir, the results go only to that folder. With --format csv,json, one table is
    // written in each of those two formats.
    const auto result = runCli("batch " + quoted(folder.path("lists/fields.csv")) + " --output-dir "
                               + quoted(folder.path("results")) + " --format csv,json" + programDir());
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_THAT(result.err, HasSubstr("Processing 1 of 1: Lost county\n"));
    EXPECT_FALSE(folder.exists("lists/Verdalis_BatchTable.dbf"));
    EXPECT_THAT(fileText(folder.path("results/Verdalis_BatchTable.csv")),
                HasSubstr("RecordName,Error,Error_Dtld,Zorv_Out,NApplied"));
    EXPECT_THAT(fileText(folder.path("results/Verdalis_BatchTable.json")),
                HasSubstr("{\"RecordName\": \"Lost county\", \"Error\": \"Input Data Error\""));

    folder.writeFile("lists/bad.csv", "RecordName,FieldSlope\r\nSteep field,2.5\r\n");
    const auto bad = runCli("batch " + quoted(folder.path("lists/bad.csv")) + programDir());
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.err, HasSubstr("bad.csv:2 (record 'Steep field'): FieldSlope: '2.5' is not a whole number"));
    // An unknown column in the header is refused by name.
    folder.writeFile("lists/typo.csv", "RecordName,Countee\r\nA,Birch\r\n");
    EXPECT_THAT(runCli("batch " + quoted(folder.path("lists/typo.csv")) + programDir()).err,
                HasSubstr("'Countee' is not a column of the user table"));
}

// The bundled sample list, run in batch on the built program folder with
// the detailed calculations, matches its expected outcomes record by record.
TEST(SampleBatchList, MatchesItsExpectedOutcomes)
{
    // The sample list is copied into its own folder, so the batch outputs are written there.
    ProgramFolder lists("sample-batch");
    const std::string list = lists.path("SampleBatchList.dbf");
    fs::copy_file(binaryDir() + "/samples/SampleBatchList.dbf", list);
    // --detailed needs --password, as the refusal cases check. The detailed lines in the batch
    // file include MUKey.
    const auto result = runCli("batch " + quoted(list) + " --detailed --password tresko --program-dir "
                               + quoted(binaryDir() + "/Verdalis"));
    ASSERT_EQ(result.status, 3) << "the samples include records that fail: " << result.err;
    EXPECT_THAT(fileText(lists.path("Verdalis_BatchFile.txt")), HasSubstr("\r\nMUKey = ")) << "detailed lines";
    // The summary counts each kind of failure the table records.
    EXPECT_THAT(result.out, HasSubstr("Calculated          6\nInput errors        3\nCalculation errors  1\n"));

    const std::string expectedText = fileText(binaryDir() + "/samples/SampleBatchList.expected.csv");
    // The first next() skips the header. Each later row gives a record name, its Error and its
    // Error_Dtld, compared with the result row at the same position.
    CsvReader expected(expectedText, "SampleBatchList.expected.csv");
    std::vector<std::string> fields;
    expected.next(fields);
    const auto results = readRecords(lists.path("Verdalis_BatchTable.dbf"));
    size_t row = 0;
    while (expected.next(fields)) {
        // ASSERT_LT stops before indexing past the results when the expected file has more rows.
        // The check after the loop catches results that have more rows.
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
    // name replaces the sample's RecordName. sample is a RecordName in the built user table.
    // changes overwrite columns of that sample. values must match exactly, and an empty value
    // means nothing was written to that column.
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
    // Some changes are comma-separated lists, one entry per source. For example, NutrientID
    // 106,999 gives two sources, and the second, 999, is the unknown one. The unchanged case just
    // before "Undefined type" still expects TotalNLost 675.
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
        {"Buffer without acres affected", "Redfield Tobacco Buffers",
         {{"ModeType", "ZorvTamb"},
          {"CROP_Zorv", "Tobacco"},
          {"FieldACRES", "10"},
          {"ACRES_AFF", ""},
          {"N_APP_RATE", "100"}},
         "Input Data Error", "BMP Acres Affected must be entered for the chosen BMPs.", {{"TOTAL_P", ""}}},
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
    // Samples are indexed by RecordName, and samples.at() throws if a case names a sample that is
    // not there.
    for (Columns& record : readRecords(program + "/UserTables/UserInputs.dbf")) {
        samples[record.at("RecordName")] = std::move(record);
    }
    ProgramFolder lists("list-record-faults");
    assessment::CreateNewUserInputTable(lists.dir(), "List.dbf");
    std::vector<Columns> records;
    for (const ListRecordCase& listCase : cases) {
        // Each case copies its sample, applies its changes and is renamed. Records are appended in
        // case order, so the results are compared by position.
        Columns record = samples.at(listCase.sample);
        for (const auto& [column, value] : listCase.changes) {
            record[column] = value;
        }
        record["RecordName"] = listCase.name;
        records.push_back(std::move(record));
    }
    appendRecords(lists.path("List.dbf"), records);

    // The status is 3 because several cases fail.
    const auto result = runCli("batch " + quoted(lists.path("List.dbf")) + " --program-dir " + quoted(program));
    ASSERT_EQ(result.status, 3) << "completed with records that failed: " << result.err;
    const auto results = readRecords(lists.path("Verdalis_BatchTable.dbf"));
    ASSERT_EQ(results.size(), cases.size());
    for (size_t row = 0; row < cases.size(); ++row) {
        const ListRecordCase& expected = cases[row];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(results[row].at("RecordName"), expected.name);
        EXPECT_EQ(results[row].at("Error"), expected.error);
        // Error_Dtld may go on after the cause, so only its start is compared. An empty
        // detailStart matches any detail.
        EXPECT_THAT(results[row].at("Error_Dtld"), ::testing::StartsWith(expected.detailStart));
        for (const auto& [column, value] : expected.values) {
            EXPECT_EQ(results[row].at(column), value) << column;
        }
    }
    // A field named in a refusal is named in the error log too.
    EXPECT_THAT(fileText(lists.path("Verdalis_BatchERRORfile.txt")), HasSubstr("Field Acres must be greater than 0."));
}

// Two runs at once on a program folder nobody may write to: each works in
// its own temporary folder, and the program folder stays as it was.
TEST(ReadOnlyProgramFolder, TakesTwoRunsAtOnce)
{
    // The built program is copied, so write permission can be taken away without touching the
    // build.
    ProgramFolder scratch("read-only-program");
    const fs::path program = scratch.path("Verdalis");
    fs::copy(binaryDir() + "/Verdalis", program, fs::copy_options::recursive);
    fs::copy_file(binaryDir() + "/samples/SampleBatchList.dbf", scratch.path("SampleBatchList.dbf"));
    // The listing records each path with its size, or 0 for a folder, and sorts them so that
    // iteration order does not matter.
    const auto listing = [&program] {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(program)) {
            const auto size = entry.is_regular_file() ? entry.file_size() : 0;
            files.push_back(entry.path().string() + " " + std::to_string(size));
        }
        std::ranges::sort(files);
        return files;
    };
    const auto before = listing();
    // The write bits are removed from every entry and then from the program folder itself.
    for (const auto& entry : fs::recursive_directory_iterator(program)) {
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    fs::permissions(program, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The superuser writes anywhere: the runs go as nobody then.
    const std::string asUser = ::getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    std::vector<std::unique_ptr<CliRun>> runs;
    for (const char* output : {"first", "second"}) {
        fs::create_directories(scratch.path(output));
        // Each output folder gets every permission, so a run as another user can still write its
        // results there.
        fs::permissions(scratch.path(output), fs::perms::all);
        const std::string arguments = "batch " + quoted(scratch.path("SampleBatchList.dbf")) + " --output-dir "
                                      + quoted(scratch.path(output)) + " --program-dir " + quoted(program.string());
        // Both runs are started before either result is collected, so they run at the same time.
        // unique_ptr holds them because CliRun cannot be copied.
        runs.push_back(std::make_unique<CliRun>(arguments, asUser));
    }
    for (auto& run : runs) {
        const auto result = run->result();
        EXPECT_EQ(result.status, 3) << result.err;
        EXPECT_THAT(result.err, Not(HasSubstr("error:"))) << "no message of a write that failed";
    }
    // Each run writes one row per sample record: 10 in all, the 6 calculated, 3 input errors and 1
    // calculation error counted earlier.
    EXPECT_EQ(readRecords(scratch.path("first/Verdalis_BatchTable.dbf")).size(), 10u);
    EXPECT_EQ(readRecords(scratch.path("second/Verdalis_BatchTable.dbf")).size(), 10u);
    // The listing compares only names and sizes, so giving write permission back to the owner does
    // not change the comparison.
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(program)) {
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(listing(), before);
}

} // namespace
} // namespace verdalis::testing
