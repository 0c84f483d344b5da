/*
 * Checks a folder in a fixed order (the folder itself, TableLocations.ini, then the four table
 * folders) and answers the first thing missing; names are matched ignoring letter case.
 */
#include "cli/program_folder_check.h"

#include "util/case_insensitive_path.h"

namespace verdalis::cli {

namespace {

namespace fs = std::filesystem;

// Each must exist as a folder; they are checked in this order, so the message names the first one
// missing.
constexpr const char* tableFolders[] = {"UserTables", "CountyTables", "CropTables", "BMPrelated"};

} // namespace

std::optional<std::string> notAProgramFolder(const fs::path& dir)
{
    if (!fs::is_directory(dir)) {
        return dir.string() + " is not a folder";
    }
    if (!fs::is_regular_file(resolveCaseInsensitive(dir, "TableLocations.ini"))) {
        return dir.string() + " is not a program folder: it has no TableLocations.ini";
    }
    for (const char* folder : tableFolders) {
        if (!fs::is_directory(resolveCaseInsensitive(dir, folder))) {
            return dir.string() + " is not a program folder: it has no " + folder + " folder";
        }
    }
    return std::nullopt;
}

} // namespace verdalis::cli
