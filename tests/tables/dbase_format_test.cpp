/*
 * Tests the dBASE table format both through Table and through the lower-level readDbase,
 * writeDbase and patch functions, mostly on files built byte by byte with handMadeDbf. The cases
 * read hand-made files, round-trip every column type, check header and record bytes, refuse values
 * and corrupt files with messages naming file, record and column, decode number forms and code
 * pages, keep records other programs marked deleted, append in place and read long files in
 * ranges. Most tests clear TableCache before a reopen so the next open parses the bytes on disk.
 */
#include "tables/dbase_format.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "table_rows.h"
#include "dbase_layout.h"
#include "temp_dir.h"
#include "util/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

namespace verdalis {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing::allText;
using testing::appendTextRows;
using testing::TempDir;
using namespace testing::dbase_layout;

// Records are 1 + 5 + 5 + 8 = 19 bytes and the header 32 + 3 * 32 + 1 = 129 bytes; the byte
// offsets in later tests are counted from these.
const std::vector<HandField> kSampleFields = {{"NAME", 'C', 5, 0}, {"RATE", 'N', 5, 1}, {"DAY", 'D', 8, 0}};
// Each record's first byte is its deletion flag, so the second, starting with '*', is deleted; the
// blank DAY of the last two reads as empty text.
const std::vector<std::string> kSampleRecords = {" abc    1.520240229", "*gone   2.0        ",
                                                 " \xE9t\xE9   -0.5        "};

// Three stored records give a count of 2, and an N column with one decimal reads as Float.
TEST(DbaseFormat, ReadsAHandMadeTableSkippingDeletedRecords)
{
    TempDir dir;
    dir.write("sample.dbf", handMadeDbf(kSampleFields, kSampleRecords));
    Table table;
    table.open(dir.path(), "sample.dbf");
    EXPECT_EQ(table.recordCount(), 2u);
    EXPECT_EQ(table.fieldDef(0).type, FieldType::Text);
    EXPECT_EQ(table.fieldDef(1).type, FieldType::Float);
    EXPECT_EQ(allText(table),
              (std::vector<std::vector<std::string>>{{"abc", "1.5", "2024-02-29"}, {"\u00E9t\u00E9", "-0.5", ""}}));
}

TEST(DbaseFormat, RoundTripsEveryColumnType)
{
    TempDir dir;
    const std::vector<FieldDef> fields = {{"Name", FieldType::Text, 20},
                                          {"Count", FieldType::Integer},
                                          {"Ratio", FieldType::Float},
                                          {"Ok", FieldType::Logical},
                                          {"Day", FieldType::Date}};
    // The rows test both ends of the 32-bit integer range and of the date range, a value with
    // leading blanks, and a row that is empty in every column and must read back empty.
    const std::vector<std::vector<std::string>> rows = {
        {"R\u00E9sum\u00E9 \u20AC \u0160", "-2147483648", "0.1", "True", "0001-01-01"},
        {"  leading blanks", "2147483647", "-0.0000001", "False", "9999-12-31"},
        {"", "", "", "", ""},
        {"x", "0", "123456.789", "True", "2024-02-29"},
        {"y", "-7", "1000000000000000", "", "1999-12-31"},
    };
    Table::create(dir.path(), "all.dbf", TableType::ByExtension, fields);
    Table table;
    table.open(dir.path(), "all.dbf");
    appendTextRows(table, rows);
    table.close();
    TableCache::instance().clear();
    // The reopen gives the name in upper case and the field lookups below use other cases, so
    // names match without regard to case.
    table.open(dir.path(), "ALL.DBF");
    EXPECT_EQ(allText(table), rows);
    table.first();
    EXPECT_EQ(table.field("count").asInteger(), -2147483648LL);
    EXPECT_DOUBLE_EQ(table.field("RATIO").asFloat(), 0.1);
    // Records are numbered from 1, so this is the row that is empty in every column; its null
    // Count reads as 0.
    table.moveTo(3);
    EXPECT_TRUE(table.field("Name").isNull());
    EXPECT_TRUE(table.field("Count").isNull());
    EXPECT_EQ(table.field("Count").asInteger(), 0);
}

TEST(DbaseFormat, WritesTheHeaderAndRecordLayout)
{
    TempDir dir;
    Table::create(dir.path(), "layout.dbf", TableType::Dbase,
                  {{"NAME", FieldType::Text, 5}, {"N", FieldType::Integer}, {"D", FieldType::Date}});
    Table table;
    table.open(dir.path(), "layout.dbf");
    for (const char* name : {"one", "two", "three"}) {
        table.append();
        table.field("NAME").setText(name);
        table.field("N").setInteger(42);
        table.field("D").setText("2024-05-17");
        table.post();
    }
    table.locate("NAME", "two");
    ASSERT_TRUE(table.deleteRecord());
    const std::string bytes = dir.read("layout.dbf");
    // 32 bytes of header, one 32-byte descriptor per column and the 0x0D terminator: 129.
    const size_t headerLength = 32 + 3 * 32 + 1;
    // The deletion flag, NAME's 5 bytes, 11 for an Integer column (as the descriptor below
    // asserts) and 8 for the date: 25.
    const size_t recordLength = 1 + 5 + 11 + 8;
    // Only two records remain, so a record deleted through Table is taken out of the file rather
    // than flagged; the last byte is the 0x1A end marker.
    ASSERT_EQ(bytes.size(), headerLength + 2 * recordLength + 1);
    EXPECT_EQ(bytes[0], 0x03);
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 2);
    // The header and record lengths are stored as little-endian 16-bit numbers at bytes 8 and 10.
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]) | static_cast<uint8_t>(bytes[9]) << 8, headerLength);
    EXPECT_EQ(static_cast<uint8_t>(bytes[10]) | static_cast<uint8_t>(bytes[11]) << 8, recordLength);
    EXPECT_EQ(bytes[29], 0x03);
    EXPECT_EQ(bytes.substr(32, 5), std::string("NAME\0", 5));
    EXPECT_EQ(bytes[32 + 11], 'C');
    EXPECT_EQ(bytes[64 + 11], 'N');
    EXPECT_EQ(static_cast<uint8_t>(bytes[64 + 16]), 11);
    EXPECT_EQ(bytes[96 + 11], 'D');
    EXPECT_EQ(bytes[headerLength - 1], 0x0D);
    // A record is its flag, the text padded with blanks, the integer right-aligned in 11 bytes and
    // the date as YYYYMMDD.
    EXPECT_EQ(bytes.substr(headerLength, recordLength), " one           4220240517");
    EXPECT_EQ(bytes.substr(headerLength + recordLength, recordLength), " three         4220240517");
    EXPECT_EQ(bytes.back(), 0x1A);
}

