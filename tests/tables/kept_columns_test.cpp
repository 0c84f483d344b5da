// Columns the engine reads but keeps as other programs stored them: memos,
// BLObs, graphics, OLE objects, bytes and BCD numbers of Paradox; memos of
// dBASE III, dBASE IV and FoxPro; the binary kinds of Visual FoxPro and
// dBASE 7. Every file here is laid out byte by byte.
#include "dbase_layout.h"
#include "paradox_layout.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "table_rows.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace verdalis {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing::allText;
using testing::TempDir;
using testing::TextRows;
using namespace testing::paradox_layout;

std::string le32(uint32_t value)
{
    std::string bytes(4, '\0');
    put32(bytes, 0, value);
    return bytes;
}

std::string be32(uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The last 10 bytes of a memo-kind cell: the value's place in the .MB file
// (offset with the slot in its low byte), its length, a modification number.
std::string blobPointer(uint32_t place, uint32_t length)
{
    return le32(place) + le32(length) + std::string("\x01\x00", 2);
}

const std::vector<PxField> kParadoxKeptFields = {
    {0x01, 4, "Name"},     {0x0D, 12, "Blob"},     {0x10, 11, "Picture"}, {0x18, 4, "Raw"},
    {0x17, 2, "Price"},    {0x0E, 11, "Formatted"}, {0x0F, 11, "Ole"},    {0x0C, 11, "Notes"},
};

// A BCD number: a sign and scale byte, then 32 packed digits, all of them
// inverted for a negative number.
std::string bcd(bool negative, const std::string& digits32)
{
    std::string cell(1, static_cast<char>((negative ? 0x40 : 0xC0) | 2));
    for (size_t i = 0; i < 32; i += 2) {
        auto nibble = [&](size_t k) { return static_cast<uint8_t>((digits32[k] - '0') ^ (negative ? 0x0F : 0)); };
        cell += static_cast<char>(nibble(i) << 4 | nibble(i + 1));
    }
    return cell;
}

std::string paradoxKeptTable(const std::string& name)
{
    PxFile file;
    file.fields = kParadoxKeptFields;
    const std::string first = name + "hi" + blobPointer(0, 2)       // a BLOb in the record
                              + std::string(1, '\0') + blobPointer(0x10FF, 13) // a graphic alone in block 0x1000
                              + "\x01\x02\x03\x04"                 // bytes
                              + bcd(false, std::string(28, '0') + "1250") + std::string(11, '\0')
                              + std::string(1, '\0') + blobPointer(0x2000, 20) // an OLE object in slot 0 of block 0x2000
                              + "L" + blobPointer(0x30FF, 17);      // a memo alone in block 0x3000
    const std::string second = std::string(4 + 12 + 11 + 4, '\0') + bcd(true, std::string(30, '0') + "05")
                               + std::string(11 + 11 + 11, '\0');
    file.blocks = {{0, 0, {first, second}}};
    return handMade(file);
}

std::string paradoxMemoFile()
{
    std::string mb(0x4000, '\0');
    mb.replace(0x1000, 9, std::string("\x02\x01\x00", 3) + le32(13) + std::string("\x01\x00", 2));
    mb.replace(0x1000 + 9, 13, "graphhello"); // 8 bytes of graphic header, then the picture
    mb[0x2000] = 0x03;
    mb.replace(0x2000 + 12, 5, std::string("\x20\x02\x01\x00\x04", 5)); // at 0x20 * 16, 2 units, 4 in the last
    mb.replace(0x2000 + 0x200, 20, "ole object of twenty");
    mb.replace(0x3000, 9, std::string("\x02\x01\x00", 3) + le32(17) + std::string("\x01\x00", 2));
    mb.replace(0x3000 + 9, 17, "Long memo \xE9t\xE9 \x80\0", 17);
    return mb;
}

const TextRows kParadoxKeptText = {
    {"abc", "(BLOb, 2 bytes)", "(graphic, 5 bytes)", "(bytes, 4 bytes)", "12.5", "", "(OLE, 20 bytes)",
     "Long memo \u00E9t\u00E9 \u20AC"},
    {"", "", "", "", "-0.05", "", "", ""},
};

TEST(KeptColumns, ReadsEveryParadoxMemoKindAndBcdNumbers)
{
    TempDir dir;
    dir.write("kept.db", paradoxKeptTable(std::string("abc\0", 4)));
    dir.write("kept.mb", paradoxMemoFile());
    Table table;
    table.open(dir.path(), "kept.db");
    EXPECT_EQ(allText(table), kParadoxKeptText);
    EXPECT_EQ(table.fieldDef(4).type, FieldType::Bcd);
    EXPECT_EQ(table.fieldDef(4).decimals, 2);
    EXPECT_EQ(table.fieldDef(7).type, FieldType::Memo);
    table.last();
    EXPECT_DOUBLE_EQ(table.field("Price").asFloat(), -0.05);
    // Binary values never match a search or a filter, not even their own text.
    EXPECT_FALSE(table.locate("Blob", "(BLOb, 2 bytes)"));
    EXPECT_TRUE(table.locate("Notes", "long MEMO \u00E9t\u00E9 \u20AC"));
    table.close();
    table.setFilter("Raw = '(bytes, 4 bytes)'");
    table.open(dir.path(), "kept.db");
    EXPECT_EQ(table.recordCount(), 0u);
}

TEST(KeptColumns, WritesParadoxKeptCellsBackByteForByteAndRefusesToChangeThem)
{
    TempDir dir;
    dir.write("kept.db", paradoxKeptTable(std::string("abc\0", 4)));
    dir.write("kept.mb", paradoxMemoFile());
    Table table;
    table.open(dir.path(), "kept.db");
    table.edit();
    for (const char* column : {"Blob", "Price", "Notes", "Ole"}) {
        EXPECT_THAT([&] { table.field(column).setText(""); },
                    ::testing::ThrowsMessage<TableError>(AllOf(HasSubstr(column), HasSubstr("cannot be changed"))));
    }
    table.field("Name").setText("xyz");
    table.post();
    const std::string expected = paradoxKeptTable(std::string("xyz\0", 4));
    EXPECT_EQ(dir.read("kept.db").substr(0x800), expected.substr(0x800));
    EXPECT_EQ(dir.read("kept.mb"), paradoxMemoFile());
}

TEST(KeptColumns, NamesTheMemoColumnWhenTheMemoFileIsMissingOrWrong)
{
    TempDir dir;
    dir.write("kept.db", paradoxKeptTable(std::string("abc\0", 4)));
    Table table;
    EXPECT_THAT([&] { table.open(dir.path(), "kept.db"); },
                ::testing::ThrowsMessage<TableError>(AllOf(HasSubstr("Notes"), HasSubstr("memo file"))));
    std::string wrong = paradoxMemoFile();
    wrong[0x3000] = 0x04; // a free block
    dir.write("kept.mb", wrong);
    TableCache::instance().clear();
    EXPECT_THAT([&] { table.open(dir.path(), "kept.db"); },
                ::testing::ThrowsMessage<TableError>(AllOf(HasSubstr("Notes"), HasSubstr("block type 4"))));
}

// --- dBASE and FoxPro ----------------------------------------------------------

using testing::dbase_layout::HandField;
using testing::dbase_layout::handMadeDbf;

struct MemoTableCase {
    const char* name;
    uint8_t version;
    const char* memoExtension;
    std::string memoFile;
};

std::string dbase3Memos()
{
    std::string dbt(512, '\0');
    dbt += std::string("first memo\x1A\x1A", 12);
    dbt.resize(1024, '\0');
    dbt += std::string("second \x81" "ber\x1A\x1A", 14);
    return dbt;
}

std::string dbase4Memos()
{
    std::string dbt(64, '\0');
    dbt[20] = 64; // block size
    dbt += std::string("\xFF\xFF\x08\x00", 4) + le32(8 + 10) + "first memo";
    dbt.resize(128, '\0');
    dbt += std::string("\xFF\xFF\x08\x00", 4) + le32(8 + 11) + "second \x81" "ber";
    return dbt;
}

std::string foxProMemos()
{
    std::string fpt(64, '\0');
    fpt[7] = 64; // block size, big-endian at 6
    fpt += be32(1) + be32(10) + "first memo";
    fpt.resize(128, '\0');
    fpt += be32(1) + be32(11) + "second \x81" "ber";
    return fpt;
}

TEST(KeptColumns, ReadsDbaseAndFoxProMemoFilesAndKeepsThem)
{
    const MemoTableCase cases[] = {
        {"dBASE III", 0x83, "dbt", dbase3Memos()},
        {"dBASE IV", 0x8B, "DBT", dbase4Memos()},
        {"FoxPro 2", 0xF5, "fpt", foxProMemos()},
    };
    const std::vector<HandField> fields = {{"NAME", 'C', 5, 0}, {"NOTES", 'M', 10, 0}};
    const std::vector<std::string> records = {" abc           1", " def           2", " ghi            "};
    TempDir dir;
    for (const MemoTableCase& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::filesystem::remove(entry.path());
        }
        dir.write("memo.dbf", handMadeDbf(fields, records, 0x01, c.version));
        dir.write(std::string("memo.") + c.memoExtension, c.memoFile);
        TableCache::instance().clear();
        Table table;
        table.open(dir.path(), "memo.dbf");
        EXPECT_EQ(allText(table), (TextRows{{"abc", "first memo"}, {"def", "second \u00FCber"}, {"ghi", ""}}))
            << c.name;
        table.first();
        table.edit();
        EXPECT_THAT([&] { table.field("NOTES").setText("x"); }, ::testing::Throws<TableError>()) << c.name;
        table.field("NAME").setText("xyz");
        table.post();
        table.append();
        table.field("NAME").setText("new");
        table.post();
        const std::string bytes = dir.read("memo.dbf");
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]), c.version) << c.name;
        EXPECT_EQ(bytes.substr(32 + 64 + 1, 16), " xyz           1") << c.name;
        EXPECT_EQ(bytes.substr(32 + 64 + 1 + 3 * 16, 16), " new            ") << c.name;
        EXPECT_EQ(dir.read(std::string("memo.") + c.memoExtension), c.memoFile) << c.name;
    }
}

