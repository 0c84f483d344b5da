/*
 * Runs the practice advisor on a saved record loaded by withLoadedRecord and writes its advice as
 * CSV, passing the optional target class along.
 */
#include "cli/advise_command.h"

#include "cli/exit_status.h"
#include "cli/loaded_record.h"
#include "whatif/practice_advisor.h"

namespace verdalis::cli {

int runAdvise(const std::filesystem::path& programDir, const std::string& recordName,
              std::optional<whatif::RatingClass> target, std::ostream& out, std::ostream& err)
{
    return withLoadedRecord(programDir, recordName, "verdalis-cli advise: ", err, [&](HeadlessProgram& program) {
        program::ProgramWindows& windows = program.windows();
        // The advisor works on the loaded program's main form, batch state and practice choice
        // window, so it sees the record just loaded.
        whatif::PracticeAdvisor advisor(*windows.Form1, program.batch(), *windows.bmpChoice);
        whatif::writeAdviceCsv(advisor.advise(), target, out);
        return exit_status::done;
    });
}

} // namespace verdalis::cli
