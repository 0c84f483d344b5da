/*
 * Tests the Table class against both dBase and Paradox files, running every TEST_P once per
 * TableType. Each such test starts from a fresh temporary directory, where SetUp creates a
 * four-column crop table and fills it with the six kCrops rows through append and post. The tests
 * cover cursor moves, field access by name and position, filters, locate, the edit cycle and
 * failed writes, two tables on one file, event handlers, bookmarks, read-only mode and the shared
 * TableCache's reuse of parsed tables. Several tests call TableCache::instance().clear() before
 * reopening, so the reopen has to parse the file again and shows what actually reached the disk.
 * The closing plain tests check case-insensitive file lookup and how extensions pick the format.
 */
#include "util/case_insensitive_path.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "tables/table_format.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace verdalis {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using testing::TempDir;

// One fixture row held as text. Every value, numbers included, goes in through setText, so SetUp
// also relies on text conversion for the Integer and Float columns.
struct CropRow {
    const char* code;
    const char* name;
    const char* yield;
    const char* province;
};

// The rows are chosen for edge cases. Two rows share Crop_Code 12 and differ only in Province.
// Barley has an empty Yield, which later reads back as null. Its Province "cp" differs from "CP"
// only in case, and the filter test counts them as equal.
const CropRow kCrops[] = {
    {"12", "Corn, grain", "150.5", "CP"}, {"7", "Soybeans", "45", "P"},   {"3", "Wheat", "70.25", "CP"},
    {"12", "Corn, silage", "20", "M"},    {"40", "Barley", "", "cp"},      {"5", "Oats", "80", "P"},
};

class TableTest : public ::testing::TestWithParam<TableType> {
protected:
    void SetUp() override
    {
        // When open is given only a name, the extension picks the format, so it has to match the
        // type created here.
        fileName_ = GetParam() == TableType::Paradox ? "Crops.db" : "Crops.dbf";
        Table::create(dir_.path(), fileName_, GetParam(),
                      {{"Crop_Code", FieldType::Integer},
                       {"Name", FieldType::Text, 30},
                       {"Yield", FieldType::Float},
                       {"Province", FieldType::Text, 4}});
        Table table;
        table.open(dir_.path(), fileName_);
        for (const CropRow& row : kCrops) {
            // Each append is followed by a post that writes the new record, so the file holds all
            // six rows in kCrops order.
            table.append();
            table.field("Crop_Code").setText(row.code);
            table.field("Name").setText(row.name);
            table.field("Yield").setText(row.yield);
            table.field("Province").setText(row.province);
            table.post();
        }
    }

    // Opens without a type, so the extension of fileName_ chooses the format.
    void openCrops(Table& table) { table.open(dir_.path(), fileName_); }

    // Collects the Name of each record the table shows, starting from the first. The loop is
    // bounded by recordCount, so under a filter it reads exactly the filtered count.
    std::vector<std::string> names(Table& table)
    {
        std::vector<std::string> result;
        table.first();
        // next also runs after the last read, so the cursor ends at eof.
        for (size_t i = 0; i < table.recordCount(); ++i, table.next()) {
            result.push_back(table.field("Name").asText());
        }
        return result;
    }

    TempDir dir_;
    std::string fileName_;
};

// Record numbers start at 1, and moves clamp at both ends. From record 1, moveBy(4) lands on 5.
// One next reaches 6, and the next one sets eof while record 6 (Oats) stays current.
// moveBy(INT64_MAX) and moveBy(INT64_MIN) must clamp to 6 and 1 without the position arithmetic
// overflowing.
TEST_P(TableTest, WalksRecordsWithEofAndBof)
{
    Table table;
    openCrops(table);
    EXPECT_EQ(table.recordCount(), 6u);
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    EXPECT_EQ(table.field("Name").asText(), "Corn, grain");
    table.moveBy(4);
    EXPECT_EQ(table.recordNumber(), 5u);
    table.next();
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.field("Name").asText(), "Oats");
    table.moveBy(-10);
    EXPECT_TRUE(table.bof());
    table.moveBy(INT64_MAX);
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recordNumber(), 6u);
    table.moveBy(INT64_MIN);
    EXPECT_TRUE(table.bof());
    EXPECT_EQ(table.recordNumber(), 1u);
    table.last();
    EXPECT_EQ(table.field("Name").asText(), "Oats");
    table.prior();
    EXPECT_EQ(table.field("Name").asText(), "Barley");
    // textAt takes a zero-based row and column. Row 2 is the third record, Wheat, and column 1 is
    // Name. The check that follows shows the cursor stays on record 5.
    EXPECT_EQ(table.textAt(2, 1), "Wheat");
    EXPECT_EQ(table.recordNumber(), 5u);
}

