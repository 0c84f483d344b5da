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
constexpr std::string_view kMissingFolder = "error";

struct KnownTable {
    TableLocation location;
    // The stamp of the resolved file when it was found.
    std::optional<FileStamp> stamp;
};

struct KnownSettings {
    FileStamp stamp;
    SettingsText settings;
    std::map<std::string, KnownTable, std::less<>> tables;
};

std::mutex knownMutex;
std::map<std::string, KnownSettings, std::less<>> knownSettings;

} // namespace

std::optional<TableLocation> locateTable(const ProgramDirs& dirs, std::string_view tableName)
{
    fs::path settingsPath = dirs.tableLocationsFile();
    std::optional<FileStamp> settingsStamp = fileStamp(settingsPath);
    if (!settingsStamp) {
        settingsPath = resolveCaseInsensitive(dirs.ProgramDir, kLocationsFile);
        settingsStamp = fileStamp(settingsPath);
        if (!settingsStamp) {
            return std::nullopt;
        }
    }
    const std::lock_guard lock(knownMutex);
    KnownSettings& known = knownSettings[settingsPath.string()];
    if (known.stamp != *settingsStamp || known.stamp == FileStamp{}) {
        known = KnownSettings{*settingsStamp, SettingsFile(settingsPath).load(), {}};
    }
    auto entry = known.tables.find(tableName);
    if (entry == known.tables.end()) {
        const std::string storedFolder =
            known.settings.value(kLocationsSection, tableName).value_or(std::string(kMissingFolder));
        // Joined as text: a stored folder without its leading separator
        // glues to the program folder's name and so names a folder that
        // does not exist.
        TableLocation location;
        location.folder = dirs.ProgramDir.string() + toSlashPath(storedFolder);
        location.configured = location.folder + "/" + std::string(tableName);
        entry = known.tables.emplace(std::string(tableName), KnownTable{std::move(location), std::nullopt}).first;
    }
    KnownTable& table = entry->second;
    if (!table.stamp || fileStamp(table.location.resolved) != table.stamp) {
        table.location.resolved = resolvePathCaseInsensitive(table.location.configured);
        table.stamp = fileStamp(table.location.resolved);
        std::error_code error;
        table.location.exists = fs::exists(table.location.resolved, error);
    }
    return table.location;
}

} // namespace verdalis
