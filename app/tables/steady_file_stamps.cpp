/*
 * Keeps one process-wide memo of file stamps that fills only while at least one SteadyFileStamps
 * scope lives. The end of the outermost scope and every forget call clear entries and advance a
 * generation counter. steadyFileStamp reads that counter before stat-ing outside the lock. It
 * stores the result only if the counter has not moved, so a stamp taken across a forget is never
 * kept.
 */
#include "tables/steady_file_stamps.h"

#include "util/text_case.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace verdalis {

namespace {

struct RememberedStamps {
    std::mutex mutex;
    // Number of live SteadyFileStamps objects; scopes may nest, and the memo survives until the
    // outermost one ends.
    int scopes = 0;
    // Counts the forgetting, so that a stamp taken before a write is not
    // remembered after it.
    uint64_t generation = 0;
    // Keyed by the path as spelled, so several spellings of one file are separate entries; a
    // missing file is remembered as nullopt and is not stat-ed again either.
    std::unordered_map<std::string, std::optional<FileStamp>> stamps;
};

// The last component of a remembered path, without building a path: a run
// forgets a few files a record among all the tables it looked up.
std::string_view fileName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

RememberedStamps& remembered()
{
    static RememberedStamps instance;
    return instance;
}

} // namespace

SteadyFileStamps::SteadyFileStamps()
{
    RememberedStamps& memo = remembered();
    const std::lock_guard lock(memo.mutex);
    ++memo.scopes;
}

SteadyFileStamps::~SteadyFileStamps()
{
    RememberedStamps& memo = remembered();
    const std::lock_guard lock(memo.mutex);
    // Only the last scope clears, and the generation bump keeps a stat in flight from storing into
    // the next scope.
    if (--memo.scopes == 0) {
        memo.stamps.clear();
        ++memo.generation;
    }
}

void forgetFileStamps()
{
    {
        RememberedStamps& memo = remembered();
        const std::lock_guard lock(memo.mutex);
        memo.stamps.clear();
        ++memo.generation;
    }
    forgetDirectoryListings();
}

void forgetFileStamp(const std::filesystem::path& path)
{
    {
        const std::string name = path.filename().string();
        RememberedStamps& memo = remembered();
        const std::lock_guard lock(memo.mutex);
        // Matching is by file name alone, so same-named files in other folders lose their stamps
        // too, which only costs them a fresh stat.
        std::erase_if(memo.stamps,
                      [&name](const auto& entry) { return equalsIgnoringCase(fileName(entry.first), name); });
        ++memo.generation;
    }
    noteFileChanged(path);
}

std::optional<FileStamp> steadyFileStamp(const std::filesystem::path& path,
                                         std::optional<FileStamp> (*take)(const std::filesystem::path&))
{
    RememberedStamps& memo = remembered();
    uint64_t generation = 0;
    {
        const std::lock_guard lock(memo.mutex);
        // With no scope alive nothing is looked up or stored, but the generation is still read so
        // the code below stays uniform.
        if (memo.scopes == 0) {
            generation = memo.generation;
        } else if (const auto found = memo.stamps.find(path.native()); found != memo.stamps.end()) {
            return found->second;
        } else {
            generation = memo.generation;
        }
    }
    // The stat runs without the lock so lookups of other files do not wait on it.
    const std::optional<FileStamp> stamp = take(path);
    const std::lock_guard lock(memo.mutex);
    if (memo.scopes > 0 && memo.generation == generation) {
        memo.stamps.emplace(path.native(), stamp);
    }
    return stamp;
}

} // namespace verdalis
