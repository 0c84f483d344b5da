/*
 * Makes a uniquely named folder under the system temporary folder for one run, and deletes it with
 * all its contents when the object is destroyed.
 */
#include "cli/run_folder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace verdalis::cli {

namespace fs = std::filesystem;

RunFolder::RunFolder()
{
    std::string pattern = (fs::temp_directory_path() / "verdalis-cli-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX of the pattern in place, so the string then holds the
    // real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw fs::filesystem_error("cannot make a folder for the run", fs::path(pattern),
                                   std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
}

RunFolder::~RunFolder()
{
    // Removal errors are ignored rather than raised from the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace verdalis::cli
