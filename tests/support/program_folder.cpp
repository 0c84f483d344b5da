/*
 * Gives each test case a folder of its own under the build directory named by VERDALIS_BINARY_DIR,
 * or the temporary folder when that is unset, keyed by process id and case name. The constructor
 * clears and recreates the folder, and the destructor removes it along with the process folder
 * once that is empty. addTable writes CSV schema and data sources through writeFile, hands them to
 * buildTable, then deletes them. addCompleteProgram builds a full set of tables and files this
 * way, while addBuiltProgram copies the build's program folder in.
 */
#include "program_folder.h"

#include "tables/table_build.h"

#include <cstdlib>
#include <fstream>
#include <set>

#include <unistd.h>

namespace verdalis::testing {

namespace fs = std::filesystem;

namespace {

fs::path foldersRoot()
{
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    // Without the variable, folders land in the system temporary folder, so tests still run
    // outside the build.
    return fs::path(binary != nullptr ? binary : fs::temp_directory_path().string()) / "test-program-folders";
}

} // namespace

ProgramFolder::ProgramFolder(std::string_view name)
{
    // Test programs run side by side: each process gets folders of its own.
    const fs::path path = foldersRoot() / std::to_string(::getpid()) / name;
    // A folder left by an earlier process that had the same id is wiped first, so each case starts
    // empty.
    fs::remove_all(path);
    fs::create_directories(path);
    dir_ = path.string();
}

ProgramFolder::~ProgramFolder()
{
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    // Removing a non-empty directory fails, and that error is ignored, so the process folder stays
    // while another case's folder is still in it.
    fs::remove(fs::path(dir_).parent_path(), ignored); // only when no other folder of this process is left
}

void ProgramFolder::addTable(std::string_view subdirectory, std::string_view name,
                             const std::vector<std::string>& columns, const Rows& rows)
{
    // The table builder writes the table once, where a post per row would
    // write it once a row.
    auto csvLine = [](const std::vector<std::string>& cells) {
        std::string line;
        for (const std::string& cell : cells) {
            // Every cell is quoted and the cells are comma-joined: {"Wheat", "1"} gives
            // "Wheat","1" followed by a newline.
            line += (line.empty() ? "\"" : ",\"") + cell + "\"";
        }
        return line + "\n";
    };
    std::string schema = "name,type,size,required\n";
    for (const std::string& column : columns) {
        // Each column gets the same definition: text, width 60, not required.
        schema += column + ",text,60,0\n";
    }
    // The header row of column names comes before the rows.
    std::string data = csvLine(columns);
    for (const auto& row : rows) {
        data += csvLine(row);
    }
    const fs::path scratch = fs::path(dir_) / "table-sources";
    // These relative paths resolve into scratch, which is where buildTable reads them.
    writeFile("table-sources/schema.csv", schema);
    writeFile("table-sources/data.csv", data);
    const fs::path folder = fs::path(dir_) / subdirectory;
    fs::create_directories(folder);
    buildTable(scratch / "schema.csv", scratch / "data.csv", folder / name);
    // The sources go after each build, so the next addTable starts from empty files and the
    // sources never stay in the folder.
    fs::remove_all(scratch);
}

void ProgramFolder::writeFile(std::string_view relative, std::string_view content)
{
    const fs::path file = fs::path(dir_) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void ProgramFolder::removeFile(std::string_view relative)
{
    fs::remove(fs::path(dir_) / relative);
}

bool ProgramFolder::exists(std::string_view relative) const
{
    return fs::exists(fs::path(dir_) / relative);
}

void ProgramFolder::addBuiltProgram()
{
    static const std::set<std::string> workingTables{"FertInfoTbl.db", "CropInfoTbl.dbf", "CCropInfoTbl.dbf",
                                                     "BMPInfoTbl.db", "BMPInfoTbl.dbf"};
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    const fs::path built = fs::path(binary != nullptr ? binary : ".") / "Verdalis";
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        // Files with these names are skipped; everything else in the built folder is copied.
        if (!workingTables.contains(entry.path().filename().string())) {
            // Subfolders are copied recursively, and existing entries are overwritten, including
            // any written here earlier.
            fs::copy(entry.path(), fs::path(dir_) / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }
}

void ProgramFolder::addCompleteProgram()
{
    addTable("CropTables", "Crops.db", {"Harlwig_Crop_Name", "Crop_Code"},
             {{"Wheat", "1"}, {"Corn", "2"}, {"Alfalfa", "3"}});
    addTable("CropTables", "CoverCropTable.dbf", {"Crop"}, {{"Rye"}, {"Oats"}});
    addTable("UserTables", "PartPDelivery.db", {"RecSlopeDist", "PartPDelFact"}, {{"0-100", "1"}, {"100-300", "0.8"}});
    // The duplicate and case-variant counties give start-up's lists repeated and near-repeated
    // names.
    addTable("CountyTables", "County_Stations.db", {"County", "LKey"},
             {{"Birch", "1"}, {"Alder", "2"}, {"ALDER", "3"}, {"Unknown", "4"}, {"Birch", "5"}});
    addTable("UserTables", "Tillage.db", {"Tillage", "Tillage_ID"},
             {{"-- Select a Tillage --", "0"}, {"Conventional Tillage", "1"}, {"No Till", "2"}});
    writeFile("TableLocations.ini",
              "[Version Changes]\r\nVersionType=Public\r\nVersionNum=2.5\r\nVersionDate=12/10/2026\r\n");
    writeFile("AutoCheckSettings.ini", "[Download Settings]\r\nAutoCheckForUpdates=false\r\n");
    writeFile("CREDITS_Verdalis.rtf", "{\\rtf1\\ansi Credits of the program\\par}");
    writeFile("SubWatersheds.rtf", "{\\rtf1\\ansi Impaired subwatersheds\\par}");
    writeFile("Verdalis_ListOfChanges.rtf", "{\\rtf1\\ansi Version history\\par}");
    writeFile("Verdalis_Manual_ond.rtf",
              "{\\rtf1\\ansi Manual ond\\par Calculating Surface and Subsurface Water Losses for Tamb: Drainage and "
              "Hydrologic Condition\\par Some words\\par Drainage (Tamb only)\\par More words\\par}");
}

} // namespace verdalis::testing
