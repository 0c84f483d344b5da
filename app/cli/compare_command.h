// verdalis-cli compare BEFORE AFTER [--pdf FILE]: the comparison of two
// saved records of the same field without a display. The report of both
// records with the framed summary goes to the output; a refusal's message
// goes to the error stream.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace verdalis::cli {

// Answers the exit status (cli/exit_status.h): done when compared, failed
// when refused or failed, usage when a name is not a saved record's.
int runCompare(const std::filesystem::path& programDir, const std::string& before, const std::string& after,
               const std::optional<std::filesystem::path>& pdf, std::ostream& out, std::ostream& err);

} // namespace verdalis::cli