TEST(DbaseFormat, RefusesValuesThatDoNotFitWithoutChangingTheFile)
{
    TempDir dir;
    Table::create(dir.path(), "fit.dbf", TableType::Dbase, {{"NAME", FieldType::Text, 4}, {"N", FieldType::Integer}});
    const std::string before = dir.read("fit.dbf");
    Table table;
    table.open(dir.path(), "fit.dbf");
    table.append();
    // Each refused setter must throw before anything reaches the file; the first message also
    // names the column.
    EXPECT_THAT([&] { table.field("NAME").setText("\u6F22\u5B57"); },
                ::testing::ThrowsMessage<TableError>(HasSubstr("NAME")));
    EXPECT_THAT([&] { table.field("NAME").setText("abcde"); }, ::testing::Throws<TableError>());
    // 2147483648 is one past the largest 32-bit integer, so it is refused even though 11 bytes
    // could hold its digits.
    EXPECT_THAT([&] { table.field("N").setInteger(2147483648LL); }, ::testing::Throws<TableError>());
    EXPECT_THAT([&] { table.field("N").setText("12a"); }, ::testing::Throws<ConversionError>());
    // After the refusals the record is still being inserted and the file is byte for byte as
    // created.
    EXPECT_EQ(table.state(), Table::State::Insert);
    EXPECT_EQ(dir.read("fit.dbf"), before);
    // Four characters fit the 4-byte column only because each is stored as one byte, not as UTF-8,
    // which would need 6.
    table.field("NAME").setText("\u00C9t\u00E9!");
    table.post();
    TableCache::instance().clear();
    Table again;
    again.open(dir.path(), "fit.dbf");
    EXPECT_EQ(again.field("NAME").asText(), "\u00C9t\u00E9!");
}

