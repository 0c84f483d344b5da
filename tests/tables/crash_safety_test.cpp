// A process killed at any moment while it changes a table leaves the table
// readable with the content of some completed post.
#include "tables/table.h"
#include "tables/table_cache.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace verdalis {
namespace {

using testing::TempDir;

// Moves to the first record and stores the current record count in its Count column, then posts,
// so the table must already hold at least one record; with 5 records the first record's Count
// becomes 5.
void setCounter(Table& table)
{
    const auto count = static_cast<int64_t>(table.recordCount());
    table.first();
    table.edit();
    table.field("Count").setInteger(count);
    table.post();
}

// Appends numbered records and keeps the first record's counter equal to
// the number of records, so every completed post leaves a consistent table.
[[noreturn]] void postForever(const std::filesystem::path& dir, const std::string& name)
{
    Table table;
    table.open(dir, name);
    setCounter(table); // an earlier writer may have died between its two posts
    // Numbering starts at the current count, so each record's N equals its position: a table left
    // with 4 records gets N = 4 next, which is what the consistency check walks. The loop has no
    // exit; the parent ends it with SIGKILL.
    for (int64_t n = static_cast<int64_t>(table.recordCount());; ++n) {
        table.append();
        table.field("N").setInteger(n);
        table.field("Text").setText("record " + std::to_string(n) + std::string(60, '.'));
        table.post();
        setCounter(table);
    }
}

// The records argument goes in as the count seen by the previous check and comes out as this
// one's, so across rounds the table may only grow.
void expectConsistent(const TempDir& dir, const std::string& name, size_t& records)
{
    // Drops whatever this process holds for the table so the open below reads the file as the
    // killed writer left it.
    TableCache::instance().clear();
    Table table;
    ASSERT_NO_THROW(table.open(dir.path(), name));
    const size_t count = table.recordCount();
    ASSERT_GE(count, records);
    ASSERT_GE(count, 1u);
    table.first();
    const int64_t counter = table.field("Count").asInteger();
    // Between the append and the counter's update the counter lags by one.
    EXPECT_TRUE(counter == static_cast<int64_t>(count) || counter == static_cast<int64_t>(count) - 1)
        << counter << " for " << count << " records";
    // Every record must carry its own position in N and the matching Text, so a record torn by the
    // kill fails here rather than passing as a shorter table.
    for (size_t i = 0; i < count; ++i, table.next()) {
        ASSERT_EQ(table.field("N").asInteger(), static_cast<int64_t>(i));
        ASSERT_EQ(table.field("Text").asText(), "record " + std::to_string(i) + std::string(60, '.'));
    }
    records = count;
}

// The parameter is the table's file name; its extension picks the format through
// TableType::ByExtension.
class CrashSafety : public ::testing::TestWithParam<const char*> {};

TEST_P(CrashSafety, KilledWritersLeaveTheOldOrTheNewTable)
{
    TempDir dir;
    const std::string name = GetParam();
    Table::create(dir.path(), name, TableType::ByExtension,
                  {{"N", FieldType::Integer}, {"Text", FieldType::Text, 80}, {"Count", FieldType::Integer}});
    {
        // A first record with Count 1 gives the writer's first() and edit() a record to work on
        // and starts the table consistent.
        Table table;
        table.open(dir.path(), name);
        table.append();
        table.field("N").setInteger(0);
        table.field("Text").setText("record 0" + std::string(60, '.'));
        table.field("Count").setInteger(1);
        table.post();
    }
    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> delayMs(10, 150);
    size_t records = 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // At most 10 kills, and none started after 3 seconds.
    for (int round = 0; round < 10 && std::chrono::steady_clock::now() < deadline; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from postForever; an exception ends it with _exit(3), which
        // skips the exit handlers and is not a signal, so the parent's WIFSIGNALED check reports
        // it.
        if (child == 0) {
            try {
                postForever(dir.path(), name);
            } catch (...) {
                ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A writer that stopped on its own, rather than by the kill, is a failure in itself.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << status;
        expectConsistent(dir, name, records);
    }
    // More than the seeded record means at least one append was completed by some writer.
    EXPECT_GT(records, 1u) << "no post completed before the kills";

    // After the parent's own open and post the directory must hold the table's file alone; any
    // other name there fails.
    Table table;
    table.open(dir.path(), name);
    setCounter(table);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), name) << "left behind by a killed writer";
    }
}

// A list run's result table flushes at most once a second, yet a killed
// writer loses no record it posted: each is in the file, counted by the
// header, before post returns.
TEST(CrashSafety, KilledWritersOfGroupedFlushesKeepEveryPostedRecord)
{
    TempDir dir;
    Table::create(dir.path(), "results.dbf", TableType::Dbase,
                  {{"N", FieldType::Integer}, {"Text", FieldType::Text, 80}});
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delayMs(5, 120);
    size_t records = 0;
    for (int round = 0; round < 8; ++round) {
        // The child writes each N into this pipe only once its post returned, so the parent learns
        // the last record promised to be on disk.
        int posted[2];
        ASSERT_EQ(::pipe(posted), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(posted[0]);
            try {
                Table table;
                // Durability::WithinASecond is the grouped flushing this test is about.
                table.setDurability(Durability::WithinASecond);
                table.open(dir.path(), "results.dbf");
                for (int64_t n = static_cast<int64_t>(table.recordCount());; ++n) {
                    table.append();
                    table.field("N").setInteger(n);
                    table.field("Text").setText("record " + std::to_string(n));
                    table.post();
                    // Told only after the post returned.
                    if (::write(posted[1], &n, sizeof n) != sizeof n) {
                        ::_exit(4);
                    }
                }
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(posted[1]);
        // The parent's write end is closed before this, so once the child is dead the reads below
        // reach end of file instead of blocking.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Stays -1 when the child was killed before reporting any post; the record-count assertion
        // then only asks for at least 0 records.
        int64_t lastPosted = -1;
        for (int64_t n = 0; ::read(posted[0], &n, sizeof n) == sizeof n;) {
            lastPosted = n;
        }
        ::close(posted[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << status;

        TableCache::instance().clear();
        Table table;
        ASSERT_NO_THROW(table.open(dir.path(), "results.dbf"));
        // Every reported post must be in the file: if the child reported N = 7, at least 8 records
        // are there.
        ASSERT_GE(static_cast<int64_t>(table.recordCount()), lastPosted + 1);
        ASSERT_GE(table.recordCount(), records);
        int64_t n = 0;
        // Records are read until eof and each must carry N equal to its position, so no reported
        // record can be missing or out of place.
        for (table.first(); !table.eof(); table.next(), ++n) {
            ASSERT_EQ(table.field("N").asInteger(), n);
            ASSERT_EQ(table.field("Text").asText(), "record " + std::to_string(n));
        }
        records = table.recordCount();
    }
    EXPECT_GT(records, 0u) << "no post completed before the kills";
}

// The names of the two instances follow the extension: ".db" is Paradox, any other is Dbase.
INSTANTIATE_TEST_SUITE_P(BothFormats, CrashSafety, ::testing::Values("journal.dbf", "journal.db"),
                         [](const auto& info) { return std::string(info.param).ends_with(".db") ? "Paradox" : "Dbase"; });

} // namespace
} // namespace verdalis
