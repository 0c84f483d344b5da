// Where a run keeps files that live only as long as it does, are written
// and read back within moments, and never need to reach a disk.
#pragma once

#include <cstdint>
#include <filesystem>

namespace verdalis {

// The system's temporary folder when TMPDIR names one (the user's choice);
// else a folder held in memory (XDG_RUNTIME_DIR, then /dev/shm) that this
// process can write and that has `room` bytes free; else the system's
// temporary folder.
std::filesystem::path scratchFolderRoot(uintmax_t room);

} // namespace verdalis
