// One stat a file for a run of many lookups. The table cache and the table
// locations ask a file's stamp at every lookup, so that a change by another
// program shows at once; a list run looks up the same reference tables some
// twenty times a record. While a SteadyFileStamps lives, a file's stamp is
// taken once and remembered. This process always sees its own changes:
// every write through the table file writers (table_file.h) drops the
// stamps remembered for the file it wrote, and code that creates, changes
// or removes files another way calls forgetFileStamp or forgetFileStamps.
// The folders' listings, which lookups in any letter case use, are
// remembered and kept up to date the same way (util/directory_listings.h).
// A change by another program may go unseen until the scope ends: a run
// reads the files it looks up as they were when it first looked.
#pragma once

#include "tables/table_file.h"
#include "util/directory_listings.h"

#include <filesystem>
#include <optional>

namespace verdalis {

class SteadyFileStamps {
public:
    SteadyFileStamps();
    ~SteadyFileStamps();
    SteadyFileStamps(const SteadyFileStamps&) = delete;
    SteadyFileStamps& operator=(const SteadyFileStamps&) = delete;

private:
    SteadyDirectoryListings listings_;
};

// Drops every remembered stamp and folder listing.
void forgetFileStamps();

// Drops the stamps remembered for the file at `path`: those of every path
// with its file name in any letter case, since lookups may reach one file
// by several spellings of its path (relative, absolute, resolved case). A
// list run writes a few files a record; forgetting only those keeps the
// reference tables' stamps for the whole run. The remembered listing of
// the file's folder is corrected (noteFileChanged).
void forgetFileStamp(const std::filesystem::path& path);

// The stamp of `path` as `take` gives it, remembered while a
// SteadyFileStamps lives. For fileStamp.
std::optional<FileStamp> steadyFileStamp(const std::filesystem::path& path,
                                         std::optional<FileStamp> (*take)(const std::filesystem::path&));

} // namespace verdalis
