// verdalis-cli sweep on a copy of the bundled program folder: the exit
// status, the CSV and JSON of the points, the user table left as it was,
// and the refusals.
#include "comparison_fixture.h"
#include "whatif_cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each test gets its own copy of the bundled program folder, and every cli() call points
// --program-dir at it, so the user table a test checks is that copy's and not the bundled one.
class SweepCommand : public ::testing::Test {
protected:
    SweepCommand() : folder("sweep-command") { copyBundledProgram(folder); }

    CommandResult cli(const std::string& arguments) { return runCli(arguments, folder); }

    ProgramFolder folder;
};

TEST_F(SweepCommand, WritesOneCsvLinePerValueAndLeavesTheTableAsItWas)
{
    const std::string table = fileBytes(folder.path("UserTables/UserInputs.dbf"));
    // From 0 to 300 in steps of 10 includes both ends, giving 31 points: 0, 10, …, 300.
    const auto result = cli("sweep " + shellQuoted(baseRecord) + " --input n-rate --from 0 --to 300 --step 10");
    ASSERT_EQ(result.status, 0) << result.out;

    const auto csv = lines(result.out);
    // 32 lines are the header plus the 31 points; lines() drops no point because a trailing
    // newline yields no extra empty line.
    ASSERT_EQ(csv.size(), 32u) << result.out;
    const auto header = fields(csv[0]);
    EXPECT_EQ(header.front(), "n-rate");
    EXPECT_EQ(header.back(), "error");
    // Gives the column's index, or header.size() when the name is absent, since find then returns
    // end(); the two ASSERT_LT lines below turn a missing column into a failure instead of an
    // out-of-range read.
    const auto column = [&header](std::string_view name) {
        return static_cast<size_t>(std::ranges::find(header, name) - header.begin());
    };
    ASSERT_LT(column("total_n_lost"), header.size());
    ASSERT_LT(column("total_p_rating"), header.size());

    // Starts at -1 so the first row has a value to compare against; after that, total N lost must
    // never fall as the rate rises.
    double previousLost = -1;
    for (size_t row = 1; row < csv.size(); ++row) {
        SCOPED_TRACE(csv[row]);
        const auto values = fields(csv[row]);
        ASSERT_EQ(values.size(), header.size());
        // Row r carries the rate 10·(r-1): row 1 is 0 and row 31 is 300, whole numbers that parse
        // back exactly, so exact equality is used.
        EXPECT_EQ(std::stod(values[0]), 10.0 * static_cast<double>(row - 1));
        // An empty last field means the point calculated without error; fields() keeps that empty
        // field after the trailing comma, so the count still matches the header.
        EXPECT_EQ(values.back(), "");
        const double lost = std::stod(values[column("total_n_lost")]);
        EXPECT_GE(lost, previousLost);
        previousLost = lost;
        // The rating does not depend on the N rate.
        EXPECT_EQ(values[column("total_p_rating")], fields(csv[1])[column("total_p_rating")]);
    }
    // After the loop previousLost holds the 300 point, so this asks for a real rise over the range
    // and not just a flat line that would also pass the row-by-row check.
    EXPECT_GT(previousLost, std::stod(fields(csv[1])[column("total_n_lost")]));
    // The sweep must leave the user table byte for byte as it was before the run.
    EXPECT_EQ(fileBytes(folder.path("UserTables/UserInputs.dbf")), table);
}

// The number after "=" on the report's line that starts with `label`,
// without its thousands separators.
std::string reportFigure(const std::string& report, std::string_view label)
{
    // Only the first line starting with the label counts. If it has no '=', find gives npos and
    // npos + 1 wraps to 0, so the whole line is scanned. For "Total_N_Lost = 3,720 lbs" the digits
    // collect to "3720". Spaces and commas are skipped, and the first other character ends the
    // figure once a digit has been seen.
    for (const std::string& line : lines(report)) {
        if (line.starts_with(label)) {
            std::string figure;
            for (const char c : line.substr(line.find('=') + 1)) {
                if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
                    figure += c;
                } else if (c != ',' && c != ' ' && !figure.empty()) {
                    break;
                }
            }
            return figure;
        }
    }
    // No matching line gives an empty string, which fails the exact comparisons in the test.
    return {};
}

