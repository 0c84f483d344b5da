// An update run from the FTP server: connect under the watchdog, change to
// the server folder, list it, and fetch every listed file that is newer
// than the copy in the Updates folder.
#include "updates/update_run.h"

#include "updates/listing_line.h"
#include "updates/update_files.h"
#include "updates/update_texts.h"
#include "util/case_insensitive_path.h"
#include "util/text_case.h"
#include "util/text_encoding.h"

#include <algorithm>
#include <thread>

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

// The manifest and signature are fetched by fetchManifest, never as ordinary updates.
bool isManifestFile(std::string_view name)
{
    return equalsIgnoringCase(name, manifestFileName) || equalsIgnoringCase(name, signatureFileName);
}

} // namespace

// Called by the FTP client between transfer steps and by waitForWatchdog. It keeps the window
// responsive and turns a stop request or a fired watchdog into false.
bool UpdateRun::pump()
{
    services_.application.processMessages();
    if (stopRequested_) {
        return false;
    }
    if (watchdogRunning_ && std::chrono::steady_clock::now() >= watchdogDeadline_) {
        watchdogElapsed();
        return !watchdogFired_;
    }
    return true;
}

void UpdateRun::watchdogElapsed()
{
    watchdogRunning_ = false;
    // Once downloading has begun, the elapsed watchdog only switches off and pump goes on
    // returning true. Before that, firing blocks further updates and, unless the run is silent,
    // shows a message.
    if (DownloadPhaseStarted) {
        return;
    }
    watchdogFired_ = true;
    if (!options_.silent) {
        services_.dialogs.error(texts::watchdogFired);
    }
    UpdatesBlocked = true;
}

void UpdateRun::waitForWatchdog()
{
    // Keeps the window live in 20 ms steps and returns once pump answers false; then the
    // connection is dropped.
    while (pump()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    abortConnection();
}

void UpdateRun::abortConnection()
{
    // Destroying the client runs its destructor, which disconnects.
    ftp_.reset();
}

bool UpdateRun::runFromServer()
{
    // The deadline covers connecting, changing folder and listing. serverPass switches the
    // watchdog off when downloads begin.
    watchdogDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.watchdogMs);
    watchdogRunning_ = true;
    // A connection left open by an earlier silent check goes first.
    ftp_.reset();
    // The pump is handed to the client, so stop requests and the watchdog act inside every FTP
    // operation, connect included.
    ftp_ = std::make_unique<FtpClient>(settings_.server, [this] { return pump(); });

    std::vector<std::string> fileList;
    if (!connectAndList(fileList)) {
        watchdogRunning_ = false;
        return false;
    }
    return serverPass(fileList);
}

bool UpdateRun::connectAndList(std::vector<std::string>& fileList)
{
    FtpResult connected;
    try {
        connected = ftp_->connect();
    } catch (const std::runtime_error& error) {
        // Nothing was tried: the message says why, not that the server
        // could not be reached.
        if (!options_.silent) {
            services_.dialogs.error(error.what());
        }
        abortConnection();
        return false;
    }
    if (!connected.ok()) {
        // A stopped connect gets no message here; a fired watchdog shows its own message unless
        // the run is silent.
        if (connected.status != FtpStatus::Stopped && !options_.silent) {
            services_.dialogs.error(texts::couldNotConnect);
        }
        abortConnection();
        return false;
    }
    try {
        if (!options_.silent) {
            // Silent runs keep the dialog hidden but still fill its lines.
            dialog_.show();
        }
        dialog_.clearLines();
        dialog_.setCaption(std::string(texts::connectedTo) + settings_.serverOperator);
        if (settings_.dirOnFtpServer.empty()) {
            // Nothing is asked of the server, so the watchdog ends the run.
            waitForWatchdog();
            return false;
        }
    } catch (const std::exception&) {
        if (!options_.silent) {
            services_.dialogs.error(texts::connectionInterrupted);
        }
        abortConnection();
        return false;
    }

    const FtpResult changed = ftp_->changeDir(settings_.dirOnFtpServer);
    if (!changed.ok()) {
        if (changed.status != FtpStatus::Stopped) {
            services_.dialogs.error(texts::changeDirFailed);
        }
        abortConnection();
        return false;
    }
    std::string listing;
    const FtpResult listed = ftp_->list(listing);
    if (!listed.ok()) {
        if (listed.status != FtpStatus::Stopped) {
            services_.dialogs.error(texts::listFailed);
        }
        abortConnection();
        return false;
    }
    // Whole lines are kept, with empty and folder lines dropped. splitListingLine splits out
    // names, sizes and dates later.
    for (const auto line : splitLines(listing)) {
        if (!line.empty() && !isFolderLine(line)) {
            fileList.emplace_back(line);
        }
    }
    return true;
}

