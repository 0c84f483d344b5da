// `verdalis-cli update`: an update run on a program folder's settings
// without a display. Questions take the answers of the options: yes to
// installing and to creating folders; private files only with a password.
// Progress lines go to `out`, messages to `err`.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace verdalis::cli {

struct UpdateOptions {
    std::filesystem::path programDir;
    // Takes the files from this folder instead of the FTP server.
    std::optional<std::filesystem::path> folder;
    // Takes every file, also those not newer than the installed ones.
    bool force = false;
    // Only says whether there are new files, as the daily check does.
    bool check = false;
    // Takes the private files too.
    std::optional<std::string> password;
};

// The exit status: 0 when the run ran to its end, 1 when it failed.
int runUpdate(const UpdateOptions& options, std::ostream& out, std::ostream& err);

} // namespace verdalis::cli