// Field names match ignoring case, and positions are zero-based. An unknown name throws a
// TableError naming both the file and the field. Position 4 is one past the last of the four
// fields, so it throws as well.
TEST_P(TableTest, ReadsColumnsByNameAndPosition)
{
    Table table;
    openCrops(table);
    ASSERT_EQ(table.fieldCount(), 4u);
    EXPECT_EQ(table.fieldDef(2).name, "Yield");
    EXPECT_TRUE(table.hasField("province"));
    EXPECT_FALSE(table.hasField("Harlwig_Crop_Name"));
    EXPECT_THAT([&] { table.field("Harlwig_Crop_Name"); },
                ThrowsMessage<TableError>(AllOf(HasSubstr(fileName_), HasSubstr("Harlwig_Crop_Name"))));
    EXPECT_THAT([&] { table.field(size_t{4}); }, ::testing::Throws<TableError>());
    // A field reads both as its own type and as text: the Integer 12 reads as "12", and the Float
    // 150.5 as "150.5".
    EXPECT_EQ(table.field("crop_code").asInteger(), 12);
    EXPECT_EQ(table.field("crop_code").asText(), "12");
    EXPECT_DOUBLE_EQ(table.field(2).asFloat(), 150.5);
    EXPECT_EQ(table.field(2).asText(), "150.5");
    // moveTo takes a one-based record number. Record 5 is Barley, whose Yield was written as "",
    // so it is null, reads as empty text and converts to 0.0.
    table.moveTo(5);
    EXPECT_TRUE(table.field("Yield").isNull());
    EXPECT_EQ(table.field("Yield").asText(), "");
    EXPECT_EQ(table.field("Yield").asFloat(), 0.0);
}

// The filter is set before open. Values compare ignoring case, so 'cp' matches "CP" twice and "cp"
// once: 3 records in file order. recordCount, walking and locate all see only the matching
// records. Under the second filter Wheat is hidden, so locate fails.
TEST_P(TableTest, FiltersIgnoringCaseAndCountsFilteredRecords)
{
    Table table;
    table.setFilter("Province = 'cp'");
    openCrops(table);
    EXPECT_EQ(table.recordCount(), 3u);
    EXPECT_EQ(names(table), (std::vector<std::string>{"Corn, grain", "Wheat", "Barley"}));
    // Each new filter takes effect through a close and a fresh open; setting "" clears the filter
    // on the next open.
    table.close();
    table.setFilter("Crop_Code = '12' AND Province = 'M'");
    openCrops(table);
    EXPECT_EQ(names(table), (std::vector<std::string>{"Corn, silage"}));
    EXPECT_FALSE(table.locate("Name", "Wheat"));
    table.close();
    table.setFilter("");
    openCrops(table);
    EXPECT_EQ(table.recordCount(), 6u);
}

// The refused filters show the grammar: values are quoted and the quote is closed, each condition
// has a name, "=" and a value, "or" is refused, and a dangling "and" is an error. setFilter on an
// unopened table accepts an unknown column "Missing". The open then throws and names it.
TEST_P(TableTest, RejectsMalformedFilters)
{
    Table table;
    for (const char* filter : {"Province = cp", "Province 'cp'", "= 'x'", "Province = 'cp", "A = 'x' or B = 'y'",
                               "A = 'x' and"}) {
        EXPECT_THAT([&] { table.setFilter(filter); }, ::testing::Throws<TableError>()) << filter;
    }
    table.setFilter("Missing = 'x'");
    EXPECT_THAT([&] { openCrops(table); }, ThrowsMessage<TableError>(HasSubstr("Missing")));
    // A doubled quote inside a value stands for one quote. The filter therefore looks for a name
    // that no row has, and it leaves an empty table that is at eof.
    table.setFilter("Name = 'O''Brien'");
    openCrops(table);
    EXPECT_EQ(table.recordCount(), 0u);
    EXPECT_TRUE(table.eof());
}

