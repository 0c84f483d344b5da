/*
 * Opens a reference table either at the location the table lookups give or by name inside a
 * folder, each as an owned reader that is null when the table cannot be found. Also quotes a text
 * for use as a term in a table filter.
 */
#include "phosphorus/table_access.h"

#include "util/case_insensitive_path.h"
#include "util/directory_listings.h"

#include <filesystem>

namespace verdalis::phosphorus {

namespace fs = std::filesystem;

std::unique_ptr<Table> openLocatedTable(const TableLookups& lookups, std::string_view tableName)
{
    const std::string location = lookups.GetTableLocation(tableName);
    if (location == kLookupError) {
        return nullptr;
    }
    const fs::path path(location);
    auto table = std::make_unique<Table>();
    // Table::open takes the folder and the file name separately, so the located path is split into
    // the two.
    table->open(path.parent_path(), path.filename().string());
    return table;
}

std::unique_ptr<Table> openTableIn(const std::string& directory, std::string_view tableName, std::string_view filter)
{
    // The existence check goes through resolveCaseInsensitive, while open is given the name as
    // passed.
    if (!pathExists(resolveCaseInsensitive(directory, tableName))) {
        return nullptr;
    }
    auto table = std::make_unique<Table>();
    table->setFilter(filter);
    table->open(directory, tableName);
    return table;
}

std::string quotedFilterValue(std::string_view value)
{
    std::string quoted = "'";
    for (char c : value) {
        quoted += c;
        // A quote inside the value is written twice, so can't becomes 'can''t'.
        if (c == '\'') {
            quoted += c;
        }
    }
    return quoted + "'";
}

} // namespace verdalis::phosphorus
