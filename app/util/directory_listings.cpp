#include "util/directory_listings.h"

#include "util/text_case.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace verdalis {

namespace fs = std::filesystem;

namespace {

struct RememberedListings {
    std::mutex mutex;
    int scopes = 0;
    // Counts the changes, so that a listing taken before a change is not
    // remembered after it.
    uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const DirectoryListing>> listings;
};

RememberedListings& remembered()
{
    static RememberedListings instance;
    return instance;
}

// The key of a remembered listing: the folder as spelled, "" as ".", and
// without trailing slashes. Other spellings of one folder are other keys,
// which a change to the folder drops (mayBeOneFolder).
std::string listingKey(const fs::path& dir)
{
    std::string key = dir.empty() ? std::string(".") : dir.native();
    while (key.size() > 1 && key.back() == '/') {
        key.pop_back();
    }
    return key;
}

// Whether two keys may name one folder: the same last component in any
// letter case, or a key whose last component does not name its folder
// ("." or "..").
bool mayBeOneFolder(std::string_view first, std::string_view second)
{
    const auto folderName = [](std::string_view key) {
        const size_t slash = key.rfind('/');
        return slash == std::string_view::npos ? key : key.substr(slash + 1);
    };
    const auto nameless = [](std::string_view name) { return name.empty() || name == "." || name == ".."; };
    const std::string_view firstName = folderName(first);
    const std::string_view secondName = folderName(second);
    return nameless(firstName) || nameless(secondName) || equalsIgnoringCase(firstName, secondName);
}

std::shared_ptr<const DirectoryListing> listNow(const std::string& key)
{
    auto listing = std::make_shared<DirectoryListing>();
    std::error_code error;
    for (fs::directory_iterator it(key, error), end; !error && it != end; it.increment(error)) {
        listing->push_back(it->path().filename().string());
    }
    std::ranges::sort(*listing);
    return listing;
}

} // namespace

SteadyDirectoryListings::SteadyDirectoryListings()
{
    RememberedListings& memo = remembered();
    const std::lock_guard lock(memo.mutex);
    ++memo.scopes;
}

SteadyDirectoryListings::~SteadyDirectoryListings()
{
    RememberedListings& memo = remembered();
    const std::lock_guard lock(memo.mutex);
    if (--memo.scopes == 0) {
        memo.listings.clear();
        ++memo.generation;
    }
}

std::shared_ptr<const DirectoryListing> directoryListing(const fs::path& dir)
{
    const std::string key = listingKey(dir);
    RememberedListings& memo = remembered();
    uint64_t generation = 0;
    {
        const std::lock_guard lock(memo.mutex);
        if (const auto found = memo.listings.find(key); found != memo.listings.end()) {
            return found->second;
        }
        generation = memo.generation;
    }
    std::shared_ptr<const DirectoryListing> listing = listNow(key);
    const std::lock_guard lock(memo.mutex);
    if (memo.scopes > 0 && memo.generation == generation) {
        memo.listings.emplace(key, listing);
    }
    return listing;
}

std::shared_ptr<const DirectoryListing> steadyDirectoryListing(const fs::path& dir)
{
    {
        RememberedListings& memo = remembered();
        const std::lock_guard lock(memo.mutex);
        if (memo.scopes == 0) {
            return nullptr;
        }
    }
    return directoryListing(dir);
}

bool pathExists(const fs::path& path)
{
    const fs::path name = path.filename();
    if (!name.empty() && name != "." && name != "..") {
        if (const auto listing = steadyDirectoryListing(path.parent_path())) {
            return std::ranges::binary_search(*listing, name.native());
        }
    }
    std::error_code error;
    return fs::exists(path, error);
}

void noteFileChanged(const fs::path& path)
{
    const std::string key = listingKey(path.parent_path());
    const std::string name = path.filename().string();
    RememberedListings& memo = remembered();
    const std::lock_guard lock(memo.mutex);
    if (memo.listings.empty()) {
        return;
    }
    ++memo.generation;
    std::erase_if(memo.listings,
                  [&key](const auto& entry) { return entry.first != key && mayBeOneFolder(entry.first, key); });
    const auto found = memo.listings.find(key);
    if (found == memo.listings.end()) {
        return;
    }
    // The change may have been told under another spelling of the name
    // than the one listed: every entry of the name in any letter case is
    // looked at again, and the name as told.
    const auto isThere = [&path](const std::string& entry) {
        std::error_code error;
        return fs::exists(fs::symlink_status(path.parent_path() / entry, error));
    };
    const DirectoryListing& listed = *found->second;
    std::vector<std::string> gone;
    for (const std::string& entry : listed) {
        if (equalsIgnoringCase(entry, name) && !isThere(entry)) {
            gone.push_back(entry);
        }
    }
    const bool added = !std::ranges::binary_search(listed, name) && isThere(name);
    if (gone.empty() && !added) {
        return;
    }
    // A listing handed out stays as it was: the corrected one is new.
    auto corrected = std::make_shared<DirectoryListing>();
    corrected->reserve(listed.size() + 1);
    std::ranges::set_difference(listed, gone, std::back_inserter(*corrected));
    if (added) {
        corrected->insert(std::ranges::lower_bound(*corrected, name), name);
    }
    found->second = std::move(corrected);
}

void forgetDirectoryListings()
{
    RememberedListings& memo = remembered();
    const std::lock_guard lock(memo.mutex);
    memo.listings.clear();
    ++memo.generation;
}

} // namespace verdalis
