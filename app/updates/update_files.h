// Files as update runs handle them: the dates they compare (a file's
// modification time in local time, and the two fixed dates that stand for
// "newer than anything" and "older than anything"), the temporary name a
// file has until it is complete, and reading a small file whole.
#pragma once

#include "util/short_date.h"

#include <filesystem>
#include <optional>
#include <string>

namespace verdalis::updates {

// A forced or unreadable remote date: newer than any local file.
inline constexpr CalendarDateTime farFuture{{2052, 3, 15}, 0, 0, 0};
// The date of a local file that does not exist: older than any remote one.
inline constexpr CalendarDateTime longAgo{{1990, 7, 1}, 0, 0, 0};

// The file's modification time in local time; `missing` when it has none.
CalendarDateTime modificationTimeOf(const std::filesystem::path& path, const CalendarDateTime& missing);

// The name a file is written under until it is complete, beside it: a later
// run never takes it for the file itself.
std::filesystem::path partialNameOf(const std::filesystem::path& target);

// The file's bytes; nothing when it cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

} // namespace verdalis::updates
