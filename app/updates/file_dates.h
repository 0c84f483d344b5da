// The dates an update run compares: a file's modification time in local
// time, and the two fixed dates that stand for "newer than anything" and
// "older than anything".
#pragma once

#include "util/short_date.h"

#include <filesystem>

namespace verdalis::updates {

// A forced or unreadable remote date: newer than any local file.
inline constexpr CalendarDateTime farFuture{{2052, 3, 15}, 0, 0, 0};
// The date of a local file that does not exist: older than any remote one.
inline constexpr CalendarDateTime longAgo{{1990, 7, 1}, 0, 0, 0};

// The file's modification time in local time; `missing` when it has none.
CalendarDateTime modificationTimeOf(const std::filesystem::path& path, const CalendarDateTime& missing);

} // namespace verdalis::updates
