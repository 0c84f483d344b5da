// An update run: from the FTP server (listing, date comparison, downloads)
// or from folders, followed by the installation of what it fetched —
// self-extracting packages run into their target folders, the settings
// file's own package last, and the program package handed over to the
// SoftwareUpdater, after which the program ends. The run object lives from
// its first use to the end of the program and keeps the state the main
// window reads (new updates found, blocked after a silent server).
#pragma once

#include "ui/dialogs.h"
#include "ui/application.h"
#include "ui/clock.h"
#include "ui/processes.h"
#include "updates/download_settings.h"
#include "updates/ftp_client.h"
#include "updates/update_dialogs.h"
#include "updates/update_manifest.h"
#include "util/settings_file.h"
#include "util/short_date.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace verdalis::updates {

struct UpdateServices {
    ui::Dialogs& dialogs;
    ui::Application& application;
    ui::Processes& processes;
    ui::Clock& clock;
    std::filesystem::path programDir;
    std::string productCode = "Verdalis";
    // The password of private files; nothing when cancelled. Without one,
    // the Dialogs service's password prompt asks.
    std::function<std::optional<std::string>()> askPassword = {};
    // Frees the program's in-memory lists before the program is replaced.
    std::function<void()> releaseProgramLists = {};
    // Called with each line added to the progress list (the command line
    // prints them).
    std::function<void(const std::string&)> onProgressLine = {};
};

struct RunOptions {
    bool force = false;
    bool runUpdater = true;
    bool fromFolder = false;
    bool silent = false;
    // A folder run's update folder, in place of the one the settings name.
    std::optional<std::filesystem::path> updateFolder = {};
};

class UpdateRun {
public:
    explicit UpdateRun(UpdateServices services);
    ~UpdateRun();

    // Runs an update on the settings file; true when it ran to its end.
    bool INITDownload(const std::filesystem::path& settingsPath, const RunOptions& options);
    // Ends a connection a silent check left open (also when the program
    // closes); during a run, stops it.
    void CloseFTPSocket();

    TDownloadUpdatesDlg& dialog() { return dialog_; }

    bool UpdatesBlocked = false;
    bool NewUpdatesFound = false;
    bool NewPrivateUpdatesFound = false;
    bool DownloadPhaseStarted = false;
    // The program package was handed to the updater; the program is ending.
    bool handedOver() const { return handedOver_; }

private:
    // --- The internet source --------------------------------------------
    bool runFromServer();
    bool connectAndList(std::vector<std::string>& fileList);
    bool serverPass(const std::vector<std::string>& fileList);
    bool fetchManifest(const std::vector<std::string>& fileList);
    bool downloadFile(const std::string& name, const std::filesystem::path& target, uint64_t expectedBytes);
    void waitForWatchdog();
    bool pump();
    void watchdogElapsed();
    void abortConnection();

    // --- The folder source ----------------------------------------------
    bool runFromFolder();
    bool singleFilePass(const std::vector<std::string>& entries, const std::filesystem::path& updateFolder);
    bool plainPass(const std::vector<std::string>& entries, const std::filesystem::path& updateFolder);
    bool loadFolderManifest(const std::filesystem::path& folder);

    // --- Shared steps -----------------------------------------------------
    void beginRun();
    void addLine(std::string line);
    // Whether the private file may be fetched; asks once per run.
    bool admitPrivate(const std::string& name);
    // The plain-name rule for names from outside; false (with a line) when refused.
    bool acceptName(const std::string& name);
    // Whether the program folder carries the publisher's key, so that the
    // source must hold a manifest signed with it.
    bool requiresManifest() const;
    // Takes the source's manifest after checking its signature; false after
    // the refusal message when either is missing or they do not match.
    bool acceptManifest(const std::optional<std::string>& manifestText,
                        const std::optional<std::string>& signatureText);
    // The file's hash matches the manifest (when the run has one); false
    // after the refusal message otherwise.
    bool verifiedByManifest(const std::string& name, const std::filesystem::path& file);
    bool inManifest(const std::string& name);
    void installFile(const std::string& name, const std::filesystem::path& folder);
    void runPackage(const std::filesystem::path& package, const std::filesystem::path& target,
                    const std::string& nameInMessage);
    std::optional<std::filesystem::path> targetFolderOf(const std::string& name);
    void runRememberedSettingsPackage();
    void finishRun();
    std::optional<std::filesystem::path> softwareUpdaterPath() const;

    UpdateServices services_;
    TDownloadUpdatesDlg dialog_;
    ShortDateFormat dateFormat_;
    std::unique_ptr<FtpClient> ftp_;

    // The run's settings.
    RunOptions options_;
    std::unique_ptr<SettingsFile> settingsFile_;
    std::filesystem::path settingsPath_;
    DownloadSettings settings_;
    bool singleFileMode_ = false;

    // The watchdog of a connection.
    bool watchdogRunning_ = false;
    std::chrono::steady_clock::time_point watchdogDeadline_;
    bool watchdogFired_ = false;
    bool stopRequested_ = false;

    // What the pass found and did.
    std::optional<Manifest> manifest_;
    bool privateAsked_ = false;
    bool privateAdmitted_ = false;
    bool useDownloadDirectories_ = false;
    int handledFiles_ = 0;
    int fileErrors_ = 0;
    bool zipFetched_ = false;
    bool packageFetched_ = false;
    bool privatePackageFetched_ = false;
    std::filesystem::path lastFolder_;
    struct RememberedPackage {
        std::filesystem::path program;
        std::filesystem::path target;
    };
    std::optional<RememberedPackage> settingsPackage_;
    bool handedOver_ = false;
    // A run is going on; the window may ask to end it meanwhile.
    bool running_ = false;
};

} // namespace verdalis::updates
