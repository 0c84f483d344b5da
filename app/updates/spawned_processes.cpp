/*
 * Implements the process service with POSIX calls. Listing delegates to ListProcesses, start
 * spawns the program directly without waiting for it, and startAndWait passes the work to
 * ExecuteAndWait.
 */
#include "updates/spawned_processes.h"

#include "util/execute_and_wait.h"
#include "util/running_processes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace verdalis::updates {

std::vector<std::string> SpawnedProcesses::listProcesses()
{
    std::vector<std::string> paths;
    ListProcesses(paths);
    return paths;
}

bool SpawnedProcesses::start(const std::string& program, const std::string& parameters)
{
    // A program that this process cannot execute is refused before any spawn is tried.
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        return false;
    }
    // argv[0] is the program path, followed by the parameters as splitCommandLine splits them.
    std::vector<std::string> arguments{program};
    for (auto& argument : splitCommandLine(parameters)) {
        arguments.push_back(std::move(argument));
    }
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    // posix_spawn needs a null-terminated argument array.
    argv.push_back(nullptr);
    pid_t child = 0;
    // The child inherits the environment and is never waited for; only the spawn's own success is
    // reported.
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

bool SpawnedProcesses::startAndWait(const std::string& program, const std::string& parameters)
{
    return ExecuteAndWait(program, parameters);
}

} // namespace verdalis::updates
