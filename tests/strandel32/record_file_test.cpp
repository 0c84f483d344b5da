// Records served from what the record library holds already are the records it would
// serve when asked: across moves of its window, backwards, and never past the records
// made so far, even where the file has grown ahead of them.
#include "record_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr uint32_t kRecordSize = 16;

int64_t numberIn(const uint8_t* record)
{
    int64_t number;
    std::memcpy(&number, record, sizeof number);
    return number;
}

TEST(RecordFile, HeldRecordsAreTheRecordsTheLibraryServes)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("strandel-held-" + std::to_string(getpid()) + ".rec")).string();
    struct Removal {
        const std::string& path;
        ~Removal() { std::filesystem::remove(path); }
    } removal{path};
    // More records than one window of the library holds, so that reading forward moves it.
    constexpr int64_t kCount = 300000;
    strandel::RecordFile file;
    ASSERT_TRUE(file.openEmptied(path, 1, kRecordSize));
    for (int64_t number = 1; number <= kCount; ++number) {
        uint8_t* created = file.create(number);
        ASSERT_NE(created, nullptr);
        std::memcpy(created, &number, sizeof number);
    }
    // The file grew ahead of the records made: those past the last one are not served.
    EXPECT_EQ(file.getHeld(kCount + 1), nullptr);
    EXPECT_EQ(file.getHeld(kCount, 2), nullptr);
    file.close();

    ASSERT_TRUE(file.open(path, 1, kRecordSize, strandel::kExistingFileMode));
    for (int64_t number = 1; number <= kCount; ++number) {
        const uint8_t* record = file.getHeld(number);
        ASSERT_NE(record, nullptr) << number;
        ASSERT_EQ(numberIn(record), number);
    }
    // A run that reaches past the window, and records before the last one asked for.
    const uint8_t* run = file.getHeld(1000, 2);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(numberIn(run + kRecordSize), 1001);
    EXPECT_EQ(numberIn(file.getHeld(5)), 5);
    EXPECT_EQ(numberIn(file.getHeld(kCount - 1, 2)), kCount - 1);
    EXPECT_EQ(file.getHeld(kCount + 1), nullptr);
}

} // namespace
