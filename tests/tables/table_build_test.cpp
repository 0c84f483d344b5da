/*
 * Tests building a table from a schema CSV and a data CSV, in the Paradox or dBase format chosen
 * by the output file's extension, and then reading it back. Bad input fails with a BuildError
 * whose message names the file, line and column, and a failed build leaves no output file. The
 * command-line tool is run through the shell to build, dump and describe tables, with its exit
 * status checked: 0 on success, 1 with the message on stderr, 2 for an unknown command. Its dumps
 * of fixtures other programs wrote show numbers in decimal form and empty numbers as empty cells.
 */
#include "tables/table.h"
#include "tables/table_build.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace verdalis {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

// Each schema row gives name, type, size and required (1 or 0); only the text column has a size.
constexpr std::string_view kSchema = "name,type,size,required\n"
                                     "Crop_Code,integer,,1\n"
                                     "Name,text,12,1\n"
                                     "NUE,float,,0\n"
                                     "Legume,logical,,0\n"
                                     "Updated,date,,0\n";

// The quoted cell keeps its comma, and the empty cells in the second record become nulls.
constexpr std::string_view kData = "Crop_Code,Name,NUE,Legume,Updated\n"
                                   "12,\"Corn, grain\",55.5,false,2024-01-31\n"
                                   "7,Soybeans,,true,\n";

// The parameter is the output file name, and its extension picks the format.
class TableBuild : public ::testing::TestWithParam<const char*> {
protected:
    void build(std::string_view schema, std::string_view data)
    {
        dir_.write("schema.csv", schema);
        dir_.write("data.csv", data);
        buildTable(dir_ / "schema.csv", dir_ / "data.csv", dir_ / GetParam());
    }
    TempDir dir_;
};

TEST_P(TableBuild, BuildsTheTableFromSchemaAndData)
{
    build(kSchema, kData);
    Table table;
    table.open(dir_.path(), GetParam());
    ASSERT_EQ(table.fieldCount(), 5u);
    EXPECT_EQ(table.fieldDef(0).type, FieldType::Integer);
    EXPECT_EQ(table.fieldDef(1).size, 12);
    EXPECT_EQ(table.recordCount(), 2u);
    EXPECT_EQ(table.field("Name").asText(), "Corn, grain");
    EXPECT_EQ(table.field("NUE").asText(), "55.5");
    EXPECT_EQ(table.field("Updated").asText(), "2024-01-31");
    table.next();
    // The second record's empty NUE cell reads back as null, and the data's lowercase true reads
    // back as True.
    EXPECT_TRUE(table.field("NUE").isNull());
    EXPECT_EQ(table.field("Legume").asText(), "True");
}

// A bad schema and data pair, with a piece of the message the build must report.
struct BadInput {
    const char* name;
    std::string schema;
    std::string data;
    const char* message;
};

TEST_P(TableBuild, NamesFileLineAndColumnOfBadInput)
{
    const std::string schema(kSchema);
    const std::string header = "Crop_Code,Name,NUE,Legume,Updated\n";
    const BadInput cases[] = {
        {"schema header", "name,type,size\nA,text,4\n", "A\n", "schema.csv:1: the header"},
        {"unknown type", schema + "Extra,blob,,0\n", "", "schema.csv:7: column Extra: unknown type 'blob'"},
        {"text without size", "name,type,size,required\nA,text,,0\n", "A\n", "schema.csv:2: column A: text size"},
        {"text too long size", "name,type,size,required\nA,text,256,0\n", "A\n", "column A: text size"},
        {"size on integer", "name,type,size,required\nA,integer,4,0\n", "A\n", "column A: only text"},
        {"required flag", "name,type,size,required\nA,integer,,yes\n", "A\n", "column A: required must be"},
        {"duplicate", "name,type,size,required\nA,integer,,0\na,float,,0\n", "A,a\n", "schema.csv:3: column a"},
        {"data header", schema, "Crop_Code,Name\n1,x\n", "data.csv:1: the header"},
        {"cell count", schema, header + "1,x,2\n", "data.csv:2: the record has 3 cells"},
        {"not an integer", schema, header + "1,x,,,\n2.5,y,,,\n", "data.csv:3: column Crop_Code:"},
        {"integer range", schema, header + "3000000000,x,,,\n", "data.csv:2: column Crop_Code"},
        {"not a number", schema, header + "1,x,abc,,\n", "data.csv:2: column NUE"},
        {"text too long", schema, header + "1,abcdefghijklm,,,\n", "data.csv:2: column Name: the text has 13"},
        {"not in 1252", schema, header + "1,\xE6\xBC\xA2,,,\n", "data.csv:2: column Name"},
        {"logical", schema, header + "1,x,,maybe,\n", "data.csv:2: column Legume"},
        {"date form", schema, header + "1,x,,,1/31/2024\n", "data.csv:2: column Updated"},
        {"impossible date", schema, header + "1,x,,,2023-02-29\n", "data.csv:2: column Updated"},
        {"required empty", schema, header + "1,,,,\n", "data.csv:2: column Name: the column is required"},
        {"quoting", schema, header + "1,\"x,,,\n", "data.csv:2: a quoted field is not closed"},
    };
    for (const BadInput& c : cases) {
        // The output is removed before each case, so the check below sees only what this build
        // left.
        std::filesystem::remove(dir_ / GetParam());
        EXPECT_THAT([&] { build(c.schema, c.data); }, ::testing::ThrowsMessage<BuildError>(HasSubstr(c.message)))
            << c.name;
        // A failed build must not leave a partial table behind.
        EXPECT_FALSE(std::filesystem::exists(dir_ / GetParam())) << c.name;
    }
}