// One locate call. Keys separated by ';' pair with values in order, and partial selects prefix
// matching.
struct LocateCase {
    const char* keys;
    std::vector<std::string> values;
    bool partial;
    const char* expectedName; // nullptr: not found
};

// Each case starts on the last record, so a hit on an earlier row shows that locate searches from
// the first record. Text matches ignore case but not a trailing space. Numeric keys compare as
// numbers, so " 12.0" finds code 12 and "twelve" finds nothing. The first match wins, so code 12
// alone gives Corn, grain. "" matches the null Yield. A value count that differs from the key
// count, or an unknown column, gives false instead of throwing. "corn" finds a row only with
// partial set.
TEST_P(TableTest, LocatesOnOneOrSeveralKeyColumns)
{
    const LocateCase cases[] = {
        {"Name", {"wheat"}, false, "Wheat"},
        {"Name", {"WHEAT "}, false, nullptr},
        {"Crop_Code", {"12"}, false, "Corn, grain"},
        {"Crop_Code", {" 12.0"}, false, "Corn, grain"},
        {"Crop_Code;Province", {"12", "m"}, false, "Corn, silage"},
        {"crop_code;PROVINCE", {"12", "P"}, false, nullptr},
        {"Yield", {"70.25"}, false, "Wheat"},
        {"Yield", {""}, false, "Barley"},
        {"Crop_Code", {"twelve"}, false, nullptr},
        {"Crop_Code", {"12", "M"}, false, nullptr},
        {"NoSuchColumn", {"x"}, false, nullptr},
        {"Name", {"corn"}, true, "Corn, grain"},
        {"Name;Province", {"corn", "M"}, true, "Corn, silage"},
        {"Name", {"corn"}, false, nullptr},
        {"Name", {"soy"}, true, "Soybeans"},
    };
    Table table;
    openCrops(table);
    for (const LocateCase& c : cases) {
        table.moveTo(6);
        const bool found = table.locate(c.keys, c.values, LocateOptions{c.partial});
        // Every case has at least one value, so values[0] is always valid here.
        EXPECT_EQ(found, c.expectedName != nullptr) << c.keys << " " << c.values[0];
        // Testing expectedName as well keeps a null name from being compared if locate succeeds
        // unexpectedly.
        if (found && c.expectedName) {
            EXPECT_EQ(table.field("Name").asText(), c.expectedName) << c.keys;
        }
    }
}

// Runs the edit cycle. Wheat's new Float reads back as "71.5" before the post. cancel drops the
// unposted rename and returns the table to browse, where setting a field throws. A move during
// append posts the new record, bringing the count to 7. Deleting Soybeans leaves Wheat current.
// After the cache is cleared, the reopen shows the six names in file order with Sorghum last, and
// Wheat's posted values.
TEST_P(TableTest, EditsPostsCancelsAndDeletes)
{
    Table table;
    openCrops(table);
    ASSERT_TRUE(table.locate("Name", "Wheat"));
    table.edit();
    table.field("Yield").setFloat(71.5);
    table.field("Crop_Code").setInteger(33);
    EXPECT_EQ(table.field("Yield").asText(), "71.5");
    table.post();
    table.edit();
    table.field("Name").setText("Rye");
    table.cancel();
    EXPECT_EQ(table.field("Name").asText(), "Wheat");
    EXPECT_THAT([&] { table.field("Name").setText("x"); }, ::testing::Throws<TableError>());

    table.append();
    table.field("Name").setText("Sorghum");
    table.field("Yield").setNull();
    table.next(); // moving posts
    EXPECT_EQ(table.recordCount(), 7u);

    ASSERT_TRUE(table.locate("Name", "soybeans"));
    EXPECT_TRUE(table.deleteRecord());
    EXPECT_EQ(table.field("Name").asText(), "Wheat");
    table.close();

    TableCache::instance().clear();
    // The cache was cleared, so this open reads the file itself, not the copy in memory.
    openCrops(table);
    EXPECT_EQ(names(table),
              (std::vector<std::string>{"Corn, grain", "Wheat", "Corn, silage", "Barley", "Oats", "Sorghum"}));
    ASSERT_TRUE(table.locate("Name", "Wheat"));
    EXPECT_EQ(table.field("Crop_Code").asInteger(), 33);
    EXPECT_DOUBLE_EQ(table.field("Yield").asFloat(), 71.5);
}

