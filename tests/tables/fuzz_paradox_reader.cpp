/*
 * Fuzz target for the Paradox reader. The table bytes go to readParadox together with the optional
 * memo bytes. A table the reader accepts is written back. A keyed table is first sorted by key on
 * a copy and given an index, and only then written.
 */
#include "fuzz_table_readers.h"
#include "tables/paradox_format.h"
#include "tables/paradox_index.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto input = verdalis::fuzzing::splitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    verdalis::fuzzing::exerciseReader(
        input.table, [&](std::string_view bytes) { return verdalis::readParadox(bytes, "fuzz.db", input.memo); },
        [](const verdalis::TableData& table) {
            if (!table.isKeyed()) {
                return verdalis::writeParadox(table);
            }
            // The copy is needed because the writer receives the table as const. Any result of
            // writeParadoxIndex is not kept, so the call only exercises the index writer on the
            // sorted rows.
            verdalis::TableData sorted = table;
            verdalis::sortByKey(sorted);
            verdalis::writeParadoxIndex(sorted);
            return verdalis::writeParadox(sorted);
        });
    return 0;
}