// A named way of damaging a good file and the text its error message must contain.
struct CorruptCase {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* message;
};

TEST(DbaseFormat, ReportsCorruptFilesNamingFileAndProblem)
{
    const std::string good = handMadeDbf(kSampleFields, kSampleRecords);
    // The offsets follow the sample layout: byte 128 is the descriptor terminator, 32 + 11 and 32
    // + 16 are the first column's type and length, records start at 129 with NAME at 130, RATE at
    // 135 and DAY at 140. A count of 100 records in a 3-record file reads as truncated, a record
    // length of 12 disagrees with the 19 the columns add up to, and a header length of 10 is
    // shorter than the fixed 32 bytes.
    const CorruptCase cases[] = {
        {"short file", [](std::string& b) { b.resize(20); }, "too short"},
        {"unknown version", [](std::string& b) { b[0] = 0x02; }, "not a dBASE"},
        {"header longer than file", [](std::string& b) { putU16(b, 8, 60000); }, "header length"},
        {"header too short", [](std::string& b) { putU16(b, 8, 10); }, "header length"},
        {"record length", [](std::string& b) { putU16(b, 10, 12); }, "record length"},
        {"truncated records", [](std::string& b) { b.resize(b.size() - 8); }, "truncated"},
        {"record count", [](std::string& b) { b[4] = 100; }, "truncated"},
        {"unknown column type", [](std::string& b) { b[32 + 11] = 'X'; }, "unsupported type"},
        {"memo without its file",
         [](std::string& b) {
             // With this version byte and an M column, the record's NAME bytes become a block
             // number, so only the absent memo file is left to fail.
             b[0] = '\x83';
             b[32 + 11] = 'M';
             b.replace(130, 5, "    1");
         },
         "memo file"},
        {"memo block text", [](std::string& b) { b[32 + 11] = 'M'; }, "memo block number"},
        {"number text", [](std::string& b) { b[129 + 6] = 'x'; }, "not a number"},
        // Record 3 (the second is deleted) is found by its number and its first column.
        {"number text of a later record", [](std::string& b) { b[129 + 2 * 19 + 6] = 'x'; },
         "record 3 (NAME '\u00E9t\u00E9'): column RATE"},
        {"impossible date", [](std::string& b) { b[129 + 15] = '9'; }, "not a date"},
        {"short date", [](std::string& b) { b.replace(129 + 17, 2, "  "); }, "not a date"},
        {"deletion flag", [](std::string& b) { b[129] = 'Q'; }, "deletion flag"},
        {"no terminator", [](std::string& b) { b[128] = 'X'; }, "descriptors"},
        {"zero width", [](std::string& b) { b[32 + 16] = 0; }, "length 0"},
    };
    TempDir dir;
    // Each case damages a fresh copy of the good file, and the cache is cleared so the open parses
    // the damaged bytes.
    for (const CorruptCase& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        dir.write("bad.dbf", bytes);
        TableCache::instance().clear();
        Table table;
        EXPECT_THAT([&] { table.open(dir.path(), "bad.dbf"); },
                    ::testing::ThrowsMessage<TableError>(::testing::AllOf(HasSubstr("bad.dbf"), HasSubstr(c.message))))
            << c.name;
        // An open that failed leaves the table closed.
        EXPECT_FALSE(table.isOpen()) << c.name;
    }
}