TEST_F(SweepCommand, AsJsonAndAtTheRecordsOwnRateGivesWhatCalculateReports)
{
    // calculate on the same record supplies the reference figures that the sweep's point at the
    // record's own rate must repeat.
    const auto report = cli("calculate " + shellQuoted(baseRecord));
    ASSERT_EQ(report.status, 0) << report.out;
    const std::string nLost = reportFigure(report.out, "Total_N_Lost =");
    const std::string pRating = reportFigure(report.out, "TOTAL P RATING =");
    // Both figures are compared as text, so the JSON must print them as whole numbers without
    // separators.
    ASSERT_EQ(nLost, "3720") << report.out;
    ASSERT_EQ(pRating, "36") << report.out;

    // The record's own rate is 170 lbs/acre.
    const auto json = cli("sweep " + shellQuoted(baseRecord) + " --input n-rate --from 140 --to 170 --step 30 --format json");
    // From 140 to 170 in steps of 30 gives just the two points 140 and 170, so the output is "[",
    // two objects and "]": four lines.
    ASSERT_EQ(json.status, 0) << json.out;
    const auto objects = lines(json.out);
    ASSERT_EQ(objects.size(), 4u) << json.out;
    EXPECT_EQ(objects.front(), "[");
    EXPECT_THAT(objects[1], StartsWith("  {\"n-rate\": 140, \"n_applied\": "));
    EXPECT_THAT(objects[2], StartsWith("  {\"n-rate\": 170, "));
    // The object at 170 must carry the same total N lost that calculate printed, followed by a
    // further key.
    EXPECT_THAT(objects[2], HasSubstr("\"total_n_lost\": " + nLost + ", "));
    // The rating word and a null error close the object, in that order.
    EXPECT_THAT(objects[2], HasSubstr("\"total_p_rating\": " + pRating + ", \"p_rating\": \"Medium\", \"error\": null}"));
    EXPECT_EQ(objects.back(), "]");
}

TEST_F(SweepCommand, RefusalsNameWhatIsWrong)
{
    // Status 1 is expected for an unknown record and status 2 for bad arguments; message is a
    // piece of text the output must contain.
    struct Refusal {
        std::string arguments;
        int status;
        std::string message;
    };
    const std::string name = shellQuoted(baseRecord);
    for (const Refusal& refusal : {
             Refusal{"sweep 'No Such Record' --input slope --from 0 --to 5 --step 1", 1, "No Such Record"},
             Refusal{"sweep " + name + " --input slope --from 0 --to 5 --step 0", 2, "Step must be a number above 0"},
             Refusal{"sweep " + name + " --input slope --from 5 --to 0 --step 1", 2, "To must not be below From"},
             Refusal{"sweep " + name + " --input rainfall --from 0 --to 5 --step 1", 2, "--input"},
             Refusal{"sweep " + name + " --input slope --from 0 --to 5", 2, "--step"},
         }) {
        // Names the failing command line in any failure inside this loop.
        SCOPED_TRACE(refusal.arguments);
        const auto result = cli(refusal.arguments);
        EXPECT_EQ(result.status, refusal.status) << result.out;
        EXPECT_THAT(result.out, HasSubstr(refusal.message));
    }
}

TEST_F(SweepCommand, APointTheChecksRefuseSaysWhyAndTheOthersAreCalculated)
{
    // From -1 to 1 in steps of 1 gives the points -1, 0 and 1. Status 3 is expected when some
    // points are refused but the run still finishes.
    const auto result = cli("sweep " + shellQuoted(baseRecord) + " --input slope --from -1 --to 1 --step 1");
    EXPECT_EQ(result.status, 3) << result.out;
    const auto csv = lines(result.out);
    // Four lines: the header plus all three points, the refused one included.
    ASSERT_EQ(csv.size(), 4u) << result.out;
    // The refused point keeps its input value, and its first result field is empty.
    EXPECT_THAT(csv[1], StartsWith("-1,,"));
    EXPECT_THAT(csv[1], HasSubstr("Field Slope must not be negative."));
    // The points 0 and 1 calculate normally, so their error field is empty.
    EXPECT_EQ(fields(csv[2]).back(), "");
    EXPECT_EQ(fields(csv[3]).back(), "");
}

} // namespace
} // namespace verdalis::testing
