/*
 * Finds and remembers where each reference table lives, per program folder. locateTable, under one
 * mutex, finds TableLocations.ini by its exact path or else by a case-insensitive search, reloads
 * the settings and forgets every table when the file's stamp or path changes, then builds a
 * table's configured path from its stored folder and resolves it on disk when first asked or when
 * its file's stamp changes. Each resolution makes a new shared TableLocation, so a location handed
 * out earlier stays as it was.
 */
#include "assessment/table_lookups_locations.h"

#include "tables/table_file.h"
#include "util/case_insensitive_path.h"
#include "util/path_text.h"
#include "util/settings_file.h"

#include <map>
#include <mutex>

namespace verdalis {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLocationsFile = "TableLocations.ini";
constexpr std::string_view kLocationsSection = "TableLocations";
// The folder used when the settings hold no entry for the table; it is joined like any other
// stored folder.
constexpr std::string_view kMissingFolder = "error";

struct KnownTable {
    std::shared_ptr<const TableLocation> location;
    // The stamp of the resolved file when it was found.
    std::optional<FileStamp> stamp;
};

struct KnownSettings {
    // ProgramDir / "TableLocations.ini", made once: a list run locates
    // tables some thirty times a record.
    fs::path exactPath;
    // The file read, and its stamp then.
    fs::path path;
    FileStamp stamp;
    SettingsText settings;
    std::map<std::string, KnownTable, std::less<>> tables;
};

// Guards knownSettings and every entry in it; the lock is held for all of locateTable, file system
// calls included.
std::mutex knownMutex;
// By program folder.
std::map<std::string, KnownSettings, std::less<>> knownSettings;

// Takes the location by value and returns a new shared object, so callers keeping an older one are
// not changed under them.
std::shared_ptr<const TableLocation> resolvedLocation(TableLocation location)
{
    location.resolved = resolvePathCaseInsensitive(location.configured);
    location.resolvedFolder = location.resolved.parent_path();
    location.resolvedName = location.resolved.filename().string();
    std::error_code error;
    // The error_code form makes an unreadable path count as missing instead of raising.
    location.exists = fs::exists(location.resolved, error);
    return std::make_shared<const TableLocation>(std::move(location));
}

} // namespace

std::shared_ptr<const TableLocation> locateTable(const ProgramDirs& dirs, std::string_view tableName)
{
    const std::lock_guard lock(knownMutex);
    // The first call for a program folder computes exactPath, which later calls reuse.
    const auto [place, added] = knownSettings.try_emplace(dirs.ProgramDir.native());
    KnownSettings& known = place->second;
    if (added) {
        known.exactPath = dirs.tableLocationsFile();
    }
    fs::path settingsPath = known.exactPath;
    std::optional<FileStamp> settingsStamp = fileStamp(settingsPath);
    // The exact path is missing, so the file is searched with letter case ignored; when that fails
    // too the cache is left as it is and nothing is returned.
    if (!settingsStamp) {
        settingsPath = resolveCaseInsensitive(dirs.ProgramDir, kLocationsFile);
        settingsStamp = fileStamp(settingsPath);
        if (!settingsStamp) {
            return nullptr;
        }
    }
    // Reload when the stamp differs, when it is still the default one of an entry never read, or
    // when a differently spelled file was found; forgetting the tables drops paths built from the
    // old settings.
    if (known.stamp != *settingsStamp || known.stamp == FileStamp{} || known.path != settingsPath) {
        known.path = settingsPath;
        known.stamp = *settingsStamp;
        known.settings = SettingsFile(settingsPath).load();
        known.tables.clear();
    }
    auto entry = known.tables.find(tableName);
    if (entry == known.tables.end()) {
        const std::string storedFolder =
            known.settings.value(kLocationsSection, tableName).value_or(std::string(kMissingFolder));
        // Joined as text: a stored folder without its leading separator
        // glues to the program folder's name and so names a folder that
        // does not exist.
        TableLocation location;
        // Example: program folder "/opt/p" and a stored folder that toSlashPath gives as
        // "/CropTables" make folder "/opt/p/CropTables" and configured path
        // "/opt/p/CropTables/Crops.db".
        location.folder = dirs.ProgramDir.string() + toSlashPath(storedFolder);
        location.configured = location.folder + "/" + std::string(tableName);
        // The new entry has no stamp, so the check below resolves it before it is returned.
        location.resolved = location.configured;
        entry = known.tables
                    .emplace(std::string(tableName),
                             KnownTable{std::make_shared<const TableLocation>(std::move(location)), std::nullopt})
                    .first;
    }
    KnownTable& table = entry->second;
    // A table whose stamp could not be taken keeps no stamp and is resolved again on every call;
    // one whose file changed gets a new location.
    if (!table.stamp || fileStamp(table.location->resolved) != table.stamp) {
        table.location = resolvedLocation(*table.location);
        table.stamp = fileStamp(table.location->resolved);
    }
    return table.location;
}

} // namespace verdalis
