// A file name of its own in the temporary folder for one test; the file is
// removed when the test ends, however it ends.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace strandel::testing {

class ScratchFile {
public:
    // "<temp>/<stem>-<process id><extension>"
    ScratchFile(const std::string& stem, const std::string& extension)
        : path_((std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(getpid()) + extension))
                    .string())
    {
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace strandel::testing
