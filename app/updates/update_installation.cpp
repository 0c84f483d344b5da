// Installing what a run fetched: self-extracting packages run into their
// target folders, the settings file's own package last, and the hand-over
// of the program package to the SoftwareUpdater.
#include "updates/update_run.h"

#include "updates/update_texts.h"
#include "updates/updater_log.h"
#include "util/case_insensitive_path.h"
#include "util/path_text.h"
#include "util/text_case.h"

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

// These come before the target folder; the trailing blank separates the two.
constexpr std::string_view packageSwitches = "/a /o /s /d ";

bool endsWith(std::string_view text, std::string_view ending)
{
    // The size check comes first so substr never starts before the text; the match is
    // case-sensitive, so "Setup.EXE" does not end with ".exe".
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// A folder with blanks stays one argument.
std::string quotedWhenBlank(const std::string& path)
{
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string quoted(const fs::path& path)
{
    // Unlike quotedWhenBlank, this always adds quotes, so the updater gets the package path as one
    // argument.
    return "\"" + path.string() + "\"";
}

} // namespace

// The install folder is the default; with download directories on, a nonblank entry under the
// file's name in the download-directories section replaces it. A missing folder is created only if
// the user agrees; if they refuse, a line is logged and nothing is returned, so the caller skips
// the file.
std::optional<fs::path> UpdateRun::targetFolderOf(const std::string& name)
{
    fs::path target = settings_.installFolder;
    if (useDownloadDirectories_) {
        std::string folder = settingsFile_->readString(downloadDirectoriesSection, name, "");
        // Trailing separators are dropped, so an entry made only of slashes counts as empty and
        // keeps the install folder.
        while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
            folder.pop_back();
        }
        if (!folder.empty()) {
            target = toSlashPath(folder);
        }
    }
    if (!fs::exists(target)) {
        const std::string question = "The Direcotry: " + target.string() + "\n" + "does not exist." + "\n"
                                     + "Would you like to create it now?";
        if (!services_.dialogs.confirm(question)) {
            addLine(name + std::string(texts::willNotBeInstalled));
            return std::nullopt;
        }
        // create_directories also makes every missing parent, and it throws on failure because no
        // error_code is passed.
        fs::create_directories(target);
    }
    return target;
}

void UpdateRun::runPackage(const fs::path& package, const fs::path& target, const std::string& nameInMessage)
{
    // Downloads arrive without the execute permission a package needs.
    std::error_code error;
    // The error_code overload keeps a failure here from throwing; a package that still cannot
    // start is reported by the message below.
    fs::permissions(package, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add, error);
    // For target /opt/my app the arguments become /a /o /s /d "/opt/my app"; without a blank the
    // folder stays unquoted.
    if (!services_.processes.startAndWait(package.string(),
                                          std::string(packageSwitches) + quotedWhenBlank(target.string()))) {
        services_.dialogs.showMessage(std::string(texts::couldNotExecute) + nameInMessage
                                      + std::string(texts::programSuffix));
    }
}

// Sorts a fetched file by its name. Other .exe files are run at once, except the settings file's
// own package, which is kept for runRememberedSettingsPackage. Zip files, the main program package
// and the private package only set flags that finishRun reads.
void UpdateRun::installFile(const std::string& name, const fs::path& folder)
{
    // finishRun looks for the program package in the folder of the last file handled.
    lastFolder_ = folder;
    const bool isPackage = equalsIgnoringCase(name, settings_.mainProgramName);
    const bool isPrivatePackage = equalsIgnoringCase(name, settings_.privatePackageName());
    if (endsWith(name, ".exe") && !isPackage && !isPrivatePackage) {
        const auto target = targetFolderOf(name);
        if (!target) {
            return;
        }
        // For settings path /opt/app/Update.ini this gives Update.exe.
        const std::string settingsPackage = settingsPath_.stem().string() + ".exe";
        if (equalsIgnoringCase(name, settingsPackage)) {
            // Holding this package back lets it run after every other package of the pass.
            settingsPackage_ = RememberedPackage{folder / name, *target};
            return;
        }
        runPackage(folder / name, *target, name);
    } else if (endsWith(toLowerAscii(name), ".zip")) {
        zipFetched_ = true;
    } else if (isPackage) {
        packageFetched_ = true;
    } else if (isPrivatePackage) {
        privatePackageFetched_ = true;
    }
}

void UpdateRun::runRememberedSettingsPackage()
{
    if (settingsPackage_) {
        fs::path settingsProgram = settingsPath_;
        // The message names the settings path with .exe as its extension, so it shows a full path
        // rather than the bare file name that other packages get.
        settingsProgram.replace_extension(".exe");
        runPackage(settingsPackage_->program, settingsPackage_->target, settingsProgram.string());
    }
}

std::optional<fs::path> UpdateRun::softwareUpdaterPath() const
{
    // The name with .exe is tried first; each name is resolved in the install folder without
    // regard to case.
    for (const char* name : {"SoftwareUpdater.exe", "SoftwareUpdater"}) {
        const fs::path path = resolveCaseInsensitive(settings_.installFolder, name);
        if (fs::is_regular_file(path)) {
            return path;
        }
    }
    return std::nullopt;
}

void UpdateRun::finishRun()
{
    // The updater log is written only for folder runs in single-file mode.
    if (options_.fromFolder && singleFileMode_) {
        writeUpdaterLog(services_.programDir, services_.clock.now(), handledFiles_, fileErrors_, dialog_.lines());
    }
    if (zipFetched_) {
        services_.dialogs.showMessage(std::string(texts::zipNotice) + settings_.installFolder.string());
    }
    const auto updater = softwareUpdaterPath();
    // When both packages were fetched, the private one is handed over.
    if (updater && (packageFetched_ || privatePackageFetched_)) {
        const std::string packageName =
            privatePackageFetched_ ? settings_.privatePackageName() : settings_.mainProgramName;
        const fs::path package = lastFolder_ / packageName;
        if (fs::exists(package) && options_.runUpdater) {
            if (services_.releaseProgramLists) {
                services_.releaseProgramLists();
            }
            // The lists are freed and the connection closed before the updater starts, because
            // terminate follows straight after.
            ftp_.reset();
            services_.processes.start(updater->string(), quoted(package));
            handedOver_ = true;
            services_.application.terminate();
        }
    } else if (!updater && packageFetched_) {
        services_.dialogs.showMessage(texts::updaterMissing);
    }
    // This is also reached when there is no hand-over, so every finished run ends its connection.
    ftp_.reset();
}

} // namespace verdalis::updates
