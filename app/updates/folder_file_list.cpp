/*
 * Plans a folder update run: which folder to update from, whether it runs in single-file mode, and
 * which entries to copy. Each call of planFolderRun builds one FolderPlanner and uses it once.
 * plan() takes the folder from the caller, from LANServerDir, or from a dialog. Single-file mode
 * closes the running package, finds the install folder and collects entries from the section
 * lists, the update folder and OtherDirs. The plain mode lists the package, its private package
 * and the SubFiles items. EntryList keeps each entry once, compared without regard to case.
 * Failures are shown through the dialogs and give no plan. Several steps write keys back into the
 * settings file.
 */
#include "updates/folder_file_list.h"

#include "updates/update_texts.h"
#include "util/field_split.h"
#include "util/path_text.h"
#include "util/running_processes.h"
#include "util/text_case.h"
#include "util/text_trim.h"

#include <algorithm>

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

bool isUsableFolder(const fs::path& folder)
{
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder give false instead of raising.
    return !folder.empty() && fs::is_directory(folder, error);
}

// The list keeps every entry once, compared without regard to case.
class EntryList {
public:
    bool contains(std::string_view entry) const
    {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const std::string& listed) { return equalsIgnoringCase(listed, entry); });
    }
    void addOnce(std::string entry)
    {
        // Empty entries are dropped, and "A.DLL" after "a.dll" is not added again.
        if (!entry.empty() && !contains(entry)) {
            entries_.push_back(std::move(entry));
        }
    }
    // Moves the entries out; each planner step calls it once, at the end of a list.
    std::vector<std::string> take() { return std::move(entries_); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::string> entries_;
};

std::vector<std::string> filesOf(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // On an error the iterator equals the end, so the loop runs zero times and the folder lists no
    // files.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Sorted byte by byte, so the order does not depend on the directory's order and upper case
    // sorts before lower case.
    std::sort(names.begin(), names.end());
    return names;
}

std::string slashEntry(std::string_view entry)
{
    const FolderEntry parts = splitFolderEntry(entry);
    std::string text = toSlashPath(parts.source);
    // The "=" and target are kept only when the entry had one; splitFolderEntry has trimmed both
    // sides, so "a.dll = bin" becomes "a.dll=bin" after toSlashPath.
    if (entry.find('=') != std::string_view::npos) {
        text += "=" + toSlashPath(parts.target);
    }
    return text;
}

// The two update sections, from whichever file holds them.
void addSectionEntries(const SettingsFile& sections, std::string_view package, EntryList& list)
{
    for (const auto& entry : sections.sectionEntries(std::string(package) + " Single File Updates")) {
        list.addOnce(slashEntry(entry));
    }
    for (const auto& entry : sections.sectionEntries(std::string(package) + " Complete Folder Updates")) {
        // Each file of a listed folder becomes "folder/name=target"; a folder that is not usable
        // is skipped without an error.
        const FolderEntry parts = splitFolderEntry(entry);
        const fs::path folder = toSlashPath(parts.source);
        if (!isUsableFolder(folder)) {
            continue;
        }
        for (const auto& name : filesOf(folder)) {
            list.addOnce((folder / name).string() + "=" + toSlashPath(parts.target));
        }
    }
}

// Every file of the folder, unless it is listed already with the install
// folder as its target.
void addFolderFiles(const fs::path& folder, const fs::path& installFolder, EntryList& list)
{
    for (const auto& name : filesOf(folder)) {
        const std::string source = (folder / name).string();
        // The text compared is exactly "source=installFolder", so an entry with another target
        // does not stop the plain source from being added beside it.
        if (!list.contains(source + "=" + installFolder.string())) {
            list.addOnce(source);
        }
    }
}

class FolderPlanner {
public:
    FolderPlanner(SettingsFile& file, const DownloadSettings& settings, ui::Dialogs& dialogs, ui::Processes& processes,
                  const std::optional<fs::path>& updateFolder)
        : file_(file), settings_(settings), dialogs_(dialogs), processes_(processes), givenFolder_(updateFolder),
          package_(settings.mainProgramName), singleSection_(package_ + " Single File Updates"),
          completeSection_(package_ + " Complete Folder Updates")
    {
    }