// Visual FoxPro: 263 bytes after the terminator, binary integers, currency,
// date-times and doubles, memos named by 4-byte block numbers.
TEST(KeptColumns, ReadsVisualFoxProBinaryColumns)
{
    const std::vector<HandField> fields = {{"NAME", 'C', 5, 0}, {"N", 'I', 4, 0}, {"PRICE", 'Y', 8, 4},
                                           {"WHEN", 'T', 8, 0}, {"RATE", 'B', 8, 0}, {"NOTES", 'M', 4, 0}};
    std::string rate(8, '\0');
    const double value = 0.0001;
    std::memcpy(rate.data(), &value, 8);
    const std::string record = " abc  " + le32(static_cast<uint32_t>(-42)) + le32(125000) + le32(0)
                               + le32(2460370) + le32(45'000'000) + rate + le32(1);
    std::string bytes = handMadeDbf(fields, {record, " def  " + std::string(32, '\0')}, 0x03, 0x30);
    // Make room for the 263-byte backlink area after the terminator.
    const size_t terminator = 32 + 32 * fields.size();
    bytes.insert(terminator + 1, std::string(263, '\0'));
    testing::dbase_layout::putU16(bytes, 8, static_cast<uint16_t>(terminator + 1 + 263));
    TempDir dir;
    dir.write("fox.dbf", bytes);
    dir.write("fox.fpt", foxProMemos());
    Table table;
    table.open(dir.path(), "fox.dbf");
    EXPECT_EQ(allText(table), (TextRows{{"abc", "-42", "12.5", "2024-02-29 12:30:00", "0.0001", "first memo"},
                                        {"def", "", "", "", "", ""}}));
    table.first();
    table.edit();
    table.field("NAME").setText("xyz");
    table.post();
    std::string expected = bytes;
    expected.replace(terminator + 1 + 263 + 1, 3, "xyz");
    EXPECT_EQ(dir.read("fox.dbf").substr(4), expected.substr(4)); // all but the date of the last change
}