// Names the instances Paradox and Dbase after the parameter's extension.
INSTANTIATE_TEST_SUITE_P(BothFormats, TableBuild, ::testing::Values("out.db", "out.dbf"),
                         [](const auto& info) { return std::string(info.param).ends_with(".db") ? "Paradox" : "Dbase"; });

TEST(TableBuildLimits, KeepsDbaseColumnNamesToTenCharacters)
{
    TempDir dir;
    // The 15-character name is refused for dBase at its schema line and accepted for Paradox, and
    // an output extension that names neither format is refused.
    dir.write("schema.csv", "name,type,size,required\nYield_Reduction,float,,0\n");
    dir.write("data.csv", "Yield_Reduction\n1\n");
    EXPECT_THAT([&] { buildTable(dir / "schema.csv", dir / "data.csv", dir / "t.dbf"); },
                ::testing::ThrowsMessage<BuildError>(HasSubstr("schema.csv:2: column Yield_Reduction")));
    buildTable(dir / "schema.csv", dir / "data.csv", dir / "t.db");
    EXPECT_THAT([&] { buildTable(dir / "schema.csv", dir / "data.csv", dir / "t.csv"); },
                ::testing::ThrowsMessage<BuildError>(HasSubstr("extension")));
}

// The command line: dump, info and build, and exit status 1 with the message.
TEST(TablesTool, BuildsDumpsAndReportsErrors)
{
    const std::string tool = VERDALIS_TABLES_TOOL;
    TempDir dir;
    dir.write("schema.csv", kSchema);
    dir.write("data.csv", kData);
    // Runs the tool inside the temporary directory with stdout to out.txt and stderr to err.txt,
    // and returns its exit status, or -1 when it did not exit normally.
    const auto run = [&](const std::string& arguments) {
        const std::string command = "cd '" + dir.path().string() + "' && '" + tool + "' " + arguments
            + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run("build schema.csv data.csv Crops.db"), 0);
    // The dump names the table crops.DB although it was built as Crops.db, so the tool is expected
    // to find it despite the different case.
    ASSERT_EQ(run("dump crops.DB"), 0);
    // The dump quotes the cell with a comma again and writes logical values as False and True.
    EXPECT_EQ(dir.read("out.txt"), "Crop_Code,Name,NUE,Legume,Updated\n"
                                   "12,\"Corn, grain\",55.5,False,2024-01-31\n"
                                   "7,Soybeans,,True,\n");
    ASSERT_EQ(run("info Crops.db"), 0);
    EXPECT_THAT(dir.read("out.txt"), HasSubstr("type: Paradox\nrecords: 2\ncolumns: 5\n  Crop_Code integer 4\n"));
    // An x in the integer column makes the next build fail with exit status 1.
    dir.write("data.csv", "Crop_Code,Name,NUE,Legume,Updated\nx,y,,,\n");
    EXPECT_EQ(run("build schema.csv data.csv Crops.dbf"), 1);
    EXPECT_THAT(dir.read("err.txt"), HasSubstr("data.csv:2: column Crop_Code"));
    EXPECT_EQ(run("dump missing.dbf"), 1);
    EXPECT_EQ(run("frobnicate"), 2);
}

// GDAL wrote EmptyNumbers.dbf (code page 850, empty numbers as '*'), pxlib
// wrote Cp437Memo.db with its memo file.
TEST(TablesTool, DumpsTablesOtherProgramsWroteWithNumbersInDecimalForm)
{
    const std::string tool = VERDALIS_TABLES_TOOL;
    const std::string fixtures = VERDALIS_TABLE_FIXTURES;
    TempDir dir;
    const auto dump = [&](const std::string& file) {
        // Output goes to out.txt in the temporary directory and is read back after each dump.
        const std::string command = "'" + tool + "' dump '" + fixtures + "/" + file + "' >'" + (dir / "out.txt").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file;
        return dir.read("out.txt");
    };
    // The second GDAL row's empty numbers come out as empty cells.
    EXPECT_EQ(dump("EmptyNumbers.dbf"), "FIELD,ACRES,RATE\n"
                                        "Nord \u00E9t\u00E9,100000,0.0001\n"
                                        "\u00D8stre \u00BD,,\n"
                                        "plain,12.5,-3\n");
    // The long memo is read from the memo file and quoted because it contains a comma; the last
    // row's empty memo is an empty cell.
    EXPECT_EQ(dump("Cp437Memo.db"),
              "Name,Amount,Count,Day,Notes\n"
              "Ma\u00EFs \u00E9t\u00E9,100000,12,2024-04-24,short\n"
              "\u00C5ker \u00BD,0.0001,-3,2000-01-01,\"Soil samples taken in spring; the \u00E9tude of the north "
              "field continues. This memo is longer than the part of it that the record holds, so it lives in the "
              "memo file.\"\n"
              "plain,-2.5,0,0001-01-01,\n");
}

} // namespace
} // namespace verdalis