    std::optional<FolderRunPlan> plan()
    {
        // A folder given by the caller wins over the LANServerDir key of the package section.
        plan_.updateFolder =
            givenFolder_ ? *givenFolder_ : fs::path(toSlashPath(file_.readString(package_, "LANServerDir", "")));
        // The folder is asked for only when there is no usable folder and none of the three
        // listing sources exists.
        if (!isUsableFolder(plan_.updateFolder) && !file_.sectionExists(singleSection_)
            && !file_.sectionExists(completeSection_) && !file_.keyExists(package_, "DownloadFileList")
            && !chooseUpdateFolder()) {
            return std::nullopt;
        }
        // Example: with a [package] section but a SubFiles key present, the run is a plain one.
        plan_.singleFileMode =
            (file_.sectionExists(package_) || file_.sectionExists(singleSection_)) && !settings_.subFiles;
        const bool listed = plan_.singleFileMode ? listSingleFiles() : listPlainFiles();
        if (!listed) {
            return std::nullopt;
        }
        return std::move(plan_);
    }

private:
    bool fail(const std::string& message)
    {
        dialogs_.error(message);
        return false;
    }

    bool chooseUpdateFolder()
    {
        dialogs_.showMessage(texts::chooseMainFolder);
        ui::FileDialogRequest request;
        request.filter = std::string(texts::folderDialogFilter);
        request.fileName = std::string(texts::chooseFolderFileName);
        const auto chosen = dialogs_.openFile(request);
        if (!chosen) {
            return false;
        }
        // The open dialog serves as a folder picker: the folder holding the chosen file becomes
        // the update folder.
        const fs::path folder = fs::path(toSlashPath(*chosen)).parent_path();
        if (!isUsableFolder(folder)) {
            return fail(std::string(texts::folderDoesNotExist));
        }
        plan_.updateFolder = folder;
        return true;
    }

    bool listPlainFiles()
    {
        EntryList list;
        // The package and its private package always come first, then each SubFiles item, trimmed.
        list.addOnce(package_);
        list.addOnce(settings_.privatePackageName());
        for (const auto& item : SplitToList(*settings_.subFiles, ',')) {
            list.addOnce(std::string(trimText(item)));
        }
        plan_.entries = list.take();
        return true;
    }

    bool packageIsRunning()
    {
        const auto running = processes_.listProcesses();
        return std::any_of(running.begin(), running.end(), [&](const std::string& path) {
            // Compares only the file name of each running process's path with the package name.
            return isSameProgramName(fileNamePart(path), package_);
        });
    }

    bool findInstallFolder()
    {
        fs::path& install = plan_.installFolder;
        // ApplicationDir in the package section wins; otherwise the install folder from the
        // settings is used and written back, so later runs find it under the package.
        if (file_.keyExists(package_, "ApplicationDir")) {
            install = toSlashPath(file_.readString(package_, "ApplicationDir", ""));
        } else if (settings_.installFolder.empty()) {
            return fail(std::string(texts::noApplicationDir));
        } else {
            install = settings_.installFolder;
            file_.writeString(package_, "ApplicationDir", install.string());
        }
        // The install folder is accepted only when the package file exists in it; otherwise the
        // user is asked to pick the package.
        if (fs::exists(install / package_)) {
            return true;
        }
        ui::FileDialogRequest request;
        request.filter = std::string(texts::allFilesFilter);
        request.fileName = std::string(texts::chooseDirectoryFileName);
        // An OK-only message, so it needs no answer of its own before the file dialog.
        dialogs_.message(ui::MessageKind::Confirmation, "Please select the Folder where " + package_ + " is located.",
                         ui::MessageButtons::Ok);
        const auto chosen = dialogs_.openFile(request);
        if (!chosen) {
            return fail("EXE File: " + package_ + " Does not exist in" + "\n" + install.string());
        }
        // The folder holding the chosen file becomes the install folder and is saved for later
        // runs.
        install = fs::path(toSlashPath(*chosen)).parent_path();
        file_.writeString(package_, "ApplicationDir", install.string());
        return true;
    }

