/*
 * Wraps a command's work in the program's start-up: a run folder is made for the dialogs' working
 * tables, the program is started on it, and the work is called only when start() succeeds.
 * withLoadedRecord builds on withStartedProgram, adds loading the record first, and runs the work
 * through the event dispatcher on the program's dialogs.
 */
#include "cli/loaded_record.h"

#include "cli/exit_status.h"
#include "cli/run_folder.h"
#include "ui/event_dispatcher.h"

namespace verdalis::cli {

int withStartedProgram(const std::filesystem::path& programDir, std::string_view commandName, std::ostream& err,
                       const std::function<int(HeadlessProgram& program)>& work)
{
    try {
        // Declared before the program, so the run folder outlives it: the program is destroyed
        // first.
        const RunFolder run;
        HeadlessProgram program(programDir, run.path(), err);
        if (!program.start()) {
            err << commandName << "the program folder " << programDir.string() << " could not be started\n";
            return exit_status::failed;
        }
        return work(program);
    } catch (const std::exception& error) {
        err << commandName << error.what() << '\n';
        return exit_status::failed;
    }
}

int withLoadedRecord(const std::filesystem::path& programDir, const std::string& recordName,
                     std::string_view commandName, std::ostream& err,
                     const std::function<int(HeadlessProgram& program)>& work)
{
    return withStartedProgram(programDir, commandName, err, [&](HeadlessProgram& program) {
        std::string reason;
        if (program.load(recordName, reason) != HeadlessProgram::Calculation::Calculated) {
            err << commandName << recordName << " could not be loaded: " << reason << '\n';
            return exit_status::failed;
        }
        // When the dispatcher reports that the work did not run through, failed is answered
        // whatever `status` holds.
        int status = exit_status::failed;
        const bool ran = ui::EventDispatcher(program.dialogs()).run([&] { status = work(program); });
        return ran ? status : exit_status::failed;
    });
}

} // namespace verdalis::cli
