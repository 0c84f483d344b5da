#include "cli/sweep_command.h"

#include "cli/exit_status.h"
#include "cli/headless_program.h"
#include "cli/run_folder.h"
#include "ui/event_dispatcher.h"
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
    const std::vector<double> values = whatif::sweepValues(options.range, problem);
    if (values.empty()) {
        err << commandName << problem << '\n';
        return exit_status::usage;
    }
    try {
        const RunFolder run;
        HeadlessProgram program(programDir, run.path(), err);
        if (!program.start()) {
            err << commandName << "the program folder " << programDir.string() << " could not be started\n";
            return exit_status::failed;
        }
        std::string reason;
        if (program.load(options.recordName, reason) != HeadlessProgram::Calculation::Calculated) {
            err << commandName << options.recordName << " could not be loaded: " << reason << '\n';
            return exit_status::failed;
        }
        std::vector<whatif::SweepPoint> points;
        const bool ran = ui::EventDispatcher(program.dialogs()).run([&] {
            points = whatif::runSweep(*program.windows().Form1, program.batch(), options.input, values);
        });
        if (!ran) {
            return exit_status::failed;
        }
        if (options.format == SweepFormat::Json) {
            whatif::writeSweepJson(options.input, points, out);
        } else {
            whatif::writeSweepCsv(options.input, points, out);
        }
        const bool allCalculated =
            std::ranges::all_of(points, [](const whatif::SweepPoint& point) { return point.failure.empty(); });
        return allCalculated ? exit_status::done : exit_status::recordErrors;
    } catch (const std::exception& error) {
        err << commandName << error.what() << '\n';
        return exit_status::failed;
    }
}

} // namespace verdalis::cli
