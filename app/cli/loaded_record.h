// The what-if commands' common start: the program on a program folder, the
// saved record loaded into its inputs as a list run loads it, then the
// command's own work, with the errors of each step reported on `err` after
// `commandName`.
#pragma once

#include "cli/headless_program.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace verdalis::cli {

// Answers what `work` answers, or exit_status::failed when the program did
// not start, the record did not load, or `work` raised an error.
int withLoadedRecord(const std::filesystem::path& programDir, const std::string& recordName,
                     std::string_view commandName, std::ostream& err,
                     const std::function<int(HeadlessProgram& program)>& work);

} // namespace verdalis::cli
