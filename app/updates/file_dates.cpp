/*
 * Reads a file's modification time with stat and splits it into local calendar fields, returning
 * the caller's fallback date when stat fails.
 */
#include "updates/file_dates.h"

#include <ctime>

#include <sys/stat.h>

namespace verdalis::updates {

CalendarDateTime modificationTimeOf(const std::filesystem::path& path, const CalendarDateTime& missing)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return missing;
    }
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace verdalis::updates
