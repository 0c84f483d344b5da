/*
 * Tests of the Paradox table format, built on byte images laid out by handMade. One fixture record
 * set covers every field type, and the reader, the writer and the Table layer are each checked
 * against it byte for byte. Further cases cover auto-increment numbering, keyed tables kept in key
 * order with a rebuilt primary index, and sort orders and versions the writer refuses. Corrupt
 * headers and blocks must fail with a TableError that names both the file and the problem.
 */
#include "tables/paradox_format.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "tables/cell_value.h"
#include "paradox_layout.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace verdalis {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;
using namespace testing::paradox_layout;

// Every field type the engine knows, with two records whose encodings were
// worked out from the layout: big-endian, sign bit flipped for whole
// numbers, dates as days since 1 January 1, doubles with the sign bit set
// when positive and inverted when negative, all zeros for an empty value.
const std::vector<PxField> kAllTypes = {
    {0x01, 6, "Name"},  {0x03, 2, "Code"}, {0x04, 4, "Count"}, {0x06, 8, "Amount"}, {0x05, 8, "Price"},
    {0x09, 1, "Done"},  {0x02, 4, "Day"},  {0x14, 4, "At"},    {0x15, 8, "Stamp"},  {0x16, 4, "Id"},
};

// Worked values: Code 5 is 0x0005 with its top bit flipped, 8005, and -1 (0xFFFF) becomes 7fff.
// Count -70000 is 0xFFFEEE90 in two's complement, stored as 7ffeee90. Amount 1.5 is the double
// 3ff8... with its sign bit set, and -2 (c000...) inverted gives 3fff.... Done is 81 for true and
// 80 for false.
const std::vector<std::string> kAllTypesRecords = {
    std::string("Ma\xEFs\0\0", 6) + hex("8005") + hex("800003e8") + hex("bff8000000000000")
        + hex("c033fd70a3d70a3d") + hex("81") + hex("800b4681") + hex("82aea540") + hex("c2cd08861580a000")
        + hex("80000001"),
    std::string("\0\0\0\0\0\0", 6) + hex("7fff") + hex("7ffeee90") + hex("3fffffffffffffff")
        + hex("0000000000000000") + hex("80") + hex("800b2407") + hex("80000000") + hex("0000000000000000")
        + hex("80000002"),
};

// The text the reader must give for those records, column by column. For Day, 1999-12-31 is day
// 730119 counting 1 January 1 as day 1, which is 0xB2407, stored as 800b2407. At 12:30:00 is
// 45,000,000 ms, 0x2AEA540, stored as 82aea540. The all-zero Name, Price and Stamp cells read as
// empty text.
const std::vector<std::vector<std::string>> kAllTypesText = {
    {"Ma\u00EFs", "5", "1000", "1.5", "19.99", "True", "2024-02-29", "12:30:00", "2024-02-29 12:30:00", "1"},
    {"", "-1", "-70000", "-2", "", "False", "1999-12-31", "00:00:00", "", "2"},
};

// Renders each cell through cellText in field order, giving rows that compare directly with
// kAllTypesText. It indexes row.cells by field position, so every row must hold one cell per
// field.
std::vector<std::vector<std::string>> textOf(const TableData& data)
{
    std::vector<std::vector<std::string>> rows;
    for (const Row& row : data.rows) {
        std::vector<std::string> cells;
        for (size_t i = 0; i < data.fields.size(); ++i) {
            cells.push_back(cellText(data.fields[i], row.cells[i]));
        }
        rows.push_back(cells);
    }
    return rows;
}

// Runs the same round trip once for each version value given to PxFile.
class ParadoxVersions : public ::testing::TestWithParam<uint8_t> {};

