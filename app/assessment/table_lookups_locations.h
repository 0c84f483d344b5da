// Where the reference tables are, as TableLocations.ini says, remembered
// between lookups: a list run makes thousands of lookups, and reading the
// settings file and searching the folders for each cost more than the
// lookup itself. The settings file is read again when its stamp (size,
// time, inode) changes; a table's resolved path is reused while the table
// file keeps the stamp it had when it was found.
#pragma once

#include "assessment/program_dirs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace verdalis {

struct TableLocation {
    // ProgramDir + the folder stored for the table, as text.
    std::string folder;
    // folder + "/" + the table name.
    std::filesystem::path configured;
    // The configured path as it resolves on disk, names matched ignoring
    // case; the configured path when nothing matches. Also in its two
    // parts, as a table is opened.
    std::filesystem::path resolved;
    std::filesystem::path resolvedFolder;
    std::string resolvedName;
    bool exists = false;
};

// Nothing when the program folder has no TableLocations.ini. A location
// handed out stays as it is; a later change makes a new one.
std::shared_ptr<const TableLocation> locateTable(const ProgramDirs& dirs, std::string_view tableName);

} // namespace verdalis
