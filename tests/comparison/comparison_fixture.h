// The bundled program folder, copied for one test case, with two more
// records of the field of "Brackwater Drained Corn": the same assessment
// with controlled drainage added, and the same assessment on another tract.
#pragma once

#include "program_folder.h"
#include "tables/table.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace verdalis::testing {

inline constexpr std::string_view baseRecord = "Brackwater Drained Corn";
inline constexpr std::string_view withDrainageRecord = "Brackwater With Controlled Drainage";
inline constexpr std::string_view otherTractRecord = "Brackwater Other Tract";

inline std::filesystem::path bundledProgram()
{
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    return std::filesystem::path(binary != nullptr ? binary : ".") / "Verdalis";
}

inline void copyBundledProgram(const ProgramFolder& folder)
{
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(bundledProgram())) {
        if (entry.path().filename() != "Verdalis") {
            fs::copy(entry.path(), fs::path(folder.dir()) / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }
}

// Appends a copy of the record with some columns changed.
inline void appendVariant(const ProgramFolder& folder, std::string_view source,
                          const std::map<std::string, std::string>& changes)
{
    Table table;
    table.open(folder.path("UserTables"), "UserInputs.dbf");
    if (!table.locate("RecordName", source)) {
        throw std::runtime_error("no record " + std::string(source));
    }
    std::map<std::string, std::string> columns;
    for (size_t index = 0; index < table.fieldCount(); ++index) {
        columns[table.fieldDef(index).name] = table.field(index).asText();
    }
    for (const auto& [column, value] : changes) {
        columns[column] = value;
    }
    table.append();
    for (const auto& [column, value] : columns) {
        table.field(column).setText(value);
    }
    table.post();
}

inline void addComparisonRecords(const ProgramFolder& folder)
{
    copyBundledProgram(folder);
    appendVariant(folder, baseRecord,
                  {{"RecordName", std::string(withDrainageRecord)}, {"BMPS", "3"}, {"BMPWidths", "-1"},
                   {"ACRES_AFF", "40"}});
    appendVariant(folder, baseRecord, {{"RecordName", std::string(otherTractRecord)}, {"TRACTNUM", "T-999"}});
}

} // namespace verdalis::testing
