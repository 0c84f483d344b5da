// The commands' common start: the program on a program folder, in a run
// folder of its own, then the command's own work; for the what-if commands
// with a saved record loaded into its inputs as a list run loads it. The
// errors of each step are reported on `err` after `commandName`.
#pragma once

#include "cli/headless_program.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace verdalis::cli {

// Answers what `work` answers, or exit_status::failed when the program did
// not start or `work` raised an error.
int withStartedProgram(const std::filesystem::path& programDir, std::string_view commandName, std::ostream& err,
                       const std::function<int(HeadlessProgram& program)>& work);

// The same, with the record loaded before `work` runs (exit_status::failed
// when it does not load); `work` runs as the window's event handlers do.
int withLoadedRecord(const std::filesystem::path& programDir, const std::string& recordName,
                     std::string_view commandName, std::ostream& err,
                     const std::function<int(HeadlessProgram& program)>& work);

} // namespace verdalis::cli
