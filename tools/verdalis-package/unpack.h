// Unpacking the payload a package carries: the switches of a
// self-extracting program ("/a /o /s /d <folder>") and the files written
// into the folder.
#pragma once

#include <string>
#include <vector>

namespace verdalis::package {

// Unpacks the payload of the package file into the folder "/d" names (the
// working folder without one). "/o" overwrites files that exist, which are
// kept otherwise; "/s" prints nothing; "/a" (all files) is the only choice
// there is. Answers the exit status.
int unpackFromArguments(const std::string& packagePath, const std::string& bytes,
                        const std::vector<std::string>& arguments);

} // namespace verdalis::package
