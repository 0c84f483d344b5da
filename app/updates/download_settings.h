// The [Download Settings] of an update run's settings file, with their
// defaults, the move of the old key DirOnServer to DirOnFTPServer, and the
// package names that follow from them.
#pragma once

#include "updates/ftp_client.h"
#include "util/settings_file.h"

#include <filesystem>
#include <optional>
#include <string>

namespace verdalis::updates {

// The settings file of update runs, in the program folder.
inline constexpr std::string_view settingsFileName = "TableLocations.ini";
inline constexpr std::string_view downloadSettingsSection = "Download Settings";
inline constexpr std::string_view downloadDirectoriesSection = "Download Directories";
inline constexpr std::string_view unconfiguredPackage = "error";
// The deployment's update server and the name its caption shows.
inline constexpr std::string_view defaultServerAddress = "updates.verdalis.example";
inline constexpr std::string_view defaultServerOperator = "Verdalis Updates";
inline constexpr int defaultWatchdogMs = 6000;

struct DownloadSettings {
    std::string mainProgramName{unconfiguredPackage};
    bool runProgramAfterDownload = false;
    std::string dirOnFtpServer;
    std::string serverOperator{defaultServerOperator};
    // Host, port, user, password, data connections and TLS of the server.
    FtpEndpoint server;
    std::filesystem::path installFolder;
    // The SubFiles list of plain folder runs, when the key exists.
    std::optional<std::string> subFiles;
    // How long a connection may take to reach the per-file pass.
    int watchdogMs = defaultWatchdogMs;

    bool packageConfigured() const { return mainProgramName != unconfiguredPackage; }
    // The package name with its extension replaced by "_Private.exe".
    std::string privatePackageName() const;
};

// Reads the settings; when DirOnFTPServer is empty and DirOnServer exists,
// moves its value to DirOnFTPServer in the file first.
DownloadSettings readDownloadSettings(SettingsFile& file, const std::filesystem::path& programDir);

// A forced download without a configured package takes the package and,
// when the server folder is empty, the folder of the program identifier.
void choosePackageForProduct(DownloadSettings& settings, std::string_view productCode);

// "name.ext" with "_Private" before the extension ("name_Private.ext").
std::string withPrivateSuffix(std::string_view name);

} // namespace verdalis::updates
