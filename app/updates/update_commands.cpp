/*
 * Carries out the main window's update commands around an UpdateRun. CheckForUpdates runs a silent
 * check and offers a download; DownloadBtnClick asks for the source first. downloadFrom closes the
 * table viewer, backs up the tables, runs the download and restores the window. The last check
 * date lives in the settings file's version section, with a temp file whose copy readLastCheckDate
 * moves into it. withRestore undoes every window change even when the run throws.
 */
#include "updates/update_commands.h"

#include "updates/update_texts.h"
#include "util/settings_file.h"

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view versionSection = "Version Changes";
// Written as the last check date when no date is stored anywhere.
constexpr std::string_view firstCheckDate = "1/01/2000";

CalendarDate toCalendarDate(const ui::Date& date)
{
    // ui::Date's month and day go through unsigned before becoming ints.
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Runs the work and then the restoring steps, also when the work fails.
template <class Work, class Restore>
void withRestore(Work work, Restore restore)
{
    try {
        work();
    } catch (...) {
        // On failure the restore runs and the same exception is rethrown; on success it runs after
        // the work, so it runs once either way.
        restore();
        throw;
    }
    restore();
}

} // namespace

UpdateCommands::UpdateCommands(UpdateRun& run, UpdateWindows windows, UpdateHost& host, UserTableBackup& backup,
                               const UpdateServices& services)
    : run_(run), windows_(windows), host_(host), backup_(backup), dialogs_(services.dialogs),
      application_(services.application), clock_(services.clock), programDir_(services.programDir)
{
}

void UpdateCommands::wireHandlers()
{
    windows_.DownloadBtn.onClick = [this] { DownloadBtnClick(); };
    windows_.ForceAutomaticDownload1.onClick = [this] {
        ForceAutomaticDownload1Click();
    };
}

void UpdateCommands::initialiseSwitches()
{
    ForceDownload = false;
    RunUpdater = true;
}

fs::path UpdateCommands::settingsPath() const
{
    return programDir_ / settingsFileName;
}

std::string UpdateCommands::readLastCheckDate()
{
    const fs::path tempFile = programDir_ / tempVersionDateFileName;
    std::string date;
    // The temp file's date wins once: it is read, the file is deleted, and a date it held is
    // copied into the settings file.
    if (fs::exists(tempFile)) {
        date = SettingsFile(tempFile).readString(versionSection, lastCheckDateKey);
        fs::remove(tempFile);
        if (date != kMissingSetting) {
            SettingsFile(settingsPath()).writeString(versionSection, lastCheckDateKey, date);
        }
    } else {
        date = SettingsFile(settingsPath()).readString(versionSection, lastCheckDateKey);
    }
    // A date missing from both files is replaced with firstCheckDate, which is written back.
    if (date == kMissingSetting) {
        date = firstCheckDate;
        SettingsFile(settingsPath()).writeString(versionSection, lastCheckDateKey, date);
    }
    return date;
}

void UpdateCommands::writeLastCheckDate(bool alsoTempFile)
{
    // Today's date in the short date format, for example "3/15/2024" form as ShortDateFormat gives
    // it.
    const std::string today = ShortDateFormat().format(toCalendarDate(clock_.today()));
    SettingsFile(settingsPath()).writeString(versionSection, lastCheckDateKey, today);
    if (alsoTempFile) {
        SettingsFile(programDir_ / tempVersionDateFileName).writeString(versionSection, lastCheckDateKey, today);
    }
}

void UpdateCommands::CheckForUpdates()
{
    auto& exit = windows_.ExitBtn;
    auto& download = windows_.DownloadBtn;
    exit.hide();
    download.hide();
    windows_.checking.show();
    withRestore(
        [&] {
            // A silent, unforced check with the updater switch on.
            run_.INITDownload(settingsPath(), {.force = false, .runUpdater = true, .fromFolder = false, .silent = true});
        },
        [&] {
            exit.show();
            download.show();
            windows_.checking.hide();
        });

    // When updates are found, the date also goes to the temp file before the user is asked.
    if (run_.NewUpdatesFound || run_.NewPrivateUpdatesFound) {
        writeLastCheckDate(/*alsoTempFile=*/true);
        // The private-files question is used only when nothing but private updates were found.
        const bool onlyPrivate = run_.NewPrivateUpdatesFound && !run_.NewUpdatesFound;
        if (dialogs_.confirm(onlyPrivate ? texts::newPrivateUpdatesQuestion : texts::newUpdatesQuestion)) {
            // Accepting the offer downloads from the server without the connection question.
            downloadFrom(/*fromFolder=*/false, /*askConnected=*/false);
        }
    } else {
        writeLastCheckDate(/*alsoTempFile=*/false);
    }
    host_.refreshVersion();
}

void UpdateCommands::DownloadBtnClick()
{
    windows_.location.selectDefault();
    // Anything but OK from the location dialog ends the command without touching the tables.
    if (windows_.location.showModal(application_) != ui::ModalResult::Ok) {
        return;
    }
    downloadFrom(windows_.location.fromFolder(), /*askConnected=*/true);
}

void UpdateCommands::downloadFrom(bool fromFolder, bool askConnected)
{
    // Tables are closed and backed up before the run; the restore step reopens them.
    host_.closeTableViewer();
    backup_.closeAndBackUp();
    auto& exit = windows_.ExitBtn;
    auto& download = windows_.DownloadBtn;
    auto& loading = windows_.LoadingLBL;
    loading.show();
    exit.hide();
    download.setEnabled(false);
    withRestore(
        [&] {
            const RunOptions options{
                .force = ForceDownload, .runUpdater = RunUpdater, .fromFolder = fromFolder, .silent = false};
            // A download from a folder skips the checking window and the connection question.
            if (fromFolder) {
                run_.INITDownload(settingsPath(), options);
                return;
            }
            windows_.checking.show();
            // Declining the connection question skips the run, but the restore steps still run.
            if (!askConnected || dialogs_.confirm(texts::connectedQuestion)) {
                run_.INITDownload(settingsPath(), options);
            }
        },
        [&] {
            download.setEnabled(true);
            windows_.checking.hide();
            exit.show();
            loading.hide();
            // The backup is reopened and the version refreshed even when the run throws.
            backup_.reopen();
            host_.refreshVersion();
        });
}

void UpdateCommands::ForceAutomaticDownload1Click()
{
    ForceDownload = true;
    // ForceDownload is on only for this click and is reset even when the click throws.
    withRestore([&] { DownloadBtnClick(); }, [&] { ForceDownload = false; });
}

} // namespace verdalis::updates
