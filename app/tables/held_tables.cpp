#include "tables/held_tables.h"

#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "tables/table_format.h"

namespace verdalis {

HeldTables::HeldTables(std::vector<std::filesystem::path> paths) : paths_(std::move(paths))
{
    for (const std::filesystem::path& path : paths_) {
        TableCache::instance().hold(path);
    }
}

HeldTables::~HeldTables()
{
    TableCache& cache = TableCache::instance();
    for (const std::filesystem::path& path : paths_) {
        const std::optional<LoadedTable> unwritten = cache.release(path);
        // A file deleted or replaced meanwhile is not overwritten with
        // content that belonged to the file before.
        if (!unwritten || fileStamp(path) != unwritten->stamp) {
            continue;
        }
        try {
            writeTable(path, *unwritten->data);
            cache.store(path, unwritten->data);
        } catch (const TableError&) {
            // Reopening reads the old file.
        }
    }
}

} // namespace verdalis