TEST_P(ParadoxVersions, ReadsAndWritesTheHandMadeLayoutByteForByte)
{
    PxFile file;
    file.version = GetParam();
    file.autoIncrement = 2;
    file.fields = kAllTypes;
    file.blocks = {{0, 0, kAllTypesRecords}};
    const std::string bytes = handMade(file);

    // The table name comes from the file name passed here, without its extension, as the check on
    // paradox.tableName shows.
    const TableData data = readParadox(bytes, "fixture.db");
    ASSERT_EQ(data.fields.size(), kAllTypes.size());
    EXPECT_EQ(data.fields[0].name, "Name");
    EXPECT_EQ(data.fields[0].size, 6);
    // Type code 0x16 is the one that must read as AutoIncrement.
    EXPECT_EQ(data.fields[9].type, FieldType::AutoIncrement);
    EXPECT_EQ(data.paradox.tableName, "fixture");
    EXPECT_EQ(textOf(data), kAllTypesText);
    // Writing the data just read must give back the input exactly, once withoutUpdateTime has set
    // the update time aside.
    EXPECT_EQ(withoutUpdateTime(writeParadox(data)), bytes);
}

INSTANTIATE_TEST_SUITE_P(Paradox457, ParadoxVersions,
                         ::testing::Values(kParadox4Version, kParadox5Version, kParadox7Version));

// Builds the same two rows through Table instead of by hand and expects the very bytes of the
// fixture image.
TEST(ParadoxFormat, TableWritesWhatTheReaderReadsBack)
{
    TempDir dir;
    const std::vector<FieldDef> fields = {
        {"Name", FieldType::Text, 6},   {"Code", FieldType::Short},    {"Count", FieldType::Integer},
        {"Amount", FieldType::Float},   {"Price", FieldType::Money},   {"Done", FieldType::Logical},
        {"Day", FieldType::Date},       {"At", FieldType::Time},       {"Stamp", FieldType::Timestamp},
        {"Id", FieldType::AutoIncrement}};
    Table::create(dir.path(), "fixture.db", TableType::Paradox, fields);
    Table table;
    table.open(dir.path(), "fixture.db");
    for (const auto& row : kAllTypesText) {
        table.append();
        for (size_t i = 0; i + 1 < row.size(); ++i) { // Id: assigned by the table
            table.field(i).setText(row[i]);
        }
        table.post();
    }
    // The expected image uses version 7 and 4 KB blocks. Its header auto-increment value is 2, the
    // highest Id the two appends were given.
    PxFile file;
    file.version = kParadox7Version;
    file.blockKb = 4;
    file.autoIncrement = 2;
    file.fields = kAllTypes;
    file.blocks = {{0, 0, kAllTypesRecords}};
    EXPECT_EQ(withoutUpdateTime(dir.read("fixture.db")), handMade(file));
}

TEST(ParadoxFormat, NumbersNewRecordsAboveEveryAutoIncrementInUse)
{
    PxFile file;
    file.autoIncrement = 2; // behind the numbers the records hold
    file.fields = {{0x01, 3, "Name"}, {0x16, 4, "Id"}};
    file.blocks = {{0, 0, {"abc" + hex("80000005"), "def" + hex("80000009")}}};
    TempDir dir;
    dir.write("auto.db", handMade(file));
    Table table;
    table.open(dir.path(), "auto.db");
    table.append();
    table.field("Name").setText("ghi");
    table.post();
    // The new record is numbered one past the largest Id the records hold, 9, not past the
    // header's 2.
    EXPECT_EQ(table.field("Id").asInteger(), 10);
    table.append();
    // An Id set by hand is kept as given, even though 3 lies below numbers already in use.
    table.field("Id").setInteger(3);
    table.post();
    EXPECT_EQ(table.field("Id").asInteger(), 3);
    // The stored counter stays at 10, the highest Id assigned, rather than following the hand-set
    // 3.
    EXPECT_EQ(readParadox(dir.read("auto.db"), "auto.db").paradox.autoIncrement, 10);
}

