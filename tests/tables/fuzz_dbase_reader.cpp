/*
 * Fuzz target for the dBASE reader: splits the input into table bytes and optional memo bytes,
 * reads the table with the memo as its companion, then rewrites it with writeDbase.
 */
#include "fuzz_table_readers.h"
#include "tables/dbase_format.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto input = verdalis::fuzzing::splitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    verdalis::DbaseCompanions companions;
    companions.memoFile = input.memo;
    verdalis::fuzzing::exerciseReader(
        input.table, [&](std::string_view bytes) { return verdalis::readDbase(bytes, "fuzz.dbf", companions); },
        verdalis::writeDbase);
    return 0;
}
