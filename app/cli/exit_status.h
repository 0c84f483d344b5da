// The exit statuses of verdalis-cli, the same for every command, so that a
// script can tell a run that worked from one that must be looked at.
#pragma once

namespace verdalis::cli::exit_status {

// Every record was calculated (or the command did all it was asked).
inline constexpr int done = 0;
// The run could not start (no program folder, no list, a list that cannot
// be read) or ended early.
inline constexpr int failed = 1;
// Options the command does not know, or that do not go together.
inline constexpr int usage = 2;
// The run completed, but some records could not be calculated.
inline constexpr int recordErrors = 3;

} // namespace verdalis::cli::exit_status
