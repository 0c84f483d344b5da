// A folder of one run of verdalis-cli in the system's temporary folder,
// removed with everything in it when the run ends. The dialogs' working
// tables and the copy of a list live here, so a run writes nothing into
// the program folder and two runs at once do not meet.
#pragma once

#include <filesystem>

namespace verdalis::cli {

class RunFolder {
public:
    // Raises std::filesystem::filesystem_error when no folder can be made.
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace verdalis::cli