TEST(ParadoxFormat, KeepsKeyedTablesInKeyOrderAndRebuildsTheirIndex)
{
    PxFile file;
    file.fileType = 0;
    file.keyFields = 1;
    file.fields = {{0x01, 3, "Key"}, {0x04, 4, "N"}};
    // Physical order A, C, B; the chain 1 -> 3 -> 2 gives A, B, C.
    file.blocks = {{3, 0, {"AAA" + hex("80000001"), "ABB" + hex("80000002")}},
                   {0, 3, {"CCC" + hex("80000003")}},
                   {2, 1, {"BBB" + hex("80000004")}}};
    TempDir dir;
    dir.write("Keyed.db", handMade(file));
    dir.write("Keyed.PX", "a stale index");
    Table table;
    // The name differs in case from Keyed.db, yet the open must still find the file. Keyed.PX
    // holds junk, which the checks below find replaced by a real primary index.
    table.open(dir.path(), "keyed.DB");
    const auto keys = [&] {
        std::vector<std::string> result;
        for (table.first(); !table.eof(); table.next()) {
            result.push_back(table.field("Key").asText());
        }
        return result;
    };
    EXPECT_EQ(keys(), (std::vector<std::string>{"AAA", "ABB", "BBB", "CCC"}));
    // The search ignores case: 'bbb' finds BBB.
    ASSERT_TRUE(table.locate("Key", "bbb"));
    table.edit();
    table.field("Key").setText("ACC");
    table.post();
    // ACC sorts after AAA and ABB, so the edited record is now third.
    EXPECT_EQ(table.recordNumber(), 3u); // the record moved with its key
    table.append();
    table.field("Key").setText("AAC");
    table.post();
    EXPECT_EQ(table.field("Key").asText(), "AAC");
    // AAC sorts between AAA and ABB, so it lands in second place.
    EXPECT_EQ(table.recordNumber(), 2u);
    table.append();
    table.field("Key").setText("CCC");
    // CCC already exists, so the post fails and leaves the record in insert state until cancel
    // discards it.
    EXPECT_THAT([&] { table.post(); }, ::testing::ThrowsMessage<TableError>(HasSubstr("key violation")));
    EXPECT_EQ(table.state(), Table::State::Insert);
    table.cancel();
    EXPECT_EQ(keys(), (std::vector<std::string>{"AAA", "AAC", "ABB", "ACC", "CCC"}));

    // The file holds the records in key order, and the index names the block.
    const std::string bytes = dir.read("Keyed.db");
    EXPECT_EQ(bytes[4], 0);                        // keyed
    EXPECT_EQ(bytes.substr(0x800 + 6, 3), "AAA");  // the first record of block 1
    const std::string index = dir.read("Keyed.PX");
    ASSERT_GT(index.size(), 0x800u + 6 + 9);
    EXPECT_EQ(index[4], 1);                                               // a primary index
    EXPECT_EQ(index.substr(0x800 + 6, 9), "AAA" + hex("8001" "8005" "8000")); // block 1, 5 records
    // After the cache is cleared, a fresh Table must still count all five records from what was
    // written to disk.
    TableCache::instance().clear();
    Table again;
    again.open(dir.path(), "Keyed.db");
    EXPECT_EQ(again.recordCount(), 5u);
}

TEST(ParadoxFormat, RefusesToWriteKeyedTablesOfAnotherSortOrder)
{
    PxFile file;
    file.fileType = 0;
    file.keyFields = 1;
    file.fields = {{0x01, 3, "Key"}};
    file.blocks = {{0, 0, {"AAA"}}};
    std::string bytes = handMade(file);
    // Renames the sort order stored in the image from ascii to intl. Opening and reading still
    // work; only edit is refused.
    const size_t name = bytes.find("ascii");
    bytes.replace(name, 5, std::string("intl\0", 5));
    TempDir dir;
    dir.write("intl.db", bytes);
    Table table;
    table.open(dir.path(), "intl.db");
    EXPECT_THAT([&] { table.edit(); }, ::testing::ThrowsMessage<TableError>(HasSubstr("sort order 'intl'")));
}

TEST(ParadoxFormat, ReadsVersion3TablesButDoesNotWriteThem)
{
    PxFile file;
    file.version = 0x03;
    file.fields = {{0x01, 4, "Name"}, {0x04, 4, "N"}};
    file.blocks = {{0, 0, {std::string("ab\0\0", 4) + hex("80000007")}}};
    TempDir dir;
    dir.write("old.db", handMade(file));
    Table table;
    table.open(dir.path(), "old.db");
    EXPECT_EQ(table.field("Name").asText(), "ab");
    EXPECT_EQ(table.field("N").asInteger(), 7);
    // A version 3 file can be read, but appending is refused with a message naming version 4.
    EXPECT_THAT([&] { table.append(); }, ::testing::ThrowsMessage<TableError>(HasSubstr("version 4")));
}

