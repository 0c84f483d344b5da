// PelmSoftwareUpdates.log in the program folder: one entry appended per
// single-file folder run.
#pragma once

#include "ui/clock.h"

#include <filesystem>
#include <string>
#include <vector>

namespace verdalis::updates {

inline constexpr std::string_view updaterLogName = "PelmSoftwareUpdates.log";

// The entry's text: a rule, the date and time, then either "No new updates
// were found." or the counts and every progress line, and two lines of one
// blank.
std::string updaterLogEntry(const ui::LocalDateTime& now, int filesUpdated, int fileErrors,
                            const std::vector<std::string>& progressLines);

// Appends the entry, creating the file when missing.
void writeUpdaterLog(const std::filesystem::path& programDir, const ui::LocalDateTime& now, int filesUpdated,
                     int fileErrors, const std::vector<std::string>& progressLines);

} // namespace verdalis::updates
