// Running an outside program from a test and collecting what it prints.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <sys/wait.h>

namespace verdalis::testing {

// The standard output of `command` (run by the shell), or nothing when it
// could not run or exited with a status other than 0.
inline std::optional<std::string> commandOutput(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe.release());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

} // namespace verdalis::testing
