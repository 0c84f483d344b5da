/*
 * Implements the Processes interface through the helpers ListProcesses and ExecuteAndWait.
 */
#include "program/system_processes.h"

#include "util/execute_and_wait.h"
#include "util/running_processes.h"

#include <thread>

#include <unistd.h>

namespace verdalis::program {

std::vector<std::string> SystemProcesses::listProcesses()
{
    std::vector<std::string> paths;
    ListProcesses(paths);
    return paths;
}

bool SystemProcesses::start(const std::string& program, const std::string& parameters)
{
    // An empty path, or one this process may not execute, returns false and starts nothing.
    // Otherwise true is returned before the program has finished, and its result is dropped.
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        return false;
    }
    std::thread([program, parameters] { ExecuteAndWait(program, parameters); }).detach();
    return true;
}

bool SystemProcesses::startAndWait(const std::string& program, const std::string& parameters)
{
    // There is no executable check here; the result of ExecuteAndWait is returned as it is.
    return ExecuteAndWait(program, parameters);
}

} // namespace verdalis::program