// dBASE 7: a 68-byte header prefix and 48-byte column descriptors; whole
// numbers and doubles in the sortable encodings Paradox uses.
TEST(KeptColumns, ReadsDbase7Tables)
{
    std::string bytes(68, '\0');
    bytes[0] = 0x04;
    const std::vector<std::pair<std::string, char>> columns = {{"NAME", 'C'}, {"COUNT", 'I'}, {"AMOUNT", 'O'},
                                                               {"ID", '+'}};
    const uint8_t sizes[] = {5, 4, 8, 4};
    for (size_t i = 0; i < columns.size(); ++i) {
        std::string descriptor(48, '\0');
        descriptor.replace(0, columns[i].first.size(), columns[i].first);
        descriptor[32] = columns[i].second;
        descriptor[33] = static_cast<char>(sizes[i]);
        bytes += descriptor;
    }
    bytes += '\x0D';
    bytes[4] = 1;
    put16(bytes, 8, static_cast<uint16_t>(bytes.size()));
    put16(bytes, 10, 1 + 5 + 4 + 8 + 4);
    bytes += " abc  " + hex("7ffffffd") + hex("c033fd70a3d70a3d") + hex("80000007") + "\x1A";
    TempDir dir;
    dir.write("seven.dbf", bytes);
    Table table;
    table.open(dir.path(), "seven.dbf");
    EXPECT_EQ(allText(table), (TextRows{{"abc", "-3", "19.99", "7"}}));
}

} // namespace
} // namespace verdalis
