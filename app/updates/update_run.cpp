// The start of an update run and the steps both sources share: settings,
// progress lines, private files, the name rule and the manifest check.
#include "updates/update_run.h"

#include "updates/safe_names.h"
#include "updates/update_texts.h"
#include "util/case_insensitive_path.h"
#include "util/text_case.h"

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

const std::vector<std::string_view>& privatePasswords()
{
    static const std::vector<std::string_view> passwords{"QuillFen", "tresko"};
    return passwords;
}

} // namespace

UpdateRun::UpdateRun(UpdateServices services) : services_(std::move(services))
{
    dialog_.setCaption("Download Updates");
    // Closing the dialog stops the transfer and ends the connection.
    dialog_.onClose = [this](ui::CloseAction& action) {
        // Both the watchdog and the transfer are told to stop. The form is only hidden, so the
        // member dialog_ remains usable for the next run.
        watchdogRunning_ = false;
        stopRequested_ = true;
        action = ui::CloseAction::Hide;
    };
}

UpdateRun::~UpdateRun() = default;

void UpdateRun::CloseFTPSocket()
{
    // The connection belongs to the run while it goes on; the run ends it
    // at its next step.
    if (running_) {
        // Resetting ftp_ while a run is using it would remove the connection from under the
        // transfer, so only the stop flag is set.
        stopRequested_ = true;
        return;
    }
    ftp_.reset();
}

bool UpdateRun::INITDownload(const fs::path& settingsPath, const RunOptions& options)
{
    // A call made while a run is going on returns false at once instead of starting a nested run.
    if (UpdatesBlocked || running_) {
        return false;
    }
    running_ = true;
    // The guard clears running_ on every exit from here, including early returns and exceptions.
    struct RunningFlag {
        bool& flag;
        ~RunningFlag() { flag = false; }
    } runningFlag{running_};
    options_ = options;
    // A folder run always shows its errors, whatever the caller asked for.
    if (options_.fromFolder) {
        options_.silent = false;
    }
    settingsPath_ = settingsPath;
    settingsFile_ = std::make_unique<SettingsFile>(settingsPath);
    settings_ = readDownloadSettings(*settingsFile_, services_.programDir);
    // Only a forced run picks a package by product code when the settings name none; otherwise a
    // missing package ends the run.
    if (options_.force && !settings_.packageConfigured()) {
        choosePackageForProduct(settings_, services_.productCode);
    }
    if (!settings_.packageConfigured()) {
        if (!options_.silent) {
            services_.dialogs.error(texts::settingsFileError);
        }
        return false;
    }
    // These flags are reset only once the settings are usable, so a refused start leaves the
    // previous run's findings in place.
    NewUpdatesFound = false;
    NewPrivateUpdatesFound = false;
    DownloadPhaseStarted = false;
    beginRun();
    return options_.fromFolder ? runFromFolder() : runFromServer();
}

// Clears the per-pass state so nothing carries over from a previous run, such as a manifest, a
// private-file answer or a held-back settings package; options and settings are set before this is
// called.
void UpdateRun::beginRun()
{
    stopRequested_ = false;
    watchdogFired_ = false;
    manifest_.reset();
    privateAsked_ = false;
    privateAdmitted_ = false;
    useDownloadDirectories_ = false;
    handledFiles_ = 0;
    fileErrors_ = 0;
    zipFetched_ = false;
    packageFetched_ = false;
    privatePackageFetched_ = false;
    lastFolder_.clear();
    settingsPackage_.reset();
}

void UpdateRun::addLine(std::string line)
{
    // The hook sees the line before the dialog takes it by move.
    if (services_.onProgressLine) {
        services_.onProgressLine(line);
    }
    dialog_.addLine(std::move(line));
}

bool UpdateRun::admitPrivate(const std::string& name)
{
    // Names without "private", in any case, pass without asking; MyPrivateData.dbf, for example,
    // triggers the question.
    if (toLowerAscii(name).find("private") == std::string::npos) {
        return true;
    }
    // The answer is asked for once per run and then reused, so cancelling at the first private
    // file refuses every later one without another prompt.
    if (privateAsked_) {
        return privateAdmitted_;
    }
    privateAsked_ = true;
    if (!services_.dialogs.confirm(texts::privateQuestion)) {
        return false;
    }
    // When the askPassword hook is set, it replaces the dialog prompt; an empty result means the
    // user cancelled.
    const auto entered = services_.askPassword ? services_.askPassword()
                                               : services_.dialogs.passwordQuery("Password", "Enter Password");
    if (!entered) {
        return false;
    }
    for (const auto password : privatePasswords()) {
        if (*entered == password) {
            privateAdmitted_ = true;
            return true;
        }
    }
    // A wrong password is reported once; because privateAsked_ is already set, the user is not
    // asked again during this run.
    services_.dialogs.showMessage(texts::passwordInvalid);
    return false;
}

// Refused names count as file errors, which finishRun writes to the updater log.
bool UpdateRun::acceptName(const std::string& name)
{
    if (isPlainFileName(name)) {
        return true;
    }
    addLine(std::string(texts::unsafeNamePrefix) + name + std::string(texts::unsafeNameSuffix));
    ++fileErrors_;
    return false;
}

bool UpdateRun::inManifest(const std::string& name)
{
    // Without a manifest every name passes; with one, an unlisted name is only logged and not
    // counted as a file error.
    if (!manifest_ || manifest_->hashOf(name) != nullptr) {
        return true;
    }
    addLine(std::string(texts::notInManifestPrefix) + name + std::string(texts::notInManifestSuffix));
    return false;
}

// The presence of the key file alone decides; an unreadable key then fails in acceptManifest
// instead of turning the check off.
bool UpdateRun::requiresManifest() const
{
    return fs::exists(resolveCaseInsensitive(services_.programDir, publisherKeyFileName));
}

bool UpdateRun::acceptManifest(const std::optional<std::string>& manifestText,
                               const std::optional<std::string>& signatureText)
{
    // The key is read first, so a broken key is reported before anything about the source's files.
    const auto key = readPublicKey(resolveCaseInsensitive(services_.programDir, publisherKeyFileName));
    if (!key) {
        services_.dialogs.error(texts::publisherKeyUnreadable);
        return false;
    }
    if (!manifestText || !signatureText) {
        services_.dialogs.error(texts::manifestMissing);
        return false;
    }
    // The signature covers the raw text, so it is checked before parsing; manifest_ is set only
    // from verified text.
    if (!signatureMatches(*manifestText, *signatureText, *key)) {
        services_.dialogs.error(texts::manifestBadSignature);
        return false;
    }
    manifest_ = parseManifest(*manifestText);
    if (!manifest_) {
        services_.dialogs.error(texts::manifestUnreadable);
        return false;
    }
    return true;
}

bool UpdateRun::verifiedByManifest(const std::string& name, const fs::path& file)
{
    if (!manifest_) {
        return true;
    }
    const std::string* expected = manifest_->hashOf(name);
    const auto actual = sha256OfFile(file);
    // A name the manifest does not list, an unreadable file and a different hash all refuse the
    // file with the same message.
    if (expected != nullptr && actual && *actual == *expected) {
        return true;
    }
    services_.dialogs.error(std::string(texts::hashMismatchPrefix) + name + std::string(texts::hashMismatchSuffix));
    return false;
}

} // namespace verdalis::updates
