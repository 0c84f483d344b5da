// verdalis-cli advise on a copy of the bundled program folder: the exit
// status, the lists of the CSV with their figures as sweep and calculate
// give them, and the refusals.
#include "comparison_fixture.h"
#include "whatif_cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;

// Each test gets its own copy of the bundled program folder, so the files one test touches cannot
// affect another.
class AdviseCommand : public ::testing::Test {
protected:
    AdviseCommand() : folder("advise-command") { copyBundledProgram(folder); }

    CommandResult cli(const std::string& arguments) { return runCli(arguments, folder); }

    ProgramFolder folder;
};

TEST_F(AdviseCommand, ListsTheBestPracticesAgainstTheCurrentAssessment)
{
    // The table's bytes are read before the run so the test can show that advise leaves the user's
    // table unchanged.
    const std::string table = fileBytes(folder.path("UserTables/UserInputs.dbf"));
    // shellQuoted passes the record name to the command as one argument.
    const auto result = cli("advise " + shellQuoted(baseRecord) + " --target LOW");
    ASSERT_EQ(result.status, 0) << result.out;
    const auto csv = csvRecords(result.out);
    ASSERT_GT(csv.size(), 1u);
    const std::vector<std::string>& header = csv[0];
    EXPECT_EQ(header.front(), "list");
    // Columns are looked up by their header name, so the checks hold whatever order the columns
    // are in.
    std::map<std::string, size_t> column;
    for (size_t index = 0; index < header.size(); ++index) {
        column[header[index]] = index;
    }

    std::map<std::string, int> listed;
    for (size_t row = 1; row < csv.size(); ++row) {
        ASSERT_EQ(csv[row].size(), header.size()) << result.out;
        ++listed[csv[row][0]];
    }
    // One row for the current assessment and ten for each of the three lists.
    EXPECT_EQ(listed, (std::map<std::string, int>{{"current", 1}, {"nitrogen", 10}, {"phosphorus", 10}, {"target", 10}}));

    const auto& current = csv[1];
    EXPECT_EQ(current[column["list"]], "current");
    EXPECT_EQ(current[column["total_n_lost"]], "3720");
    EXPECT_EQ(current[column["total_p_rating"]], "36");
    // The rows come in order: the current row first, then the nitrogen list starting with its best
    // practice.
    const auto& best = csv[2];
    EXPECT_EQ(best[column["list"]], "nitrogen");
    EXPECT_LT(std::stod(best[column["total_n_lost"]]), 3720);
    // The reduction must equal the current total minus the practice's total exactly; for example,
    // 3720 − 3500 = 220.
    EXPECT_EQ(std::stod(best[column["n_reduction"]]), 3720 - std::stod(best[column["total_n_lost"]]));
    for (size_t row = 1; row < csv.size(); ++row) {
        if (csv[row][0] == "target") {
            // Every practice in the target list reaches the class asked for with --target LOW.
            EXPECT_EQ(csv[row][column["p_rating"]], "Low") << csv[row][column["practice"]];
        }
    }
    EXPECT_EQ(fileBytes(folder.path("UserTables/UserInputs.dbf")), table);
}

TEST_F(AdviseCommand, RefusalsNameWhatIsWrong)
{
    struct Refusal {
        std::string arguments;
        int status;
        std::string message;
    };
    // An unknown record exits with 1, and a bad --target value or a missing record name exits with
    // 2. Each message names what is wrong.
    for (const Refusal& refusal : {
             Refusal{"advise 'No Such Record'", 1, "No Such Record"},
             Refusal{"advise " + shellQuoted(baseRecord) + " --target mild", 2, "--target"},
             Refusal{"advise", 2, "NAME"},
         }) {
        SCOPED_TRACE(refusal.arguments);
        const auto result = cli(refusal.arguments);
        EXPECT_EQ(result.status, refusal.status) << result.out;
        EXPECT_THAT(result.out, HasSubstr(refusal.message));
    }
}

} // namespace
} // namespace verdalis::testing
