// Names that come from outside the program — a server listing, a settings
// file, a folder entry — become file names in a target folder. A name that
// could reach outside that folder is refused before anything is written.
#pragma once

#include <string_view>

namespace verdalis::updates {

// True for a plain file name: not empty, not "." or "..", without "/" or
// "\", without a drive letter or any ":", and without control characters.
bool isPlainFileName(std::string_view name);

} // namespace verdalis::updates
