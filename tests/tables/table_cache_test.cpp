// The table cache never keeps a table under the stamp of another version of
// its file, also when a writer replaces the file by one of the same size
// while the cache reads it.
#include "tables/table_cache.h"
#include "tables/table_file.h"
#include "tables/table_format.h"
#include "tables/table.h"
#include "tables/held_tables.h"
#include "tables/table_error.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace verdalis {
namespace {

using testing::TempDir;

struct StampKey {
    uintmax_t inode;
    int64_t modified;
    bool operator<(const StampKey& other) const
    {
        return std::tie(inode, modified) < std::tie(other.inode, other.modified);
    }
};

TEST(TableCache, NeverKeepsATableUnderTheStampOfAnotherVersion)
{
    TempDir dir;
    const std::filesystem::path path = dir / "race.dbf";
    Table::create(dir.path(), "race.dbf", TableType::Dbase, {{"VERSION", FieldType::Integer}});
    // Every version of the file has the same size: only its stamp tells
    // them apart.
    const auto writeVersion = [&](int version) {
        Table table;
        table.open(dir.path(), "race.dbf");
        table.edit();
        table.field("VERSION").setInteger(version);
        table.post();
    };
    writeVersion(0);
    std::mutex mutex;
    std::map<StampKey, int> versions;
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int version = 1; version <= 1000; ++version) {
            TableData data = *TableCache::instance().peek(path)->data;
            data.rows[0].cells[0] = int64_t{version};
            // Another program replaces the file (without the engine's flushes).
            std::ofstream(dir / "race.new", std::ios::binary) << encodeTable(data);
            std::filesystem::rename(dir / "race.new", path);
            const FileStamp stamp = *fileStamp(path);
            const std::lock_guard lock(mutex);
            versions[{stamp.inode, stamp.modifiedNanoseconds}] = version;
        }
        done = true;
    });
    size_t checked = 0;
    while (!done) {
        const LoadedTable loaded = TableCache::instance().load(path, TableFormat::Dbase);
        const std::lock_guard lock(mutex);
        const auto it = versions.find({loaded.stamp.inode, loaded.stamp.modifiedNanoseconds});
        if (it == versions.end()) {
            continue;
        }
        ++checked;
        ASSERT_EQ(std::get<int64_t>(loaded.data->rows[0].cells[0]), it->second) << "after " << checked << " loads";
    }
    writer.join();
    EXPECT_GT(checked, 0u);
}

// A held working table changes in memory only and is written once, when
// the hold ends; its file stays findable meanwhile.
TEST(TableFile, ReadsALongFileInRangesAsInOneGo)
{
    TempDir dir;
    // Long enough for three ranges, and not a multiple of three.
    std::string bytes(13 * 1024 * 1024 + 7, '\0');
    uint32_t state = 20261213;
    for (char& byte : bytes) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<char>(state >> 24);
    }
    dir.write("long.dbf", bytes);
    EXPECT_TRUE(readWholeFile(dir / "long.dbf") == bytes);
    for (const unsigned threads : {1U, 2U, 3U, 8U}) {
        SCOPED_TRACE(threads);
        const FileBytes read = readFileBytes(dir / "long.dbf", threads);
        EXPECT_EQ(read.size(), bytes.size());
        EXPECT_TRUE(read.view() == bytes);
    }
    dir.write("empty.dbf", "");
    EXPECT_EQ(readFileBytes(dir / "empty.dbf", 2).size(), 0u);
    try {
        readFileBytes(dir / "missing.dbf", 2);
        ADD_FAILURE() << "no error";
    } catch (const TableError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.dbf: cannot open the table"), std::string::npos) << error.what();
    }
}

TEST(HeldTables, KeepChangesInMemoryUntilTheHoldEnds)
{
    TempDir dir;
    const std::vector<FieldDef> columns{{"Description", FieldType::Text, 20}};
    std::string created;
    {
        HeldTables held({dir / "Working.db"});
        Table::create(dir.path(), "Working.db", TableType::Paradox, columns);
        created = dir.read("Working.db");
        Table table;
        table.open(dir.path(), "Working.db");
        for (const char* description : {"Dairy manure", "Urea"}) {
            table.append();
            table.field("Description").setText(description);
            table.post();
        }
        ASSERT_TRUE(table.locate("Description", "Urea"));
        table.edit();
        table.field("Description").setText("Urea 46%");
        table.post();
        EXPECT_EQ(dir.read("Working.db"), created) << "nothing written while held";
        Table other;
        other.open(dir.path(), "Working.db");
        EXPECT_EQ(other.recordCount(), 2u) << "every table of the process sees the changes";

        // A file deleted and created again (a new record of a run) starts empty.
        std::filesystem::remove(dir / "Working.db");
        Table::create(dir.path(), "Working.db", TableType::Paradox, columns);
        table.open(dir.path(), "Working.db");
        EXPECT_EQ(table.recordCount(), 0u);
        table.append();
        table.field("Description").setText("Compost");
        table.post();
    }
    TableCache::instance().clear();
    Table written;
    written.open(dir.path(), "Working.db");
    ASSERT_EQ(written.recordCount(), 1u);
    EXPECT_EQ(written.field("Description").asText(), "Compost");
}

} // namespace
} // namespace verdalis