    bool listSingleFiles()
    {
        // CloseMapViewer is called only when the package is running; if it cannot close it,
        // planning stops.
        if (packageIsRunning() && !CloseMapViewer(package_)) {
            return fail("You must shut down " + package_ + "\n" + "before updating the files.");
        }
        if (!findInstallFolder()) {
            return false;
        }
        // The folder in use, even one the caller gave, is remembered as LANServerDir.
        if (!plan_.updateFolder.empty()) {
            file_.writeString(package_, "LANServerDir", plan_.updateFolder.string());
        }
        EntryList list;
        // DownloadFileList names another settings file that holds the two sections; it must exist
        // and hold at least one of them.
        if (file_.keyExists(package_, "DownloadFileList")) {
            const std::string path = toSlashPath(file_.readString(package_, "DownloadFileList", ""));
            const SettingsFile sections{fs::path(path)};
            if (!sections.exists()) {
                return fail("Error in ini file:  DownloadFileList=" + path + "\n" + path + "\n" + "does not exist");
            }
            if (!sections.sectionExists(singleSection_) && !sections.sectionExists(completeSection_)) {
                return fail("[" + singleSection_ + "] " + "does not exist" + "\n" + "[" + completeSection_ + "] "
                            + "does not exist");
            }
            addSectionEntries(sections, package_, list);
        } else {
            addSectionEntries(file_, package_, list);
        }
        // Folder files are added after the section entries, so a file that a section already sends
        // to the install folder is not listed a second time.
        if (isUsableFolder(plan_.updateFolder)) {
            addFolderFiles(plan_.updateFolder, plan_.installFolder, list);
        }
        // OtherDirs is a comma-separated list; each item is trimmed, and folders that cannot be
        // used are skipped.
        for (const auto& folder : SplitToList(file_.readString(package_, "OtherDirs", ""), ',')) {
            const fs::path other = toSlashPath(trimText(folder));
            if (isUsableFolder(other)) {
                addFolderFiles(other, plan_.installFolder, list);
            }
        }
        if (list.empty()) {
            return fail("Error in ini file:\n   Check [" + package_ + "] --> LANServerDir" + "\n" + "   Check ["
                        + singleSection_ + "]" + "\n" + "   Check [" + completeSection_ + "]");
        }
        plan_.entries = list.take();
        return true;
    }

    SettingsFile& file_;
    const DownloadSettings& settings_;
    ui::Dialogs& dialogs_;
    ui::Processes& processes_;
    // A reference to the caller's optional; this is sound because the planner lives only for the
    // planFolderRun call.
    const std::optional<fs::path>& givenFolder_;
    const std::string package_;
    const std::string singleSection_;
    const std::string completeSection_;
    FolderRunPlan plan_;
};

} // namespace

FolderEntry splitFolderEntry(std::string_view entry)
{
    // Only the first "=" splits: "a=b=c" gives source "a" and target "b=c", and both sides are
    // trimmed.
    const size_t equals = entry.find('=');
    if (equals == std::string_view::npos) {
        return {std::string(trimText(entry)), {}};
    }
    return {std::string(trimText(entry.substr(0, equals))), std::string(trimText(entry.substr(equals + 1)))};
}

std::optional<FolderRunPlan> planFolderRun(SettingsFile& settingsFile, const DownloadSettings& settings,
                                           ui::Dialogs& dialogs, ui::Processes& processes,
                                           const std::optional<fs::path>& updateFolder)
{
    // The temporary planner ends with this statement, after plan() has moved its plan out.
    return FolderPlanner(settingsFile, settings, dialogs, processes, updateFolder).plan();
}

} // namespace verdalis::updates
