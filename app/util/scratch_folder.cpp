/*
 * Picks a root folder for short-lived files: the user's TMPDIR first, then a memory-backed folder
 * with enough free room, then the system's temporary folder.
 */
#include "util/scratch_folder.h"

#include <cstdlib>
#include <system_error>

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace verdalis {

namespace {

namespace fs = std::filesystem;

bool heldInMemoryWithRoom(const char* folder, uintmax_t room)
{
    struct statfs system {};
    // A missing or empty name, a folder that cannot be queried, one not on tmpfs, or one this
    // process cannot both write into and enter all give false.
    if (folder == nullptr || *folder == '\0' || ::statfs(folder, &system) != 0 || system.f_type != TMPFS_MAGIC
        || ::access(folder, W_OK | X_OK) != 0) {
        return false;
    }
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    return !error && space.available >= room;
}

} // namespace

fs::path scratchFolderRoot(uintmax_t room)
{
    if (const char* chosen = std::getenv("TMPDIR"); chosen != nullptr && *chosen != '\0') {
        return fs::temp_directory_path();
    }
    // getenv may give nullptr, which heldInMemoryWithRoom refuses; with room 0, any writable tmpfs
    // folder qualifies.
    for (const char* folder : {static_cast<const char*>(std::getenv("XDG_RUNTIME_DIR")), "/dev/shm"}) {
        if (heldInMemoryWithRoom(folder, room)) {
            return folder;
        }
    }
    return fs::temp_directory_path();
}

} // namespace verdalis
