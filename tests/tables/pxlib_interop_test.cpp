// Paradox tables between the engine and pxlib, an independent library:
// tables pxlib wrote read here with the values it was given, and tables the
// engine writes read by pxlib with the values the engine wrote.
#include "command_run.h"
#include "tables/paradox_format.h"
#include "tables/paradox_index.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "table_rows.h"
#include "temp_dir.h"
#include "util/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace verdalis {
namespace {

using testing::allText;
using testing::TempDir;
using testing::TextRows;

// What pxlib_peer writes (pxlib_peer.c): text in code page 437, a memo in
// the record and one in the memo file.
const TextRows kPxlibRows = {
    {"Ma\u00EFs \u00E9t\u00E9", "100000", "12", "2024-04-24", "short"},
    {"\u00C5ker \u00BD", "0.0001", "-3", "2000-01-01",
     "Soil samples taken in spring; the \u00E9tude of the north field continues. This memo is longer than the "
     "part of it that the record holds, so it lives in the memo file."},
    {"plain", "-2.5", "0", "0001-01-01", ""},
};

// Path of the pxlib_peer program when the build defines VERDALIS_PXLIB_PEER, empty otherwise;
// tests that need pxlib itself skip when it is empty.
std::optional<std::string> pxlibPeer()
{
#ifdef VERDALIS_PXLIB_PEER
    return std::string(VERDALIS_PXLIB_PEER);
#else
    return std::nullopt;
#endif
}

// The committed fixture pxlib wrote, and a fresh one when pxlib is here.
std::vector<std::string> pxlibTables(const TempDir& dir)
{
    const std::filesystem::path fixtures = VERDALIS_TABLE_FIXTURES;
    // The memo file is copied along with the table, since the second row's long memo lives there.
    std::filesystem::copy_file(fixtures / "Cp437Memo.db", dir / "committed.db");
    std::filesystem::copy_file(fixtures / "Cp437Memo.MB", dir / "committed.MB");
    std::vector<std::string> tables = {"committed.db"};
    if (const auto peer = pxlibPeer()) {
        // Leak detection is turned off for the peer, and the paths are single-quoted for the
        // shell.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + *peer + "' write '" + (dir / "fresh.db").string() + "'";
        EXPECT_TRUE(testing::commandOutput(command).has_value()) << command;
        tables.push_back("fresh.db");
    }
    return tables;
}

TEST(PxlibInterop, ReadsTablesWithMemosThatPxlibWroteInCodePage437)
{
    TempDir dir;
    for (const std::string& name : pxlibTables(dir)) {
        TableCache::instance().clear();
        Table table;
        table.open(dir.path(), name);
        EXPECT_EQ(table.fieldDef(4).type, FieldType::Memo) << name;
        EXPECT_EQ(allText(table), kPxlibRows) << name;
        // The search text differs from the stored name only in letter case, the accented letter
        // included, so locate is expected to ignore case.
        EXPECT_TRUE(table.locate("Name", "\u00E5KER \u00BD")) << name;
        // Record numbers start at 1: the match is the second row.
        EXPECT_EQ(table.recordNumber(), 2u);
    }
}

TEST(PxlibInterop, ChangesOfOtherColumnsKeepMemosAndTheMemoFile)
{
    TempDir dir;
    pxlibTables(dir);
    const std::string memoFile = dir.read("committed.MB");
    Table table;
    table.open(dir.path(), "committed.db");
    // Row 2 is the one whose memo lives in the memo file.
    table.moveTo(2);
    table.edit();
    // Setting the memo column is refused with a TableError whose message names the column.
    EXPECT_THAT([&] { table.field("Notes").setText("new"); },
                ::testing::ThrowsMessage<TableError>(::testing::HasSubstr("Notes")));
    table.field("Name").setText("\u00C5ker \u00E9t\u00E9");
    table.post();
    table.append();
    table.field("Name").setText("added");
    table.post();
    // Editing another column and appending a record leave the memo file byte for byte as it was.
    EXPECT_EQ(dir.read("committed.MB"), memoFile);
    // The cache is cleared so the reopened table is read from what was written.
    TableCache::instance().clear();
    Table again;
    again.open(dir.path(), "committed.db");
    TextRows expected = kPxlibRows;
    expected[1][0] = "\u00C5ker \u00E9t\u00E9";
    // The appended record has only its name; every other column reads back empty.
    expected.push_back({"added", "", "", "", ""});
    EXPECT_EQ(allText(again), expected);
}

// pxlib prints numbers with 17 significant digits, so they compare by value.
void expectSameValue(const FieldDef& field, const std::string& pxlib, const std::string& ours, size_t row)
{
    // Fractional columns compare as parsed numbers, since pxlib's 17-digit text for 0.0001 need
    // not match ours as text; an empty cell of ours falls through to the text comparison, so pxlib
    // must print it empty too.
    if (isFractionalType(field.type) && !ours.empty()) {
        EXPECT_EQ(textToNumber(pxlib), textToNumber(ours)) << "row " << row << " column " << field.name;
    } else {
        EXPECT_EQ(pxlib, ours) << "row " << row << " column " << field.name;
    }
}

TEST(PxlibInterop, PxlibReadsTheTablesWeWriteWithTheSameValues)
{
    const auto peer = pxlibPeer();
    if (!peer) {
        GTEST_SKIP() << "pxlib is not installed";
    }
    const std::vector<FieldDef> fields = {
        {"Name", FieldType::Text, 24},   {"Code", FieldType::Short},    {"Count", FieldType::Integer},
        {"Amount", FieldType::Float},    {"Price", FieldType::Money},   {"Done", FieldType::Logical},
        {"Day", FieldType::Date},        {"At", FieldType::Time},       {"Stamp", FieldType::Timestamp},
        {"Id", FieldType::AutoIncrement}};
    // Empty strings leave those values empty, and the rows give no value for Id.
    const TextRows rows = {
        {"R\u00E9sum\u00E9 \u20AC \u0160", "5", "1000", "100000", "19.99", "True", "2024-02-29", "12:30:00",
         "2024-02-29 12:30:00"},
        {"", "-1", "-70000", "0.0001", "", "False", "1999-12-31", "00:00:00", ""},
        {"O'Brien", "", "", "-2.5", "-0.5", "", "", "", "1901-01-01 00:00:01"},
    };
    TempDir dir;
    Table::create(dir.path(), "ours.db", TableType::Paradox, fields);
    Table table;
    table.open(dir.path(), "ours.db");
    testing::appendTextRows(table, rows);
    // Enough records for several blocks, so that pxlib follows the chain.
    for (int i = 0; i < 200; ++i) {
        table.append();
        table.field("Count").setInteger(i);
        table.post();
    }
    const auto output =
        testing::commandOutput("ASAN_OPTIONS=detect_leaks=0 '" + *peer + "' dump '" + (dir / "ours.db").string() + "'");
    ASSERT_TRUE(output.has_value());
    std::vector<std::vector<std::string>> pxlibRows;
    size_t start = 0;
    // Splits the output into lines; text after the last newline is not taken as a row.
    for (size_t end; (end = output->find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> cells;
        const std::string line = output->substr(start, end - start);
        // Splits a line at every tab, keeping empty cells, so a trailing tab gives a trailing
        // empty cell and an empty line gives one empty cell.
        for (size_t from = 0;; ) {
            const size_t tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) {
                break;
            }
            from = tab + 1;
        }
        pxlibRows.push_back(cells);
    }
    // pxlib must list all 203 records: the 3 rows and the 200 appended ones.
    ASSERT_EQ(pxlibRows.size(), table.recordCount());
    for (size_t r = 0; r < pxlibRows.size(); ++r) {
        ASSERT_EQ(pxlibRows[r].size(), fields.size()) << "row " << r;
        for (size_t i = 0; i < fields.size(); ++i) {
            // Each cell is checked against the engine's own text for the same record and column.
            expectSameValue(fields[i], pxlibRows[r][i], table.textAt(r, i), r);
        }
    }
}

// Keyed tables written in key order with their primary index, which pxlib
// reads the records through: one index level, and two when the data blocks
// outnumber what one index block can name.
TEST(PxlibInterop, PxlibReadsKeyedTablesThroughTheIndexWeWrite)
{
    const auto peer = pxlibPeer();
    if (!peer) {
        GTEST_SKIP() << "pxlib is not installed";
    }
    struct KeyedCase {
        const char* name;
        int keySize;
        size_t records;
    };
    // With 200-byte keys a 1 KB block holds 5 records and names 4 blocks.
    const KeyedCase cases[] = {{"one level", 8, 40}, {"two levels", 200, 60}};
    for (const KeyedCase& c : cases) {
        TableData data;
        data.format = TableFormat::Paradox;
        data.fields = {{"Key", FieldType::Text, c.keySize}, {"N", FieldType::Integer, 4}};
        data.paradox.keyFieldCount = 1;
        data.paradox.blockSizeKb = 1;
        data.paradox.tableName = "keyed";
        std::vector<std::string> keys;
        // Counts r down from records - 1 and inserts each key at the front, so keys ends in
        // ascending order while the rows go in descending, and sortByKey has to reverse them.
        for (size_t r = c.records; r-- > 0;) {
            keys.insert(keys.begin(), "k" + std::to_string(1000 + r));
            // Row r pairs key k(1000 + r) with N = r; with 40 records, k1039 with 39 is appended
            // first.
            data.appendRow({keys.front(), static_cast<int64_t>(r)});
        }
        // The rows must be in key order before the data and index files are written from them.
        sortByKey(data);
        TempDir dir;
        dir.write("keyed.db", writeParadox(data));
        // The index goes beside the table as keyed.PX, where the peer looks for it.
        dir.write("keyed.PX", writeParadoxIndex(data));
        const auto output = testing::commandOutput("ASAN_OPTIONS=detect_leaks=0 '" + *peer + "' dump '"
                                                   + (dir / "keyed.db").string() + "'");
        ASSERT_TRUE(output.has_value()) << c.name;
        std::string expected;
        for (size_t r = 0; r < c.records; ++r) {
            // The keys all have the same width, so text order is numeric order: line r is k(1000 +
            // r), a tab and r.
            expected += keys[r] + "\t" + std::to_string(r) + "\n";
        }
        EXPECT_EQ(*output, expected) << c.name;
    }
}

} // namespace
} // namespace verdalis