TEST(DbaseFormat, ReadsTheNumberFormsOtherProgramsWrite)
{
    struct NumberForm {
        const char* stored;
        const char* integerText; // in an N(5,0) column
        const char* floatText;   // in an N(5,1) column
    };
    const NumberForm forms[] = {
        {"*****", "", ""},      // GDAL's and shapelib's empty number
        {"     ", "", ""},      // blanks
        {"    .", "", ""},      // a lone point
        {"    -", "", ""},      // a lone sign
        {"  +12", "12", "12"},  // a leading plus
        {"12.  ", "12", "12"},  // left-aligned with a trailing point
        {"  1e3", "1000", "1000"},
    };
    const std::vector<HandField> fields = {{"WHOLE", 'N', 5, 0}, {"RATE", 'N', 5, 1}};
    std::vector<std::string> records;
    for (const NumberForm& form : forms) {
        // The record is its blank deletion flag and the form twice, 1 + 5 + 5 = 11 bytes, once for
        // each column.
        records.push_back(std::string(" ") + form.stored + form.stored);
    }
    TempDir dir;
    dir.write("forms.dbf", handMadeDbf(fields, records));
    Table table;
    table.open(dir.path(), "forms.dbf");
    for (size_t i = 0; i < std::size(forms); ++i) {
        // Records are numbered from 1, so form i is record i + 1.
        table.moveTo(i + 1);
        EXPECT_EQ(table.field("WHOLE").asText(), forms[i].integerText) << "'" << forms[i].stored << "'";
        EXPECT_EQ(table.field("RATE").asText(), forms[i].floatText) << "'" << forms[i].stored << "'";
    }
    // The message quotes the stored text trimmed of blanks, as '12x4', next to the column's name.
    dir.write("bad.dbf", handMadeDbf(fields, {" 12x4   1.0"}));
    EXPECT_THAT([&] { table.open(dir.path(), "bad.dbf"); },
                ::testing::ThrowsMessage<TableError>(AllOf(HasSubstr("WHOLE"), HasSubstr("'12x4'"))));
}

// Text in the code page its language driver byte names, or a .cpg file
// beside the table names; written back in that code page.
TEST(DbaseFormat, DecodesAndWritesTextInTheTablesOwnCodePage)
{
    struct CodePageCase {
        uint8_t driver;
        const char* cpgFile; // nullptr: none
        std::string stored;
        const char* text;
    };
    const CodePageCase cases[] = {
        {0x01, nullptr, "\x82t\x82", "\u00E9t\u00E9"},              // DOS 437
        {0x02, nullptr, "\x9Bre", "\u00F8re"},                       // DOS 850
        {0x64, nullptr, "\xE7\xA0", "\u0161\u00E1"},                 // DOS 852
        {0x66, nullptr, "\x9Bl", "\u00F8l"},                         // DOS 865
        {0x26, nullptr, "\xAC\xA8p", "\u043C\u0438p"},               // DOS 866
        {0xC8, nullptr, "\x9A\xE8", "\u0161\u010D"},                 // Windows 1250
        {0xC9, nullptr, "\xEC\xE8\xF0", "\u043C\u0438\u0440"},       // Windows 1251
        {0x57, nullptr, "\x80 \xE9", "\u20AC \u00E9"},               // Windows 1252
        {0x00, "ISO-8859-2\r\n", "\xB9\xE8", "\u0161\u010D"},        // .cpg, no driver
        {0x57, "88591", "\xE9", "\u00E9"},                           // .cpg wins over the driver
        {0x00, nullptr, "\xE9", "\u00E9"},                           // nothing said: Windows-1252
    };
    TempDir dir;
    const std::vector<HandField> fields = {{"NAME", 'C', 5, 0}};
    for (const CodePageCase& c : cases) {
        // The stored bytes are padded with blanks to the column's 5-byte width, and the result is
        // what the rewrite must store again.
        const std::string stored = c.stored + std::string(5 - c.stored.size(), ' ');
        // Removes the .cpg of the previous case so each case sees only its own.
        std::filesystem::remove(dir / "page.cpg");
        if (c.cpgFile != nullptr) {
            dir.write("page.cpg", c.cpgFile);
        }
        dir.write("page.dbf", handMadeDbf(fields, {" " + stored}, c.driver));
        TableCache::instance().clear();
        Table table;
        table.open(dir.path(), "page.dbf");
        EXPECT_EQ(table.field("NAME").asText(), c.text) << "driver " << int(c.driver);
        // Rewriting the record stores the same bytes and keeps the driver byte.
        table.edit();
        table.field("NAME").setText(c.text);
        table.post();
        const std::string bytes = dir.read("page.dbf");
        // 32 bytes of header, one 32-byte descriptor, the terminator and the deletion flag put the
        // first record's NAME at offset 66.
        EXPECT_EQ(bytes.substr(32 + 32 + 1 + 1, 5), stored) << "driver " << int(c.driver);
        EXPECT_EQ(static_cast<uint8_t>(bytes[29]), c.driver);
    }
    // A character the table's code page lacks is refused, naming the column.
    dir.write("dos.dbf", handMadeDbf(fields, {" abc  "}, 0x01));
    TableCache::instance().clear();
    Table table;
    table.open(dir.path(), "dos.dbf");
    table.edit();
    EXPECT_THAT([&] { table.field("NAME").setText("\u20AC"); },
                ::testing::ThrowsMessage<TableError>(AllOf(HasSubstr("NAME"), HasSubstr("437"))));
}

