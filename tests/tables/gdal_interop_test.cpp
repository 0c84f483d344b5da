// dBASE tables between the engine and GDAL, an independent reader and
// writer: tables the engine writes read by GDAL, and tables GDAL writes read
// and rewritten here.
#include "command_run.h"
#include "tables/csv_reader.h"
#include "tables/table.h"
#include "table_rows.h"
#include "temp_dir.h"
#include "util/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace verdalis {
namespace {

using testing::TempDir;

// ogr2ogr's CSV output of the table, or nothing when GDAL is not installed.
std::optional<std::string> readWithGdal(const std::filesystem::path& file)
{
    return testing::commandOutput("ogr2ogr -f CSV /vsistdout/ '" + file.string() + "' 2>/dev/null");
}

// How GDAL shows what our engine reads as `ours`.
std::string gdalForm(FieldType type, const std::string& ours)
{
    switch (type) {
    case FieldType::Logical: return ours.empty() ? "?" : ours.substr(0, 1);
    case FieldType::Date: {
        std::string date = ours;
        std::replace(date.begin(), date.end(), '-', '/');
        return date;
    }
    default: return ours;
    }
}

TEST(GdalInterop, ReadsEveryValueOfEveryColumnTypeAsWeWroteIt)
{
    if (std::system("ogr2ogr --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "GDAL's ogr2ogr is not installed";
    }
    const std::vector<FieldDef> fields = {{"NAME", FieldType::Text, 40},
                                          {"CODE", FieldType::Integer},
                                          {"AMOUNT", FieldType::Float},
                                          {"ACTIVE", FieldType::Logical},
                                          {"SAMPLED", FieldType::Date}};
    const std::vector<std::vector<std::string>> rows = {
        {"Corn, grain", "12", "150.5", "True", "2024-02-29"},
        {"R\u00E9sum\u00E9 \u20AC \u0160 \u201Cquoted\u201D", "-2147483648", "-0.0000001", "False", "1901-01-01"},
        {"", "", "", "", ""},
        {"O'Brien \"x\"", "2147483647", "123456789.125", "", "9999-12-31"},
        {"two words", "0", "0", "True", "2000-01-01"},
    };
    TempDir dir;
    Table::create(dir.path(), "interop.dbf", TableType::Dbase, fields);
    Table table;
    table.open(dir.path(), "interop.dbf");
    testing::appendTextRows(table, rows);
    const auto output = readWithGdal(dir / "interop.dbf");
    ASSERT_TRUE(output.has_value());
    CsvReader reader(*output, "ogr2ogr output");
    std::vector<std::string> cells;
    ASSERT_TRUE(reader.next(cells));
    EXPECT_EQ(cells, (std::vector<std::string>{"NAME", "CODE", "AMOUNT", "ACTIVE", "SAMPLED"}));
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_TRUE(reader.next(cells)) << "row " << r;
        ASSERT_EQ(cells.size(), fields.size());
        table.moveTo(r + 1);
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string ours = table.field(i).asText();
            EXPECT_EQ(ours, rows[r][i]) << "row " << r << " column " << fields[i].name;
            if (fields[i].type == FieldType::Float && !ours.empty()) {
                EXPECT_NEAR(textToNumber(cells[i]), textToNumber(ours), std::fabs(textToNumber(ours)) * 1e-12)
                    << "row " << r;
            } else {
                EXPECT_EQ(cells[i], gdalForm(fields[i].type, ours)) << "row " << r << " column " << fields[i].name;
            }
        }
    }
    EXPECT_FALSE(reader.next(cells));
}

// A table written by GDAL from CSV: its empty numbers are runs of '*' and
// its text is in code page 850, named by a .cpg file beside it.
TEST(GdalInterop, ReadsAndRewritesTheTablesGdalWrites)
{
    if (std::system("ogr2ogr --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "GDAL's ogr2ogr is not installed";
    }
    TempDir dir;
    dir.write("fields.csv", "NAME,RATE,COUNT\n\"\u00C9t\u00E9\",1.5,3\n\"\u00D8rsted \u00BD\",,\n\"plain\",100000,-7\n");
    dir.write("fields.csvt", "\"String(12)\",\"Real(12.4)\",\"Integer(5)\"\n");
    const std::string convert = "cd '" + dir.path().string()
                                + "' && ogr2ogr -f 'ESRI Shapefile' -lco ENCODING=CP850 fields.dbf fields.csv 2>/dev/null";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    ASSERT_NE(dir.read("fields.dbf").find("**********"), std::string::npos) << "GDAL wrote no empty number";

    Table table;
    table.open(dir.path(), "fields.dbf");
    const testing::TextRows expected = {
        {"\u00C9t\u00E9", "1.5", "3"}, {"\u00D8rsted \u00BD", "", ""}, {"plain", "100000", "-7"}};
    EXPECT_EQ(testing::allText(table), expected);

    // Our change goes back in code page 850, which GDAL reads as we wrote it.
    table.moveTo(2);
    table.edit();
    table.field("NAME").setText("\u00D8re \u00E6");
    table.field("RATE").setText("0.0001");
    table.post();
    const auto output = readWithGdal(dir / "fields.dbf");
    ASSERT_TRUE(output.has_value());
    CsvReader reader(*output, "ogr2ogr output");
    std::vector<std::string> cells;
    ASSERT_TRUE(reader.next(cells));
    ASSERT_TRUE(reader.next(cells));
    ASSERT_TRUE(reader.next(cells));
    EXPECT_EQ(cells[0], "\u00D8re \u00E6");
    EXPECT_DOUBLE_EQ(textToNumber(cells[1]), 0.0001);
    EXPECT_EQ(cells[2], "");
}

} // namespace
} // namespace verdalis
