// The headers of the Paradox tables the engine writes pass a check as strict
// as the strictest readers: every field the native engine fills in is there
// and agrees with the rest of the file.
#include "paradox_layout.h"
#include "tables/table.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

namespace verdalis {
namespace {

using testing::TempDir;

// Reads a little-endian 16-bit word at `at`; at() throws std::out_of_range when the word runs past
// the end of the bytes.
uint16_t u16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b.at(at)) | static_cast<uint8_t>(b.at(at + 1)) << 8);
}

// Builds the value from two words, the low one first: bytes 01 02 03 04 give 0x04030201.
uint32_t u32(const std::string& b, size_t at)
{
    return u16(b, at) | static_cast<uint32_t>(u16(b, at + 2)) << 16;
}

// What a strict reader finds wrong with a table file of version 4 or later;
// empty when nothing. `sortOrderName` is the name the table's sort order
// byte stands for.
std::vector<std::string> strictHeaderProblems(const std::string& b)
{
    std::vector<std::string> problems;
    const auto expect = [&](bool ok, const std::string& what) {
        if (!ok) {
            problems.push_back(what);
        }
    };
    const size_t recordSize = u16(b, 0x00);
    const size_t headerSize = u16(b, 0x02);
    const size_t blockSize = size_t{static_cast<uint8_t>(b[0x05])} * 1024;
    const uint32_t records = u32(b, 0x06);
    const uint16_t fileBlocks = u16(b, 0x0C);
    const uint16_t fieldCount = u16(b, 0x21);
    const uint8_t version = static_cast<uint8_t>(b[0x39]);
    // The header is a whole number of 0x800-byte units and the blocks fill the rest: a 0x800
    // header with 3 blocks of 1 KB makes a 5120-byte file.
    expect(headerSize % 0x800 == 0 && headerSize + size_t{fileBlocks} * blockSize == b.size(), "file size");
    expect(static_cast<uint8_t>(b[0x04]) == 2 || static_cast<uint8_t>(b[0x04]) == 0, "file type");
    expect(u16(b, 0x0A) == fileBlocks && u16(b, 0x10) == fileBlocks && u16(b, 0x3A) == fileBlocks, "block counts");
    // Block numbers start at 1, and a table with no records names no first block.
    expect(u16(b, 0x0E) == (records == 0 ? 0 : 1), "first block");
    expect(u32(b, 0x25) == 0xFF00FF00 && u32(b, 0x5C) == 0, "encryption fields");
    expect(static_cast<uint8_t>(b[0x2D]) >= 1 && static_cast<uint8_t>(b[0x2E]) >= 1, "change counters");
    expect(u16(b, 0x3E) == 0x1F0F, "constant at 0x3E");
    // Both words carry the version byte over 0x0100, so version 0x0C expects 0x010C.
    expect(u16(b, 0x58) == 0x0100 + version && u16(b, 0x5A) == 0x0100 + version, "version words");
    const auto now = static_cast<uint32_t>(std::time(nullptr));
    // The stamp must lie within the hour before this check, which only holds for a file written
    // during the test run.
    expect(u32(b, 0x60) <= now && u32(b, 0x60) + 3600 >= now, "update time");
    expect(u16(b, 0x64) == fieldCount + 1 && u16(b, 0x68) == fieldCount, "field counts");
    expect(u16(b, 0x6A) != 0, "code page");
    // The variable part: types and sizes, pointers, table name, field names,
    // field numbers, sort order name.
    size_t at = 0x78;
    size_t fieldsSize = 0;
    for (size_t i = 0; i < fieldCount; ++i, at += 2) {
        // Each field takes two bytes, type then size; type 0x17 counts 17 bytes whatever its size
        // byte holds.
        fieldsSize += static_cast<uint8_t>(b[at]) == 0x17 ? 17 : static_cast<uint8_t>(b[at + 1]);
    }
    expect(fieldsSize == recordSize, "record size");
    // Skips four bytes per field plus four more, then the table name area, which is 261 bytes from
    // version 0x0C on and 79 before; with 2 fields the first part is 12 bytes.
    at += 4 * (fieldCount + 1) + (version >= 0x0C ? 261 : 79);
    for (size_t i = 0; i < fieldCount; ++i) {
        // Each field name ends in a zero byte, so stepping past every terminator leaves `at` on
        // the field numbers.
        at = b.find('\0', at) + 1;
    }
    // Stored offsets count from 0x58, not from the start of the file.
    expect(u16(b, 0x66) == at - 0x58, "field number offset at 0x66");
    for (uint16_t i = 1; i <= fieldCount; ++i, at += 2) {
        expect(u16(b, at) == i, "field number " + std::to_string(i));
    }
    expect(u16(b, 0x6E) == at - 0x58, "sort order name offset at 0x6E");
    const std::string sortOrderName = b.substr(at, b.find('\0', at) - at);
    expect(sortOrderName == "ascii", "sort order name '" + sortOrderName + "'");
    // The real header size ends just after the sort order name's zero byte: with "ascii" it is
    // `at` + 6.
    expect(u16(b, 0x51) == at + sortOrderName.size() + 1, "real header size at 0x51");
    // The block chain holds every record once.
    size_t seen = 0;
    // Follows the next pointers from block 1; counting steps ends a chain that loops back after at
    // most fileBlocks + 1 blocks.
    for (uint16_t block = records == 0 ? 0 : 1, previous = 0, steps = 0; block != 0 && steps <= fileBlocks; ++steps) {
        // Blocks are numbered from 1 after the header: with a 0x800 header and 1 KB blocks, block
        // 3 starts at 0x1000.
        const size_t start = headerSize + (block - 1) * blockSize;
        expect(u16(b, start + 2) == previous, "previous block of block " + std::to_string(block));
        // Offset 4 holds the offset of the block's last record, so 60 there with 30-byte records
        // means 60 / 30 + 1 = 3 records.
        seen += static_cast<int16_t>(u16(b, start + 4)) / recordSize + 1;
        previous = block;
        block = u16(b, start);
    }
    expect(seen == records, "records in the block chain");
    return problems;
}

