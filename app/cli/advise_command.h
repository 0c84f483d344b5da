// verdalis-cli advise NAME [--target CLASS]: the practice advisor on a saved
// record without a display. The CSV of the assessment as entered and the
// best practices goes to the output; the record and the user table stay as
// they are.
#pragma once

#include "whatif/advice_lists.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace verdalis::cli {

// Answers the exit status (cli/exit_status.h): done after the lists, failed
// when the record could not be loaded or the advisor could not run.
int runAdvise(const std::filesystem::path& programDir, const std::string& recordName,
              std::optional<whatif::RatingClass> target, std::ostream& out, std::ostream& err);

} // namespace verdalis::cli
