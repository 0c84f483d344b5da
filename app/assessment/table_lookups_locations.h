// Where the reference tables are, as TableLocations.ini says, remembered
// between lookups: a list run makes thousands of lookups, and reading the
// settings file and searching the folders for each cost more than the
// lookup itself. The settings file is read again when its stamp (size,
// time, inode) changes; a table's resolved path is reused while the table
// file keeps the stamp it had when it was found.
#pragma once

#include "assessment/program_dirs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verdalis {

struct TableLocation {
    // ProgramDir + the folder stored for the table, as text.
    std::string folder;
    // folder + "/" + the table name.
    std::filesystem::path configured;
    // The configured path as it resolves on disk, names matched ignoring
    // case; the configured path when nothing matches.
    std::filesystem::path resolved;
    bool exists = false;
};

// Nothing when the program folder has no TableLocations.ini.
std::optional<TableLocation> locateTable(const ProgramDirs& dirs, std::string_view tableName);

} // namespace verdalis
