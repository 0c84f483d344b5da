// SoftwareUpdater <package>: started by Verdalis as it ends, with the path
// of a downloaded program package. Waits until Verdalis of this folder has
// ended, unpacks the package into this folder ("/a /o /s /d <folder>") and
// starts Verdalis again.
#include "util/execute_and_wait.h"
#include "util/running_processes.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// How long the program may take to end before the update goes ahead anyway.
constexpr auto endOfProgramWait = std::chrono::seconds(60);

bool programRuns(const fs::path& program)
{
    for (const auto& process : verdalis::runningProcesses()) {
        if (process.executablePath == program.string()) {
            return true;
        }
    }
    return false;
}

void startDetached(const fs::path& program)
{
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::cerr << "SoftwareUpdater: cannot start " << path << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: SoftwareUpdater <package>\n";
        return 2;
    }
    const fs::path installFolder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path program = installFolder / "Verdalis";
    const fs::path package = fs::absolute(argv[1]);

    const auto deadline = std::chrono::steady_clock::now() + endOfProgramWait;
    while (programRuns(program) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    fs::permissions(package, fs::perms::owner_exec, fs::perm_options::add);
    if (!verdalis::ExecuteAndWait(package.string(), "/a /o /s /d \"" + installFolder.string() + "\"")) {
        std::cerr << "SoftwareUpdater: cannot run the package " << package.string() << "\n";
        return 1;
    }
    if (fs::exists(program)) {
        startDetached(program);
    }
    return 0;
}