// One corruption: a label for failure output, a change to the layout or to the bytes, and text the
// error must contain.
struct CorruptCase {
    const char* name;
    std::function<void(PxFile&, std::string&)> damage;
    const char* message;
};

TEST(ParadoxFormat, ReportsCorruptFilesNamingFileAndProblem)
{
    // Damage made in the layout, after which the whole image is rebuilt from it.
    const auto layoutOnly = [](std::function<void(PxFile&)> change) {
        return [change](PxFile& f, std::string& bytes) {
            change(f);
            bytes = handMade(f);
        };
    };
    // Damage patched straight into the finished image.
    const auto bytesOnly = [](std::function<void(std::string&)> change) {
        return [change](PxFile&, std::string& bytes) { change(bytes); };
    };
    const CorruptCase cases[] = {
        {"short file", bytesOnly([](std::string& b) { b.resize(40); }), "too short"},
        {"index file", bytesOnly([](std::string& b) { b[4] = 1; }), "file type"},
        {"unknown version", bytesOnly([](std::string& b) { b[0x39] = 0x20; }), "version"},
        {"block size", bytesOnly([](std::string& b) { b[5] = 5; }), "block size"},
        {"header size", bytesOnly([](std::string& b) { put16(b, 2, 0xF000); }), "header size"},
        {"record size", bytesOnly([](std::string& b) { put16(b, 0, 4); }), "record size"},
        {"record size past block", bytesOnly([](std::string& b) { put16(b, 0, 2000); }), "record size"},
        {"encrypted", bytesOnly([](std::string& b) { b[0x5C] = 1; }), "password"},
        {"field count", bytesOnly([](std::string& b) { put16(b, 0x21, 0); }), "field count"},
        {"key count", bytesOnly([](std::string& b) { put16(b, 0x23, 9); }), "key field count"},
        {"field type", bytesOnly([](std::string& b) { b[0x78] = 0x07; }), "type code"},
        {"memo cell size", bytesOnly([](std::string& b) { b[0x78] = 0x0C; b[0x79] = 10; }), "impossible size"},
        {"field size", bytesOnly([](std::string& b) { b[0x7B] = 3; }), "size"},
        {"truncated blocks", bytesOnly([](std::string& b) { b.resize(b.size() - 100); }), "truncated"},
        {"record count", bytesOnly([](std::string& b) { b[6] = 9; }), "records"},
        {"chain loop", layoutOnly([](PxFile& f) { f.blocks[1].next = 1; }), "loops"},
        {"chain past end", layoutOnly([](PxFile& f) { f.blocks[1].next = 7; }), "block 7"},
        {"data size", bytesOnly([](std::string& b) { put16(b, 0x800 + 4, 3); }), "data size"},
        {"names past header",
         bytesOnly([](std::string& b) { std::fill(b.begin() + 0x100, b.begin() + 0x800, 'x'); }), "field names"},
        {"logical byte", bytesOnly([](std::string& b) { b[0x800 + 6 + 14] = 0x33; }), "logical"},
    };
    // Two blocks chained 1 -> 2 hold three 15-byte records (10 + 4 + 1). The Ok byte of the first
    // record sits at 0x800 + 6 + 14, which the logical case overwrites with 0x33, neither 0x80 nor
    // 0x81.
    PxFile base;
    base.fields = {{0x01, 10, "Name"}, {0x04, 4, "N"}, {0x09, 1, "Ok"}};
    const std::string record = std::string("abc\0\0\0\0\0\0\0", 10) + hex("80000001") + hex("81");
    base.blocks = {{2, 0, {record}}, {0, 1, {record, record}}};
    TempDir dir;
    // Each case starts from the sound base. The shared cache is cleared before each open because
    // every case reuses the name bad.db.
    for (const CorruptCase& c : cases) {
        PxFile file = base;
        std::string bytes = handMade(file);
        c.damage(file, bytes);
        dir.write("bad.db", bytes);
        TableCache::instance().clear();
        Table table;
        EXPECT_THAT([&] { table.open(dir.path(), "bad.db"); },
                    ::testing::ThrowsMessage<TableError>(::testing::AllOf(HasSubstr("bad.db"), HasSubstr(c.message))))
            << c.name;
    }
}

} // namespace
} // namespace verdalis
