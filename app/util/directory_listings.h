// The names in a directory, for lookups that ignore letter case. A lookup
// of a name the folder does not hold as written lists the folder; a list
// run does so a few times a record, mostly in its working folder, where it
// clears and rebuilds the same working tables for every record. While a
// SteadyDirectoryListings lives, each folder is listed once and its listing
// remembered. This process always sees its own changes: code that creates
// or removes a file calls noteFileChanged, and the remembered listing is
// brought up to date. A change by another program may go unseen until the
// scope ends, as with the steady file stamps the same runs use.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace verdalis {

class SteadyDirectoryListings {
public:
    SteadyDirectoryListings();
    ~SteadyDirectoryListings();
    SteadyDirectoryListings(const SteadyDirectoryListings&) = delete;
    SteadyDirectoryListings& operator=(const SteadyDirectoryListings&) = delete;
};

// The names of the entries of `dir` ("" is the current folder), sorted
// byte by byte; empty when the folder cannot be listed.
using DirectoryListing = std::vector<std::string>;
std::shared_ptr<const DirectoryListing> directoryListing(const std::filesystem::path& dir);

// The same while a SteadyDirectoryListings lives; nullptr otherwise, for
// lookups that would rather look at one file than list its folder.
std::shared_ptr<const DirectoryListing> steadyDirectoryListing(const std::filesystem::path& dir);

// Whether the folder of `path` holds an entry of its name as written: from
// the folder's remembered listing while a SteadyDirectoryListings lives
// (where a symbolic link counts whether or not it leads anywhere), otherwise
// by looking at the file (std::filesystem::exists; false when that fails).
bool pathExists(const std::filesystem::path& path);

// Tells that this process has just written, created or removed the file at
// `path`. A listing remembered under the spelling of its folder is
// corrected from one look at the file; listings remembered under other
// spellings that may name the same folder are dropped.
void noteFileChanged(const std::filesystem::path& path);

// Drops every remembered listing.
void forgetDirectoryListings();

} // namespace verdalis
