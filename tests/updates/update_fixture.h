// A program folder and an update source for one test: scripted dialogs,
// application, processes and clock, the run on them, and helpers that
// write files with chosen dates.
#pragma once

#include "ui/scripted_application.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"
#include "updates/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

namespace verdalis::testing {

namespace fs = std::filesystem;

// A folder under the system's temporary folder, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Days before now, as a file date.
fs::file_time_type daysAgo(int days);
void writeFile(const fs::path& path, const std::string& contents);
void writeFileDated(const fs::path& path, const std::string& contents, fs::file_time_type date);
std::string readFile(const fs::path& path);
// Every file name under the folder, for "nothing else was written".
std::vector<std::string> filesUnder(const fs::path& folder);

class UpdateFixture : public ::testing::Test {
protected:
    UpdateFixture();

    // TableLocations.ini of the program folder with these lines.
    void writeSettings(const std::string& lines);
    fs::path settingsPath() const { return programDir / "TableLocations.ini"; }
    // [Download Settings] for the local server on port.
    std::string serverSettings(int port, const std::string& folder = "AutoUpdate") const;
    bool run(const updates::RunOptions& options = {});
    std::vector<std::string> lines() { return updateRun.dialog().lines(); }
    bool hasLine(const std::string& line) { return std::ranges::count(lines(), line) > 0; }

    ScratchFolder scratch;
    fs::path programDir;
    fs::path serverRoot;
    fs::path serverFolder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedApplication application;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    updates::UpdateRun updateRun;
};

} // namespace verdalis::testing
