// `verdalis-cli update`: an update run on a program folder's settings
// without a display.
//
//   verdalis-cli update [--program-dir DIR] [--folder DIR] [--force] [--check] [--password P]
//
// Questions take the answers of the options: yes to installing and to
// creating folders; private files only with --password. Progress lines go
// to `out`, messages to `err`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace verdalis::updates {

inline constexpr std::string_view updateUsage =
    "usage: verdalis-cli update [--program-dir DIR] [--folder DIR] [--force] [--check] [--password P]\n";

// The exit status: 0 when the run ran to its end, 1 when it failed, 2 for
// options it does not know.
int runUpdateCommand(const std::vector<std::string>& arguments, const std::string& defaultProgramDir,
                     std::ostream& out, std::ostream& err);

} // namespace verdalis::updates
