// Records served from what the record library holds already are the records it would
// serve when asked: across moves of its window, backwards, and never past the records
// made so far, even where the file has grown ahead of them. Records written once
// through a buffer reach the file in order, zero-filled, and a failed write is told.
#include "record_file.h"
#include "record_file_writer.h"
#include "scratch_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    const strandel::testing::ScratchFile scratch("strandel-held", ".rec");
    const std::string& path = scratch.path();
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

// More records than the writer's buffer holds, in runs of one and of three, and a run
// larger than the whole buffer: the file holds them in order, each zero where it was
// not written.
TEST(RecordFileWriter, WritesRecordsInOrderAcrossBufferFlushes)
{
    const strandel::testing::ScratchFile scratch("strandel-writer", ".rec");
    const std::string& path = scratch.path();
    constexpr int64_t kSingles = 20000;  // 320,000 bytes
    constexpr int64_t kLargeRun = 10000;
    strandel::RecordFileWriter writer;
    ASSERT_TRUE(writer.openEmptied(path, kRecordSize));
    int64_t number = 0;
    for (; number < kSingles; ++number) {
        uint8_t* record = writer.append();
        ASSERT_NE(record, nullptr);
        std::memcpy(record, &number, sizeof number);
    }
    for (const int64_t count : {int64_t{3}, kLargeRun}) {
        uint8_t* run = writer.append(static_cast<size_t>(count));
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(std::all_of(run, run + count * kRecordSize, [](uint8_t b) { return b == 0; }));
        for (int64_t i = 0; i < count; ++i, ++number) {
            std::memcpy(run + i * kRecordSize, &number, sizeof number);
        }
    }
    ASSERT_TRUE(writer.close());

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), static_cast<size_t>(number) * kRecordSize);
    for (int64_t i = 0; i < number; ++i) {
        const uint8_t* record = bytes.data() + i * kRecordSize;
        ASSERT_EQ(numberIn(record), i);
        ASSERT_TRUE(std::all_of(record + 8, record + kRecordSize, [](uint8_t b) { return b == 0; })) << i;
    }
}

// A device that takes no bytes: the first write fails, every record asked for after
// it is refused and closing says the file is incomplete.
TEST(RecordFileWriter, TellsAFailedWrite)
{
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    strandel::RecordFileWriter writer;
    ASSERT_TRUE(writer.openEmptied("/dev/full", kRecordSize));
    int64_t appended = 0;
    while (writer.append() != nullptr) {
        ASSERT_LT(++appended, 1000000) << "no write failed";
    }
    EXPECT_GT(appended, 0);
    EXPECT_EQ(writer.append(), nullptr);
    EXPECT_FALSE(writer.close());
}

} // namespace
