/*
 * Starts update_ftp_server.py with python3 as a child process and learns its port from the first
 * line the child writes. The constructor blocks until that line arrives, and the destructor stops
 * and reaps the child. The mode, extra listing lines and command log are passed to the script as
 * options.
 */
#include "update_ftp_server.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace verdalis::testing {

namespace {

std::filesystem::path serverScript()
{
    const char* source = std::getenv("VERDALIS_SOURCE_DIR");
    // The script path comes from VERDALIS_SOURCE_DIR, or from the working folder when that
    // variable is unset.
    return std::filesystem::path(source != nullptr ? source : ".") / "tests/updates/update_ftp_server.py";
}

} // namespace

UpdateFtpServer::UpdateFtpServer(const std::filesystem::path& root, const std::string& mode,
                                 const std::vector<std::string>& extraLines, const std::filesystem::path& commandLog)
{
    // The mode is always passed; --extra-line is repeated once per line, and --command-log is
    // added only when a path is given.
    std::vector<std::string> arguments{"/usr/bin/python3", serverScript().string(), root.string(), "--mode", mode};
    for (const auto& line : extraLines) {
        arguments.push_back("--extra-line");
        arguments.push_back(line);
    }
    if (!commandLog.empty()) {
        arguments.push_back("--command-log");
        arguments.push_back(commandLog.string());
    }
    std::vector<char*> argv;
    // argv points into the strings of arguments, so arguments must outlive the posix_spawn call.
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int output[2];
    if (::pipe(output) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        throw std::runtime_error("cannot start the FTP server");
    }
    std::FILE* lines = ::fdopen(output[0], "r");
    char line[128] = {};
    // The child must first print "PORT <n>"; any other first line counts as a failed start.
    const bool announced = std::fgets(line, sizeof line, lines) != nullptr && std::sscanf(line, "PORT %d", &port_) == 1;
    std::fclose(lines);
    if (!announced) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("the FTP server did not start");
    }
}

// SIGTERM, then waitpid is retried while it is interrupted by a signal, so the child is reaped
// before the object is gone.
UpdateFtpServer::~UpdateFtpServer()
{
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace verdalis::testing
