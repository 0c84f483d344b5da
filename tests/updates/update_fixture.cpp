/*
 * Builds each test's world: a fresh temporary folder removed with everything under it, a program
 * folder and an FTP server root inside it, and helpers that write, date, read and list files.
 * UpdateFixture hands its scripted dialogs, application, processes and clock to one UpdateRun. run
 * passes that run the program folder's TableLocations.ini.
 */
#include "update_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace verdalis::testing {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "verdalis-updates-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so pattern then names the folder it
    // made.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    // canonical resolves links in the temporary folder's path, so paths built from it match paths
    // the program resolves.
    path_ = fs::canonical(pattern);
}

ScratchFolder::~ScratchFolder()
{
    // Errors are ignored so that a failed removal cannot throw from a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::file_time_type daysAgo(int days)
{
    // Counts back 24 hours per day from now on the file clock, so daysAgo(2) is exactly 48 hours
    // earlier.
    return fs::file_time_type::clock::now() - std::chrono::hours(24 * days);
}

void writeFile(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    // Writing in binary keeps "\r\n" as given; missing folders are created first.
    std::ofstream(path, std::ios::binary) << contents;
}

void writeFileDated(const fs::path& path, const std::string& contents, fs::file_time_type date)
{
    writeFile(path, contents);
    fs::last_write_time(path, date);
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> filesUnder(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // The names are relative to the folder and sorted, so they compare independently of
            // directory order.
            names.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// scratch is declared first, so it exists before these paths are built from it. updateRun receives
// the same program folder path as programDir.
UpdateFixture::UpdateFixture()
    : programDir(scratch.path() / "Verdalis"), serverRoot(scratch.path() / "server"),
      serverFolder(serverRoot / "AutoUpdate"),
      updateRun({.dialogs = dialogs,
                 .application = application,
                 .processes = processes,
                 .clock = clock,
                 .programDir = scratch.path() / "Verdalis"})
{
    fs::create_directories(programDir / "CountyTables");
    fs::create_directories(serverFolder);
}

void UpdateFixture::writeSettings(const std::string& lines)
{
    writeFile(settingsPath(), lines);
}

std::string UpdateFixture::serverSettings(int port, const std::string& folder) const
{
    return "[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nFTPAddress=127.0.0.1\nFTPPort="
           + std::to_string(port) + "\nDirOnFTPServer=" + folder + "\n";
}

bool UpdateFixture::run(const updates::RunOptions& options)
{
    return updateRun.INITDownload(settingsPath(), options);
}

} // namespace verdalis::testing
