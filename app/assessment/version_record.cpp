/*
 * Reads and writes keys of the "Version Changes" section of a settings file, and builds the
 * version that users are shown from the table locations file.
 */
#include "assessment/version_record.h"

#include "util/number_format.h"
#include "util/number_text.h"
#include "util/settings_file.h"
#include "util/text_case.h"

namespace verdalis {
namespace {

constexpr std::string_view kVersionSection = "Version Changes";

} // namespace

std::string GetVersionValue(const std::filesystem::path& iniPath, std::string_view key)
{
    return SettingsFile(iniPath).readString(kVersionSection, key);
}

void SetVersionValue(const std::filesystem::path& iniPath, std::string_view key, std::string_view value)
{
    SettingsFile(iniPath).writeString(kVersionSection, key, value);
}

bool IsPrivateRelease(const ProgramDirs& dirs)
{
    // Compared without regard to case, so "private" and "PRIVATE" also count.
    return equalsIgnoringCase(GetVersionValue(dirs.tableLocationsFile(), "VersionType"), "Private");
}

VersionInfo LoadVersionInfo(const ProgramDirs& dirs, ui::Dialogs& dialogs)
{
    VersionInfo info;
    info.VersionDateText = GetVersionValue(dirs.tableLocationsFile(), "VersionDate");
    double number = 0;
    // A text that does not parse shows the error and leaves VersionNumber at 0, which is still
    // formatted below, so VersionNumberText is always set.
    if (tryTextToNumber(GetVersionValue(dirs.tableLocationsFile(), "VersionNum"), number)) {
        info.VersionNumber = static_cast<float>(number);
    } else {
        dialogs.error("Error getting version number");
    }
    info.VersionNumberText = formatNumber("#.00", info.VersionNumber);
    return info;
}

} // namespace verdalis
