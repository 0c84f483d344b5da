// The file list of a folder run, built from the update folder and the
// settings file's sections. Plain mode lists bare names in the update
// folder (the package, its private twin and SubFiles); single-file mode
// lists source paths, each optionally followed by "=" and a target folder.
#pragma once

#include "ui/dialogs.h"
#include "ui/processes.h"
#include "updates/download_settings.h"
#include "util/settings_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace verdalis::updates {

struct FolderRunPlan {
    bool singleFileMode = false;
    std::filesystem::path updateFolder;
    // Where single-file entries without a target go.
    std::filesystem::path installFolder;
    // Paths in "/" form.
    std::vector<std::string> entries;
};

// Builds the list, asking for folders where the settings leave them open;
// nothing (after the error message) when the run cannot go on. A given
// update folder replaces the one of the settings.
std::optional<FolderRunPlan> planFolderRun(SettingsFile& settingsFile, const DownloadSettings& settings,
                                           ui::Dialogs& dialogs, ui::Processes& processes,
                                           const std::optional<std::filesystem::path>& updateFolder);

// "source=target" split at the first "="; the target is empty without one.
struct FolderEntry {
    std::string source;
    std::string target;
};
FolderEntry splitFolderEntry(std::string_view entry);

} // namespace verdalis::updates
