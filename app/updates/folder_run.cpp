// An update run from folders: single-file mode copies newer sources over
// older targets; plain mode installs the package files where they lie.
#include "updates/update_run.h"

#include "updates/folder_file_list.h"
#include "updates/update_files.h"
#include "updates/update_texts.h"
#include "util/case_insensitive_path.h"


namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

// Copies through a temporary name beside the target and keeps the source's
// date, so the target is never half written and a later run sees it as
// current.
void copyOver(const fs::path& source, const fs::path& target)
{
    const fs::path partial = partialNameOf(target);
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing);
    // The date is set before the rename, so the target never appears with the copy's own date.
    // With equal dates, singleFilePass skips the target on the next run.
    fs::last_write_time(partial, fs::last_write_time(source));
    fs::rename(partial, target);
}

} // namespace

bool UpdateRun::loadFolderManifest(const fs::path& folder)
{
    // Without a required manifest, nothing is read and the folder passes. Otherwise the manifest
    // and signature are found ignoring case, and acceptManifest decides.
    return !requiresManifest()
           || acceptManifest(readTextFile(resolveCaseInsensitive(folder, manifestFileName)),
                             readTextFile(resolveCaseInsensitive(folder, signatureFileName)));
}

bool UpdateRun::runFromFolder()
{
    const auto plan = planFolderRun(*settingsFile_, settings_, services_.dialogs, services_.processes,
                                    options_.updateFolder);
    if (!plan) {
        return false;
    }
    singleFileMode_ = plan->singleFileMode;
    // Single-file entries carry their own paths and are not checked against a manifest. The plan's
    // install folder becomes the target for entries that name none.
    if (singleFileMode_) {
        settings_.installFolder = plan->installFolder;
    } else if (!loadFolderManifest(plan->updateFolder)) {
        return false;
    }
    dialog_.show();
    dialog_.clearLines();
    dialog_.setCaption(std::string(texts::updatingFromFolderCaption) + plan->updateFolder.string());
    useDownloadDirectories_ = settingsFile_->sectionExists(downloadDirectoriesSection);
    // From here on, watchdogElapsed returns without firing.
    DownloadPhaseStarted = true;

    bool passed = false;
    {
        // Scoped to the pass, so the cursor comes back before finishRun and before any program
        // start.
        const ui::HourglassCursor hourglass(services_.application);
        addLine(std::string(texts::updatingFromDirectory));
        addLine("   " + plan->updateFolder.string());
        try {
            passed = singleFileMode_ ? singleFilePass(plan->entries, plan->updateFolder)
                                     : plainPass(plan->entries, plan->updateFolder);
        } catch (const std::exception&) {
            services_.dialogs.error(texts::passError);
            return false;
        }
    }
    if (!passed) {
        return false;
    }
    finishRun();
    const fs::path program = settings_.installFolder / settings_.mainProgramName;
    // The main program starts only if the settings ask for it, it exists in the install folder,
    // and handedOver_ is not set.
    if (!handedOver_ && settings_.runProgramAfterDownload && fs::exists(program)) {
        services_.processes.start(program.string(), "");
    }
    return true;
}

bool UpdateRun::singleFilePass(const std::vector<std::string>& entries, const fs::path&)
{
    for (const auto& entry : entries) {
        const FolderEntry parts = splitFolderEntry(entry);
        const fs::path source = parts.source;
        if (!fs::is_regular_file(source)) {
            addLine(std::string(texts::errorLine));
            addLine("   " + source.string() + std::string(texts::doesNotExistSuffix));
            ++fileErrors_;
            continue;
        }
        const std::string name = source.filename().string();
        if (!acceptName(name)) {
            continue;
        }
        // Forcing, or a source without a readable date, makes the source newer than any target. A
        // missing target counts as long ago below, so it is copied unless admitPrivate refuses the
        // name.
        const CalendarDateTime remote = options_.force ? farFuture : modificationTimeOf(source, farFuture);
        // An entry "C:/a/x.dll=D:/b" puts x.dll into D:/b. Without "=", the file goes into the
        // install folder.
        const fs::path targetFolder = parts.target.empty() ? settings_.installFolder : fs::path(parts.target);
        const fs::path target = targetFolder / name;
        if (modificationTimeOf(target, longAgo) >= remote || !admitPrivate(name)) {
            continue;
        }
        addLine(std::string(texts::updating) + source.string() + "...");
        ++handledFiles_;
        try {
            copyOver(source, target);
        } catch (const fs::filesystem_error& error) {
            // A copy that fails is counted; the run goes on with the next entry.
            addLine(std::string(texts::errorLine));
            addLine(std::string("   ") + error.what());
            ++fileErrors_;
        }
    }
    // Missing sources and failed copies only add to fileErrors_, and the pass still reports
    // success.
    return true;
}

bool UpdateRun::plainPass(const std::vector<std::string>& entries, const fs::path& updateFolder)
{
    for (const auto& entry : entries) {
        if (!acceptName(entry)) {
            continue;
        }
        // The bare name is tried first, then its private twin, both matched ignoring case.
        fs::path file = resolveCaseInsensitive(updateFolder, entry);
        if (!fs::exists(file)) {
            file = resolveCaseInsensitive(updateFolder, withPrivateSuffix(entry));
        }
        if (!fs::is_regular_file(file)) {
            continue;
        }
        const std::string name = file.filename().string();
        if (!inManifest(name) || !admitPrivate(name)) {
            continue;
        }
        addLine(std::string(texts::updating) + name + "...");
        ++handledFiles_;
        if (!verifiedByManifest(name, file)) {
            // A file that fails verification ends the whole pass before it is installed. Files
            // already installed stay in place.
            return false;
        }
        installFile(name, updateFolder);
    }
    // Runs once, after every listed file has been handled.
    runRememberedSettingsPackage();
    return true;
}

} // namespace verdalis::updates
