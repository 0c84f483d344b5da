#include "util/case_insensitive_path.h"

#include "util/directory_listings.h"
#include "util/text_case.h"

#include <algorithm>
#include <system_error>

namespace verdalis {

namespace fs = std::filesystem;

namespace {

// dir / name when the listing holds name as written; otherwise the entry
// equal to name without regard to case, the first in name order when
// several are, so that the answer does not depend on the order the
// directory lists them; otherwise dir / name.
fs::path pickFrom(const DirectoryListing& listing, const fs::path& dir, std::string_view name)
{
    if (std::ranges::binary_search(listing, name)) {
        return dir / fs::path(name);
    }
    const auto match =
        std::ranges::find_if(listing, [name](const std::string& entry) { return equalsIgnoringCase(entry, name); });
    return match != listing.end() ? dir / *match : dir / fs::path(name);
}

} // namespace

fs::path resolveCaseInsensitive(const fs::path& dir, std::string_view name)
{
    if (name.empty()) {
        return dir / fs::path(name);
    }
    if (const auto listing = steadyDirectoryListing(dir)) {
        return pickFrom(*listing, dir, name);
    }
    // Most names are found as written: one look at the file instead of a
    // listing of its folder.
    const fs::path exact = dir / fs::path(name);
    std::error_code error;
    if (fs::exists(exact, error)) {
        return exact;
    }
    return pickFrom(*directoryListing(dir), dir, name);
}

fs::path resolvePathCaseInsensitive(const fs::path& path)
{
    if (pathExists(path)) {
        return path;
    }
    fs::path resolved = path.root_path();
    for (const fs::path& component : path.relative_path()) {
        const std::string name = component.string();
        resolved = (name == "." || name == "..") ? resolved / component : resolveCaseInsensitive(resolved, name);
    }
    return resolved;
}

} // namespace verdalis