TEST(DbaseFormat, KeepsRecordsOtherProgramsMarkedDeletedInTheirPlace)
{
    TempDir dir;
    dir.write("sample.dbf", handMadeDbf(kSampleFields, kSampleRecords));
    const std::string deleted = kSampleRecords[1];
    Table table;
    table.open(dir.path(), "sample.dbf");
    table.edit();
    table.field("NAME").setText("xyz");
    table.post();
    // As in the sample: 129 bytes of header and 19 per record.
    const size_t headerLength = 32 + 3 * 32 + 1;
    const size_t recordLength = 1 + 5 + 5 + 8;
    std::string bytes = dir.read("sample.dbf");
    // The header's count is 3 though two records are live, because the flagged record stays in the
    // file.
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 3); // the header counts the deleted record
    // The edit rewrote only the first live record; the flagged one after it is left byte for byte.
    EXPECT_EQ(bytes.substr(headerLength, recordLength), " xyz    1.520240229");
    EXPECT_EQ(bytes.substr(headerLength + recordLength, recordLength), deleted);

    // Deleting the record before it and appending one keep it between its
    // neighbours: record numbers of other programs stay right.
    table.first();
    // Deleting the first live record takes it out of the file, so the flagged record moves to the
    // first slot; the append then fills the third.
    ASSERT_TRUE(table.deleteRecord());
    table.append();
    table.field("NAME").setText("new");
    table.post();
    bytes = dir.read("sample.dbf");
    EXPECT_EQ(table.recordCount(), 2u);
    // Two live records and the flagged one keep the header's count at 3.
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 3);
    EXPECT_EQ(bytes.substr(headerLength, recordLength), deleted);
    EXPECT_EQ(bytes.substr(headerLength + 2 * recordLength, 6), " new  ");
}

