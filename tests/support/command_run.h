// Running an outside program from a test and collecting what it prints.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include <sys/wait.h>

namespace verdalis::testing {

struct CommandResult {
    // The exit status; -1 when the command could not run or did not exit.
    int status = -1;
    std::string out;
};

// Runs `command` by the shell and collects its standard output.
inline CommandResult runCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        result.out.append(buffer, read);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The same, with the error stream appended to the output.
inline CommandResult runWithErrors(const std::string& command)
{
    return runCommand(command + " 2>&1");
}

// The standard output of `command`, or nothing when it could not run or
// exited with a status other than 0.
inline std::optional<std::string> commandOutput(const std::string& command)
{
    CommandResult result = runCommand(command);
    if (result.status != 0) {
        return std::nullopt;
    }
    return std::move(result.out);
}

} // namespace verdalis::testing
