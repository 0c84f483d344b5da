// verdalis-cli compare on a copy of the bundled program folder: the exit
// status, the report with its frame, the PDF, and the refusals.
#include "command_run.h"
#include "comparison_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Wraps a shell argument in single quotes so that paths and record names with spaces stay one
// argument.
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

class CompareCommand : public ::testing::Test {
protected:
    // Each test gets its own copy of the bundled program, with the two extra comparison records
    // appended before any command runs.
    CompareCommand() : folder("compare-command") { addComparisonRecords(folder); }

    CommandResult compare(const std::string& arguments)
    {
        // Without VERDALIS_BINARY_DIR, the binary is looked for under the current directory.
        const char* binary = std::getenv("VERDALIS_BINARY_DIR");
        // --program-dir points the command at this test's copy of the folder.
        return runWithErrors(quoted(std::string(binary != nullptr ? binary : ".") + "/bin/verdalis-cli") + " compare " +
                   arguments + " --program-dir " + quoted(folder.dir()));
    }

    ProgramFolder folder;
};

TEST_F(CompareCommand, PrintsBothReportsWithTheFrameAndWritesThePdf)
{
    const std::string pdf = folder.path("comparison.pdf");
    // The second record name is given in lower case, so the command has to find records without
    // regard to case.
    const auto result = compare("'Brackwater Drained Corn' 'brackwater with controlled drainage' --pdf " + quoted(pdf));
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_THAT(result.out, HasSubstr("Comparision Results : BEFORE\n"));
    EXPECT_THAT(result.out, HasSubstr("Comparision Results : AFTER\n"));
    EXPECT_THAT(result.out, HasSubstr("*      REDUCTION = 1464 lbs N/yr/field    *\n"));
    // A line of 43 asterisks is the width of the frame around the reduction lines.
    EXPECT_THAT(result.out, HasSubstr(std::string(43, '*') + "\n"));

    std::ifstream file(pdf, std::ios::binary);
    std::string start(5, '\0');
    file.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");
    // pdftotext may be missing, so the text checks run only when it exits with 0; the %PDF- header
    // check above always runs.
    const auto text = runWithErrors("pdftotext -layout " + quoted(pdf) + " -");
    if (text.status == 0) {
        EXPECT_THAT(text.out, HasSubstr("REDUCTION = 1464 lbs N/yr/field"));
        EXPECT_THAT(text.out, HasSubstr("Comparision Results : AFTER"));
        EXPECT_THAT(text.out, HasSubstr("Before and after, per field"));
    }
}

TEST_F(CompareCommand, ARefusalIsItsMessageAndAFailingStatus)
{
    // Status 1 is a refusal by the comparison itself and status 2 a rejected command line; in no
    // case may a report be printed. The other-tract record differs from the base record only in
    // TRACTNUM.
    const struct {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"'Brackwater Drained Corn' 'Brackwater Other Tract'", 1, "Comparison Error!  To run a comparison, \n"},
        {"'Brackwater Drained Corn' 'No Such Field'", 1, "Could not locate record\nNo Such Field\nin UserInputs.dbf"},
        {"'Brackwater Drained Corn' '_USE CURRENT CALCULATION_'", 2, "is not one"},
        {"'Brackwater Drained Corn'", 2, "AFTER is required"},
    };
    for (const auto& refused : cases) {
        const auto result = compare(refused.arguments);
        EXPECT_EQ(result.status, refused.status) << refused.arguments;
        EXPECT_THAT(result.out, HasSubstr(refused.message)) << refused.arguments;
        EXPECT_THAT(result.out, Not(HasSubstr("Comparision Results"))) << refused.arguments;
    }
}

} // namespace
} // namespace verdalis::testing