TEST(DbaseFormat, AppendsRecordsInPlaceLaidOutAsAWholeWriteWould)
{
    TempDir dir;
    dir.write("sample.dbf", handMadeDbf(kSampleFields, kSampleRecords));
    // The same inode before and after means the file was written in place rather than replaced by
    // a new one.
    struct stat before {};
    ASSERT_EQ(::stat((dir / "sample.dbf").c_str(), &before), 0);
    Table table;
    table.open(dir.path(), "sample.dbf");
    for (const char* name : {"new", "newer"}) {
        table.append();
        table.field("NAME").setText(name);
        table.field("RATE").setFloat(2.5);
        table.post();
    }
    struct stat after {};
    ASSERT_EQ(::stat((dir / "sample.dbf").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "appended in place, not replaced";

    TableCache::instance().clear();
    const std::string bytes = dir.read("sample.dbf");
    const TableData read = readDbase(bytes, "sample.dbf");
    // Writing back what readDbase parsed must give the same bytes, so appending in place leaves
    // the file as a whole write would.
    EXPECT_EQ(bytes, writeDbase(read)) << "the file is what a whole write of its records gives";
    // Three stored records plus the two appended.
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 5); // the deleted record still counts
    Table again;
    again.open(dir.path(), "sample.dbf");
    const testing::TextRows rows = allText(again);
    ASSERT_EQ(rows.size(), 4u);
    // The first appended record follows the two live sample records; its unset DAY reads as empty.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"new", "2.5", ""}));
    EXPECT_EQ(rows[3][0], "newer");
}

// Records joined from elsewhere go in with one patch: the records, then the
// count that takes them in, as one append after another would leave them.
TEST(DbaseFormat, AppendsSeveralRecordsWithOnePatch)
{
    // appended counts the new records; inPlace tells whether dbaseAppendPatch should give a patch
    // at all.
    struct Case {
        std::string name;
        size_t appended;
        // Live records before which the sample's deleted record is moved.
        size_t deletedBefore;
        bool inPlace;
    };
    // With 1 or 2 the flagged record stays among the old records; with 3 it falls after the first
    // new record, and no append patch can place it, so none is given.
    const std::vector<Case> cases{
        {"one record", 1, 1, true},
        {"three records after the deleted one", 3, 1, true},
        {"three records after a deleted one at the end", 3, 2, true},
        {"a deleted record among the new ones", 3, 3, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        dir.write("sample.dbf", handMadeDbf(kSampleFields, kSampleRecords));
        TableData data = readDbase(dir.read("sample.dbf"), "sample.dbf");
        ASSERT_EQ(data.dbase.deleted.size(), 1u);
        ASSERT_EQ(data.rows.size(), 2u);
        const size_t before = data.rows.size();
        for (size_t row = 0; row < test.appended; ++row) {
            // The cells are text, a number and monostate for an empty DAY.
            data.appendRow({std::string("n") + std::to_string(row), 0.5 * static_cast<double>(row), std::monostate{}});
        }
        data.dbase.deleted[0].liveBefore = test.deletedBefore;
        const std::optional<FilePatch> patch = dbaseAppendPatch(data, test.appended);
        ASSERT_EQ(patch.has_value(), test.inPlace);
        if (!patch) {
            continue;
        }
        // The file as it was before the records, with the deleted one where the case puts it.
        TableData old = data;
        old.rows.resize(before);
        dir.write("sample.dbf", writeDbase(old));
        patchFile(dir / "sample.dbf", *patch, false);
        EXPECT_EQ(dir.read("sample.dbf"), writeDbase(data));

        // The same records copied from another table of the same columns
        // that holds them alone make the same patch, from the columns and
        // header of the table alone.
        TableData part = data;
        // The part keeps only the appended rows and no flagged record, as a table holding them
        // alone would.
        part.rows.erase(part.rows.begin(), part.rows.begin() + static_cast<std::ptrdiff_t>(before));
        part.dbase.deleted.clear();
        TableData header = old;
        header.rows.clear();
        const StoredAppend copied =
            dbaseAppendStoredPatch(header, before + data.dbase.deleted.size(), writeDbase(part), "part.dbf");
        EXPECT_EQ(copied.records, test.appended);
        EXPECT_EQ(copied.patch.tailOffset, patch->tailOffset);
        EXPECT_EQ(copied.patch.tail, patch->tail);
        EXPECT_EQ(copied.patch.header, patch->header);
    }
}

TEST(DbaseFormat, CopiesRecordsOnlyFromATableOfTheSameColumns)
{
    TableData data = readDbase(handMadeDbf(kSampleFields, kSampleRecords), "sample.dbf");
    data.appendRow({std::string("n"), 0.5, std::monostate{}});
    std::vector<HandField> otherFields = kSampleFields;
    // A RATE column 6 wide instead of 5 makes the other table's columns differ.
    otherFields[1].length = 6;
    const std::string blankDay(8, ' ');
    // Each case stores a table that must be refused, with the problem its message must state after
    // the file name.
    const struct {
        std::string name;
        std::string stored;
        std::string problem;
    } cases[] = {
        {"a wider column", handMadeDbf(otherFields, {" n       0.5" + blankDay}), "its columns are not those"},
        {"a record marked deleted", handMadeDbf(kSampleFields, {" n      0.5" + blankDay, "*m      1.5" + blankDay}),
         "its record 2 is marked deleted"},
        {"a header cut short", handMadeDbf(kSampleFields, {}).substr(0, 40), "its columns are not those"},
        {"records cut short", handMadeDbf(kSampleFields, {" n      0.5" + blankDay, " m      1.5" + blankDay}).substr(0, 140),
         "the file is truncated"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            dbaseAppendStoredPatch(data, 3, test.stored, "part.dbf");
            ADD_FAILURE() << "no error";
        } catch (const TableError& error) {
            EXPECT_THAT(error.what(), HasSubstr("part.dbf: " + test.problem));
        }
    }
}

TEST(DbaseFormat, ReadsALongTableInRangesAsInOneGo)
{
    // Long enough for three ranges, with deleted records at the start, the
    // end and around where the ranges meet.
    std::vector<std::string> records;
    for (int record = 0; record < 6500; ++record) {
        // With 6500 records in three ranges of about 2167, the ranges meet near records 2166 and
        // 4333; 0 and 6499 are the file's two ends.
        const bool deleted = record == 0 || record == 2166 || record == 2167 || record == 4333 || record == 6499;
        char text[32];
        // Each record is its flag, the number left-aligned in 5, the number over ten in 5 with one
        // decimal, and a blank date for every seventh record.
        std::snprintf(text, sizeof text, "%c%-5d%5.1f%s", deleted ? '*' : ' ', record, record / 10.0,
                      record % 7 == 0 ? "        " : "20240229");
        records.emplace_back(text);
    }
    const std::string bytes = handMadeDbf(kSampleFields, records);
    const TableData once = readDbase(bytes, "long.dbf");
    // The last argument asks for three ranges; the rows, their ids and the flagged records must
    // match one read in one go.
    const TableData inRanges = readDbase(bytes, "long.dbf", {}, 3);
    ASSERT_EQ(inRanges.rows.size(), once.rows.size());
    for (size_t row = 0; row < once.rows.size(); ++row) {
        ASSERT_EQ(inRanges.rows[row].id, once.rows[row].id);
        ASSERT_EQ(inRanges.rows[row].cells, once.rows[row].cells) << "row " << row;
    }
    ASSERT_EQ(inRanges.dbase.deleted.size(), 5u);
    for (size_t record = 0; record < once.dbase.deleted.size(); ++record) {
        EXPECT_EQ(inRanges.dbase.deleted[record].liveBefore, once.dbase.deleted[record].liveBefore);
        EXPECT_EQ(inRanges.dbase.deleted[record].bytes, once.dbase.deleted[record].bytes);
    }
    EXPECT_EQ(writeDbase(inRanges), writeDbase(once));

    // Faults in the second and the third range: the first in the file is
    // the one told, as in one go.
    records[3000].replace(6, 5, "  x.1");
    records[5000].replace(6, 5, "  y.1");
    const std::string faulty = handMadeDbf(kSampleFields, records);
    std::string told;
    try {
        readDbase(faulty, "long.dbf");
    } catch (const TableError& error) {
        told = error.what();
    }
    EXPECT_THAT(told, HasSubstr("record 3001"));
    try {
        readDbase(faulty, "long.dbf", {}, 3);
        ADD_FAILURE() << "no error";
    } catch (const TableError& error) {
        // Reading in ranges must report the same fault, in the same words, as reading in one go,
        // though a later range also holds a fault.
        EXPECT_EQ(error.what(), told);
    }
}

} // namespace
} // namespace verdalis