bool UpdateRun::fetchManifest(const std::vector<std::string>& fileList)
{
    if (!requiresManifest()) {
        return true;
    }
    auto listed = [&](std::string_view wanted) {
        return std::any_of(fileList.begin(), fileList.end(), [&](const std::string& line) {
            return equalsIgnoringCase(splitListingLine(line).name, wanted);
        });
    };
    // When either file is missing from the listing, acceptManifest decides with nothing to read.
    if (!listed(manifestFileName) || !listed(signatureFileName)) {
        return acceptManifest(std::nullopt, std::nullopt);
    }
    const fs::path updates = settings_.installFolder / "Updates";
    const fs::path manifestCopy = partialNameOf(updates / manifestFileName);
    const fs::path signatureCopy = partialNameOf(updates / signatureFileName);
    // The signature is fetched only after the manifest succeeded. Both land under partial names in
    // Updates, are read, and are removed whatever the outcome.
    const bool fetched = ftp_->retrieve(std::string(manifestFileName), manifestCopy, {}).ok()
                         && ftp_->retrieve(std::string(signatureFileName), signatureCopy, {}).ok();
    const auto manifestText = readTextFile(manifestCopy);
    const auto signatureText = readTextFile(signatureCopy);
    std::error_code ignored;
    fs::remove(manifestCopy, ignored);
    fs::remove(signatureCopy, ignored);
    if (!fetched) {
        services_.dialogs.error(texts::manifestUnreadable);
        return false;
    }
    return acceptManifest(manifestText, signatureText);
}

bool UpdateRun::downloadFile(const std::string& name, const fs::path& target, uint64_t expectedBytes)
{
    const fs::path partial = partialNameOf(target);
    // Progress runs in kilobytes, rounded down: 5,000,000 bytes gives a maximum of 4882.
    const int64_t totalKilobytes = static_cast<int64_t>(expectedBytes / 1024);
    const FtpResult fetched = ftp_->retrieve(name, partial, [&](uint64_t received) {
        const auto kilobytes = static_cast<int64_t>(received / 1024);
        dialog_.StatusLBL->setCaption(std::to_string(kilobytes) + std::string(texts::receivedOutOf)
                                      + std::to_string(totalKilobytes));
        dialog_.setProgress(kilobytes);
    });
    std::error_code error;
    // A transfer that ended early is not the file the listing announced.
    const bool complete =
        fetched.ok() && (expectedBytes == 0 || fs::file_size(partial, error) == expectedBytes) && !error;
    if (complete) {
        fs::rename(partial, target, error);
    }
    // Any failure removes the partial file and drops the connection, so nothing half written takes
    // the target name.
    if (!complete || error) {
        fs::remove(partial, error);
        if (fetched.status != FtpStatus::Stopped) {
            services_.dialogs.error(texts::downloadFailed);
        }
        abortConnection();
        return false;
    }
    return true;
}

bool UpdateRun::serverPass(const std::vector<std::string>& fileList)
{
    const ui::HourglassCursor hourglass(services_.application);
    const fs::path updates = settings_.installFolder / "Updates";
    addLine(std::string(texts::allDownloadsPlaced));
    addLine("   " + updates.string());
    useDownloadDirectories_ = settingsFile_->sectionExists(downloadDirectoriesSection);
    // From here the watchdog is off and, should it elapse anyway, cannot fire.
    DownloadPhaseStarted = true;
    watchdogRunning_ = false;
    try {
        fs::create_directories(updates);
        // Silent runs skip the manifest, because they only note whether updates exist and fetch
        // nothing.
        if (!options_.silent && !fetchManifest(fileList)) {
            abortConnection();
            return false;
        }
        for (const auto& line : fileList) {
            dialog_.resetProgress();
            const ListingLine fields = splitListingLine(line);
            // Without a readable size, both the progress maximum and the expected size are 0.
            const uint64_t bytes = fields.sizeInBytes().value_or(0);
            dialog_.setProgressMax(static_cast<int64_t>(bytes / 1024));
            fs::create_directories(updates);
            const std::string& name = fields.name;
            if (isManifestFile(name) || !acceptName(name)) {
                continue;
            }

            // Forcing, or a date that cannot be read, leaves the remote date far in the future, so
            // the file counts as newer than any local copy.
            CalendarDateTime remote = farFuture;
            if (!options_.force) {
                const std::string dateText = fields.dateTimeText();
                if (const auto parsed = dateFormat_.tryParseDateTime(dateText)) {
                    remote = *parsed;
                } else {
                    addLine(std::string(texts::failedRemoteDate) + dateText + " for " + name + "...");
                }
            }
            const fs::path local = updates / name;
            // A missing local copy counts as long ago and is fetched. A copy dated the same as or
            // later than the server's is skipped.
            if (modificationTimeOf(local, longAgo) >= remote) {
                continue;
            }
            // Silent runs download nothing. A name containing "private" in any case sets
            // NewPrivateUpdatesFound; any other name sets NewUpdatesFound.
            if (options_.silent) {
                (toLowerAscii(name).find("private") != std::string::npos ? NewPrivateUpdatesFound : NewUpdatesFound) =
                    true;
                continue;
            }
            if (!inManifest(name) || !admitPrivate(name)) {
                continue;
            }
            addLine(std::string(texts::downloading) + name + "...");
            ++handledFiles_;
            // A failed download has already dropped the connection and shown any message.
            if (!downloadFile(name, local, bytes)) {
                return false;
            }
            if (!verifiedByManifest(name, local)) {
                // A file that fails verification is deleted before the run ends, so it is neither
                // installed nor taken as current on the next run.
                fs::remove(local);
                abortConnection();
                return false;
            }
            addLine(std::string(texts::downloadSuccessful));
            installFile(name, updates);
        }
        runRememberedSettingsPackage();
    } catch (const std::exception&) {
        if (!options_.silent) {
            services_.dialogs.error(texts::passError);
        }
        abortConnection();
        return false;
    }
    // Silent checks end without finishRun and keep ftp_, which runFromServer drops at its next
    // start.
    if (!options_.silent) {
        finishRun();
    }
    return true;
}

} // namespace verdalis::updates
