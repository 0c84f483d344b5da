/*
 * Runs the sweep command. It first turns the range into a list of values and rejects an empty list
 * as a usage error. It then loads the named record and calculates it once for each value, writing
 * the points as CSV or JSON. The exit status depends on whether any point failed.
 */
#include "cli/sweep_command.h"

#include "cli/exit_status.h"
#include "cli/loaded_record.h"
#include "whatif/sweep_output.h"

#include <algorithm>

namespace verdalis::cli {

namespace {

inline constexpr std::string_view commandName = "verdalis-cli sweep: ";

} // namespace

int runSweep(const std::filesystem::path& programDir, const SweepOptions& options, std::ostream& out,
             std::ostream& err)
{
    std::string problem;
    // When no values come back, problem is printed as the reason before exiting with the usage
    // status.
    const std::vector<double> values = whatif::sweepValues(options.range, problem);
    if (values.empty()) {
        err << commandName << problem << '\n';
        return exit_status::usage;
    }
    return withLoadedRecord(programDir, options.recordName, commandName, err, [&](HeadlessProgram& program) {
        const std::vector<whatif::SweepPoint> points =
            whatif::runSweep(*program.windows().Form1, program.batch(), options.input, values);
        if (options.format == SweepFormat::Json) {
            whatif::writeSweepJson(options.input, points, out);
        } else {
            whatif::writeSweepCsv(options.input, points, out);
        }
        // A point counts as calculated when its failure text is empty, and any single failed point
        // makes the status recordErrors.
        const bool allCalculated =
            std::ranges::all_of(points, [](const whatif::SweepPoint& point) { return point.failure.empty(); });
        return allCalculated ? exit_status::done : exit_status::recordErrors;
    });
}

} // namespace verdalis::cli
