// Stamps taken once for a run: inside the scope this process still sees
// every change it makes itself, and another program's change shows once the
// scope ends.
#include "tables/steady_file_stamps.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "table_rows.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace verdalis {
namespace {

using testing::TempDir;
using testing::TextRows;

const std::vector<FieldDef> kColumns{FieldDef{.name = "NAME", .size = 10}};

void makeTable(const TempDir& dir, std::string_view name, const TextRows& rows)
{
    Table::create(dir.path(), name, TableType::Dbase, kColumns);
    Table table;
    table.open(dir.path(), name);
    testing::appendTextRows(table, rows);
}

TextRows rowsOf(const TempDir& dir, std::string_view name)
{
    Table table;
    table.open(dir.path(), name);
    return testing::allText(table);
}

TEST(SteadyFileStamps, ARunSeesItsOwnChangesAndAnotherProgramsAfterItEnds)
{
    TempDir dir;
    makeTable(dir, "crops.dbf", {{"Wheat"}});
    makeTable(dir, "other.dbf", {{"Corn"}, {"Alfalfa"}});
    const std::string otherBytes = dir.read("other.dbf");
    {
        const SteadyFileStamps run;
        EXPECT_EQ(rowsOf(dir, "crops.dbf"), (TextRows{{"Wheat"}}));

        // Another program puts other content under the name: the run goes on
        // with the version it read.
        dir.write("crops.dbf", otherBytes);
        EXPECT_EQ(rowsOf(dir, "crops.dbf"), (TextRows{{"Wheat"}}));

        // This process's own changes show at once: an append through another
        // table object, a table made after a lookup found none (under any
        // spelling of its name), a removal told of under another spelling of
        // the file's name.
        makeTable(dir, "mine.dbf", {{"Oats"}});
        EXPECT_THROW(rowsOf(dir, "later.dbf"), TableError);
        makeTable(dir, "later.dbf", {{"Rye"}});
        EXPECT_EQ(rowsOf(dir, "later.dbf"), (TextRows{{"Rye"}}));
        EXPECT_EQ(rowsOf(dir, "LATER.DBF"), (TextRows{{"Rye"}}));
        {
            Table mine;
            mine.open(dir.path(), "mine.dbf");
            testing::appendTextRows(mine, {{"Barley"}});
        }
        EXPECT_EQ(rowsOf(dir, "mine.dbf"), (TextRows{{"Oats"}, {"Barley"}}));
        std::filesystem::remove(dir / "mine.dbf");
        forgetFileStamp(dir / "MINE.DBF");
        EXPECT_THROW(rowsOf(dir, "mine.dbf"), TableError);

        // Writing its own files does not make the run take the stamps of the
        // others again.
        EXPECT_EQ(rowsOf(dir, "crops.dbf"), (TextRows{{"Wheat"}}));
    }
    EXPECT_EQ(rowsOf(dir, "crops.dbf"), (TextRows{{"Corn"}, {"Alfalfa"}}));
    TableCache::instance().clear();
}

} // namespace
} // namespace verdalis
