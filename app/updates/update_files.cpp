/*
 * Helpers that update runs use for file dates, temporary names and whole-file reads; each is a
 * standalone function built on POSIX stat, localtime_r and standard streams.
 */
#include "updates/update_files.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace verdalis::updates {

CalendarDateTime modificationTimeOf(const std::filesystem::path& path, const CalendarDateTime& missing)
{
    struct stat status {};
    // Any stat failure, whether the file is missing or its folder unreadable, yields the caller's
    // fallback date.
    if (::stat(path.c_str(), &status) != 0) {
        return missing;
    }
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    // tm counts years from 1900 and months from 0, so tm_year 121 and tm_mon 2 become {2021, 3,
    // day}.
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

std::filesystem::path partialNameOf(const std::filesystem::path& target)
{
    // For /opt/app/Data.exe this gives /opt/app/.~Data.exe.part, a dot-prefixed name in the same
    // folder.
    return target.parent_path() / (".~" + target.filename().string() + ".part");
}

std::optional<std::string> readTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace verdalis::updates
