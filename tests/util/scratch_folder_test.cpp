// The scratch folder of a run: the user's TMPDIR when set, else a folder
// held in memory with the room asked for, else the system's temporary
// folder.
#include "temp_folder.h"
#include "util/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <linux/magic.h>
#include <sys/statfs.h>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or clears it) for the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool heldInMemory(const fs::path& folder)
{
    struct statfs system {};
    return ::statfs(folder.c_str(), &system) == 0 && system.f_type == TMPFS_MAGIC;
}

TEST(ScratchFolderRoot, TakesTheUsersTmpdirThenAFolderInMemoryWithRoomThenTheTemporaryFolder)
{
    const TempFolder chosen;
    {
        const ScopedEnvironment tmpdir("TMPDIR", chosen.path().string());
        EXPECT_EQ(scratchFolderRoot(0), chosen.path()) << "the user's choice, held in memory or not";
    }
    const ScopedEnvironment noTmpdir("TMPDIR", std::nullopt);
    // No folder has this much room: the system's temporary folder.
    EXPECT_EQ(scratchFolderRoot(UINTMAX_MAX), fs::temp_directory_path());
    // A runtime folder that is not held in memory is passed over.
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", heldInMemory(chosen.path()) ? "/nonexistent" : chosen.path().string());
    const fs::path root = scratchFolderRoot(0);
    EXPECT_NE(root, chosen.path());
    EXPECT_TRUE(root == fs::temp_directory_path() || (root == "/dev/shm" && heldInMemory(root))) << root;
    if (heldInMemory("/dev/shm")) {
        EXPECT_EQ(root, "/dev/shm");
    }
}

} // namespace
} // namespace verdalis::testing