// Per the comment below, post writes by renaming a new file over the table. With a directory in
// the table's place the post throws and names the file. The table stays in Edit and keeps "Maize",
// so a second post after the directory is removed succeeds. The final count of one directory entry
// shows that neither post left a stray file behind.
TEST_P(TableTest, KeepsTheChangeInTheEditBufferWhenThePostCannotWrite)
{
    Table table;
    openCrops(table);
    table.edit();
    table.field("Name").setText("Maize");
    // A directory in the table's place makes the rename fail.
    std::filesystem::remove(dir_ / fileName_);
    // The child entry keeps the directory from being empty; remove_all below clears both.
    std::filesystem::create_directories(dir_ / fileName_ / "occupied");
    EXPECT_THAT([&] { table.post(); }, ThrowsMessage<TableError>(HasSubstr(fileName_)));
    EXPECT_EQ(table.state(), Table::State::Edit);
    EXPECT_EQ(table.field("Name").asText(), "Maize");
    std::filesystem::remove_all(dir_ / fileName_);
    table.post();
    table.close();
    TableCache::instance().clear();
    openCrops(table);
    EXPECT_EQ(table.field("Name").asText(), "Maize");
    EXPECT_EQ(table.recordCount(), 6u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

// Two tables on one file keep each other's posts. grid edits a copy it read before viewer's post,
// yet viewer's Oats yield and new Rye survive grid's rename of record 1. grid then deletes its
// current record (Maize), and refresh shows the merged result. The second half clears the cache so
// that other's write looks like another program's. viewer's post then fails with "another
// program", and after cancel and refresh it reads the new file.
TEST_P(TableTest, KeepsTheChangesOfTwoTablesOnOneFile)
{
    Table grid;
    Table viewer;
    openCrops(grid);
    openCrops(viewer);
    ASSERT_TRUE(viewer.locate("Name", "Oats"));
    viewer.edit();
    viewer.field("Yield").setFloat(81);
    viewer.post();
    grid.edit(); // on a copy read before the viewer's post
    grid.field("Name").setText("Maize");
    grid.post();
    viewer.append();
    viewer.field("Name").setText("Rye");
    viewer.post();
    ASSERT_TRUE(grid.deleteRecord());
    grid.refresh();
    EXPECT_EQ(names(grid),
              (std::vector<std::string>{"Soybeans", "Wheat", "Corn, silage", "Barley", "Oats", "Rye"}));
    ASSERT_TRUE(grid.locate("Name", "Oats"));
    EXPECT_EQ(grid.field("Yield").asText(), "81");

    // Another program rewrites the file: our record ids mean nothing there.
    TableCache::instance().clear();
    // The pause gives other's rewrite a later modification time than the write that viewer last
    // saw.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Table other;
    openCrops(other);
    other.edit();
    other.field("Name").setText("Spelt");
    other.post();
    viewer.edit();
    viewer.field("Name").setText("Millet");
    EXPECT_THAT([&] { viewer.post(); }, ThrowsMessage<TableError>(HasSubstr("another program")));
    viewer.cancel();
    viewer.refresh();
    viewer.first();
    EXPECT_EQ(viewer.field("Name").asText(), "Spelt");
}

// afterScroll fires once on open and once per actual move, and also when locate lands again on the
// current record. It does not fire for a next at the end or for a failed locate: open 1, next 2,
// last 3, locate 4, locate again 5. beforeDelete sees the current record, and its false return
// makes deleteRecord return false and keep the record.
TEST_P(TableTest, RunsEventHandlersAndLetsBeforeDeleteRefuse)
{
    Table table;
    int scrolls = 0;
    std::vector<std::string> asked;
    table.setAfterScroll([&](Table&) { ++scrolls; });
    table.setBeforeDelete([&](Table& t) {
        asked.push_back(t.field("Name").asText());
        return t.field("Name").asText() != "Oats";
    });
    openCrops(table);
    EXPECT_EQ(scrolls, 1);
    table.next();
    table.last();
    table.next(); // already at the end: no scroll
    EXPECT_EQ(scrolls, 3);
    EXPECT_TRUE(table.locate("Name", "Oats"));
    EXPECT_TRUE(table.locate("Name", "Oats")); // the current record again
    EXPECT_EQ(scrolls, 5);
    EXPECT_FALSE(table.locate("Name", "Rice"));
    EXPECT_EQ(scrolls, 5);
    EXPECT_FALSE(table.deleteRecord());
    EXPECT_EQ(table.recordCount(), 6u);
    table.first();
    EXPECT_TRUE(table.deleteRecord());
    EXPECT_EQ(asked, (std::vector<std::string>{"Oats", "Corn, grain"}));
    EXPECT_EQ(table.recordCount(), 5u);
}

// insert at record 3 opens an unposted record. Deleting it only drops the new record: beforeDelete
// is not asked, the table returns to browse on Wheat with six records, and the file bytes stay the
// same.
TEST_P(TableTest, DeleteDuringAnInsertDropsOnlyTheNewRecord)
{
    Table table;
    bool asked = false;
    table.setBeforeDelete([&](Table&) { return asked = true; });
    openCrops(table);
    table.moveTo(3);
    const std::string before = dir_.read(fileName_);
    table.insert();
    table.field("Name").setText("Rye");
    EXPECT_TRUE(table.deleteRecord());
    EXPECT_FALSE(asked);
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(table.recordCount(), 6u);
    EXPECT_EQ(table.field("Name").asText(), "Wheat");
    EXPECT_EQ(dir_.read(fileName_), before);
}

// A bookmark follows its record, not its number: after record 1 is deleted, Wheat's bookmark finds
// it at number 2. The second delete removes Soybeans, which has become first, so its bookmark now
// fails.
TEST_P(TableTest, ReturnsToBookmarks)
{
    Table table;
    openCrops(table);
    table.moveTo(3);
    const Table::Bookmark wheat = table.bookmark();
    table.moveTo(2);
    const Table::Bookmark soy = table.bookmark();
    table.first();
    ASSERT_TRUE(table.deleteRecord());
    ASSERT_TRUE(table.gotoBookmark(wheat));
    EXPECT_EQ(table.field("Name").asText(), "Wheat");
    EXPECT_EQ(table.recordNumber(), 2u);
    table.first();
    ASSERT_TRUE(table.deleteRecord());
    EXPECT_FALSE(table.gotoBookmark(soy));
}

// A read-only table refuses edit, append and deleteRecord with a TableError. The flag can be
// cleared on the open table, and edit then works at once.
TEST_P(TableTest, RefusesChangesWhenReadOnly)
{
    Table table;
    table.setReadOnly(true);
    openCrops(table);
    EXPECT_THAT([&] { table.edit(); }, ThrowsMessage<TableError>(HasSubstr("read-only")));
    EXPECT_THAT([&] { table.append(); }, ::testing::Throws<TableError>());
    EXPECT_THAT([&] { table.deleteRecord(); }, ::testing::Throws<TableError>());
    table.setReadOnly(false);
    table.edit();
    EXPECT_EQ(table.state(), Table::State::Edit);
}

// parseCount counts the parses done by the shared cache. Two opens of an unchanged file share one
// parse. This process's own post updates the cache entry, so reopening costs no parse and sees
// Maize. The second half puts the Maize bytes back over the file after other's Corn post, with a
// time 5 seconds later. The reopen must parse again, which makes parses + 2, and it reads Maize.
TEST_P(TableTest, SharesParsedTablesUntilTheFileChanges)
{
    TableCache::instance().clear();
    const size_t parses = TableCache::instance().parseCount();
    Table first;
    Table second;
    openCrops(first);
    openCrops(second);
    EXPECT_EQ(TableCache::instance().parseCount(), parses + 1);
    first.edit();
    first.field("Name").setText("Maize");
    first.post();
    second.close();
    openCrops(second); // our own write refreshed the cache entry
    EXPECT_EQ(TableCache::instance().parseCount(), parses + 1);
    EXPECT_EQ(second.field("Name").asText(), "Maize");

    // Another program rewrites the file: the size and time differ.
    second.close();
    // Saves the file as it is after the Maize post, so those bytes can be restored over the Corn
    // version below.
    std::filesystem::copy_file(dir_ / fileName_, dir_ / "copy", std::filesystem::copy_options::overwrite_existing);
    Table other;
    other.open(dir_.path(), fileName_);
    other.edit();
    other.field("Name").setText("Corn");
    other.post();
    const auto changedTime = std::filesystem::last_write_time(dir_ / fileName_);
    std::filesystem::rename(dir_ / "copy", dir_ / fileName_);
    // Moving the time forward makes the restored file's stamp differ from the one the cache kept
    // after the Corn post.
    std::filesystem::last_write_time(dir_ / fileName_, changedTime + std::chrono::seconds(5));
    openCrops(second);
    EXPECT_EQ(second.field("Name").asText(), "Maize");
    EXPECT_EQ(TableCache::instance().parseCount(), parses + 2);
}

// The name generator turns each TableType into a readable suffix for the test names.
INSTANTIATE_TEST_SUITE_P(BothFormats, TableTest, ::testing::Values(TableType::Dbase, TableType::Paradox),
                         [](const auto& info) { return info.param == TableType::Paradox ? "Paradox" : "Dbase"; });

// resolveCaseInsensitive returns the path of a name that exists exactly. Failing that, it returns
// a file whose name matches ignoring case. With "exact.DBF" and "EXACT.dbf" both present,
// "Exact.Dbf" must resolve to "EXACT.dbf". A name that is not found, even in a missing directory,
// comes back simply joined to the directory.
TEST(FileLookup, FindsNamesIgnoringCaseWhenTheExactNameIsMissing)
{
    TempDir dir;
    dir.write("Yields_And_N_Factors.db", "x");
    dir.write("exact.DBF", "x");
    dir.write("EXACT.dbf", "x");
    EXPECT_EQ(resolveCaseInsensitive(dir.path(), "Yields_And_N_Factors.DB"), dir / "Yields_And_N_Factors.db");
    EXPECT_EQ(resolveCaseInsensitive(dir.path(), "EXACT.dbf"), dir / "EXACT.dbf");
    EXPECT_EQ(resolveCaseInsensitive(dir.path(), "Exact.Dbf"), dir / "EXACT.dbf");
    EXPECT_EQ(resolveCaseInsensitive(dir.path(), "missing.db"), dir / "missing.db");
    EXPECT_EQ(resolveCaseInsensitive(dir / "no-such-dir", "a.db"), dir / "no-such-dir" / "a.db");
}

// A name without an extension gets the type's extension on create and on open, and open also
// resolves the case, from "userinputs" to UserInputs.dbf. With ByExtension, such a name is an
// error that mentions "extension".
TEST(TableOpen, GivesNamesWithoutExtensionTheExtensionOfTheType)
{
    TempDir dir;
    Table::create(dir.path(), "UserInputs", TableType::Dbase, {{"RecordName", FieldType::Text, 80}});
    EXPECT_TRUE(std::filesystem::exists(dir / "UserInputs.dbf"));
    Table table;
    table.open(dir.path(), "userinputs", TableType::Dbase);
    EXPECT_EQ(table.path(), dir / "UserInputs.dbf");
    EXPECT_THAT([&] { table.open(dir.path(), "UserInputs", TableType::ByExtension); },
                ThrowsMessage<TableError>(HasSubstr("extension")));
}

// fileExtension must agree with std::filesystem::path::extension on each name, including
// dot-files, "..", a trailing dot, two extensions, a dot in a directory part, a trailing slash and
// the empty name.
TEST(TableOpen, TakesTheExtensionOfANameAsAFileSystemPathDoes)
{
    for (const std::string_view name : {"Crops.db", "lists/North.DBF", "lists.v2/North", "lists/.db", ".db", "..",
                                        "a.", "a.tar.dbf", "folder/", "", "North"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fileExtension(name), std::filesystem::path(name).extension().string());
    }
}

// A missing file and an unknown extension both throw. Afterwards the table stays closed with zero
// records, and moving on a closed table throws.
TEST(TableOpen, ReportsMissingFilesAndUnknownExtensions)
{
    TempDir dir;
    Table table;
    EXPECT_THAT([&] { table.open(dir.path(), "Crops.db"); }, ThrowsMessage<TableError>(HasSubstr("Crops.db")));
    EXPECT_THAT([&] { table.open(dir.path(), "Crops.txt"); }, ThrowsMessage<TableError>(HasSubstr("extension")));
    EXPECT_FALSE(table.isOpen());
    EXPECT_EQ(table.recordCount(), 0u);
    EXPECT_THAT([&] { table.first(); }, ::testing::Throws<TableError>());
}

} // namespace
} // namespace verdalis
