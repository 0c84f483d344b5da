// Whether a folder is a program folder that verdalis-cli may run on, asked
// before the program starts there: the start-up would otherwise create a
// user table in whatever folder it was given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace verdalis::cli {

// Why `dir` is not a program folder (it is missing, or lacks the table
// locations file or one of the table folders); nothing when it is one.
std::optional<std::string> notAProgramFolder(const std::filesystem::path& dir);

} // namespace verdalis::cli