// One case: a label for failure messages, the columns to create and how many records to append.
struct WrittenTable {
    const char* name;
    std::vector<FieldDef> fields;
    size_t records;
};

TEST(ParadoxHeader, TablesWeWritePassAStrictHeaderCheck)
{
    const WrittenTable tables[] = {
        {"empty", {{"Name", FieldType::Text, 10}}, 0},
        {"one record", {{"Name", FieldType::Text, 10}, {"N", FieldType::Integer}}, 1},
        {"many blocks",
         {{"Key", FieldType::Text, 255}, {"Amount", FieldType::Float}, {"Day", FieldType::Date},
          {"Flag", FieldType::Logical}, {"Id", FieldType::AutoIncrement}},
         60},
    };
    TempDir dir;
    for (const WrittenTable& written : tables) {
        Table::create(dir.path(), "strict.db", TableType::Paradox, written.fields);
        Table table;
        table.open(dir.path(), "strict.db");
        for (size_t r = 0; r < written.records; ++r) {
            table.append();
            // Only the first column gets a value; the others stay empty.
            table.field(0).setText("r" + std::to_string(r));
            table.post();
        }
        EXPECT_THAT(strictHeaderProblems(dir.read("strict.db")), ::testing::IsEmpty()) << written.name;
    }
}

// Zeroing any one of the three stored offsets must yield exactly one problem, because the check
// finds the field numbers and sort order name by walking the variable part, not through these
// offsets.
TEST(ParadoxHeader, TheStrictCheckFindsTheFieldsLenientReadersIgnore)
{
    TempDir dir;
    Table::create(dir.path(), "strict.db", TableType::Paradox, {{"Name", FieldType::Text, 10}});
    const std::string good = dir.read("strict.db");
    ASSERT_THAT(strictHeaderProblems(good), ::testing::IsEmpty());
    for (const size_t offset : {size_t{0x51}, size_t{0x66}, size_t{0x6E}}) {
        std::string bad = good;
        testing::paradox_layout::put16(bad, offset, 0);
        EXPECT_THAT(strictHeaderProblems(bad), ::testing::SizeIs(1)) << std::hex << offset;
    }
}

} // namespace
} // namespace verdalis
