// The main window's update commands: the daily check, the "Download
// Updates" button and its context menu's "Force Automatic Download", and
// the stored date of the last check.
#pragma once

#include "updates/update_dialogs.h"
#include "updates/update_host.h"
#include "updates/update_run.h"

namespace verdalis::updates {

inline constexpr std::string_view tempVersionDateFileName = "TempVersionDateFile.ini";
inline constexpr std::string_view lastCheckDateKey = "LastAutoCheckDate";

// The main window's controls the commands use, and their own dialogs.
struct UpdateWindows {
    ui::Button& ExitBtn;
    ui::Button& DownloadBtn;
    ui::Label& LoadingLBL;
    // The item of DownloadBtn's context menu.
    ui::MenuItem& ForceAutomaticDownload1;
    TDownloadUpdateLocation& location;
    TCheckForUpdatesMsg& checking;
};

class UpdateCommands {
public:
    UpdateCommands(UpdateRun& run, UpdateWindows windows, UpdateHost& host, UserTableBackup& backup,
                   const UpdateServices& services);

    // Gives the button and the menu item their handlers.
    void wireHandlers();

    // The forced-download switch off, the updater switch on.
    void initialiseSwitches();
    // The last check date: TempVersionDateFile.ini's copy when it exists
    // (moved into TableLocations.ini), else TableLocations.ini's; a missing
    // date becomes "1/01/2000", which is written.
    std::string readLastCheckDate();
    void CheckForUpdates();
    void DownloadBtnClick();
    void ForceAutomaticDownload1Click();

    bool ForceDownload = false;
    bool RunUpdater = true;

private:
    std::filesystem::path settingsPath() const;
    void writeLastCheckDate(bool alsoTempFile);
    // Steps 2 to 5 of a download: backup, the run, and the window restored.
    void downloadFrom(bool fromFolder, bool askConnected);

    UpdateRun& run_;
    UpdateWindows windows_;
    UpdateHost& host_;
    UserTableBackup& backup_;
    ui::Dialogs& dialogs_;
    ui::Application& application_;
    ui::Clock& clock_;
    std::filesystem::path programDir_;
};

} // namespace verdalis::updates
