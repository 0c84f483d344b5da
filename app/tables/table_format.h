// One entry point per operation for both formats.
#pragma once

#include "tables/table_data.h"
#include "tables/table_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdalis {

// ".db" Paradox, ".dbf" dBASE (any case); TableError for anything else.
TableFormat formatFromExtension(std::string_view fileName);
TableFormat formatFromExtension(const std::filesystem::path& path);

// The extension of the last component of `name` as std::filesystem::path
// takes it (".dbf" of "lists/North.dbf"; none of ".db" or ".."), without
// building a path: a list run opens tables thousands of times.
std::string_view fileExtension(std::string_view name);

// Decodes the table file `path` whose content is `bytes`, reading the files
// beside it that the table needs (memo files, a dBASE .cpg file). A long
// dBASE table is decoded by up to `threads` threads.
TableData decodeTable(TableFormat format, std::string_view bytes, const std::filesystem::path& path,
                      unsigned threads = 1);
std::string encodeTable(const TableData& data);

// What the table file needs before it is written: keyed Paradox tables go
// into key order (TableError for two records with one key).
void prepareForWrite(TableData& data);

// A file that is written beside the table: its extension and content.
struct CompanionFile {
    std::string extension;
    std::string bytes;
};
// The primary index of a keyed Paradox table, written with the table.
std::optional<CompanionFile> encodeCompanion(const TableData& data);

// What appending the last `appended` records of `data` changes in its file,
// when the format can append them in place; nothing when the whole file
// must be written.
std::optional<FilePatch> appendPatch(const TableData& data, size_t appended = 1);

// Writes `data` (prepared for writing) as the table file `path` and its
// companion, each replaced whole (replaceFile).
void writeTable(const std::filesystem::path& path, const TableData& data);

// The on-disk column definitions for a new table.
std::vector<FieldDef> physicalFields(TableFormat format, std::vector<FieldDef> fields);

// Raises TableError when `value` cannot be stored in the column of `data`,
// and for every change of a column kept as stored.
void checkCell(const TableData& data, const FieldDef& field, const Value& value);

// Why the engine cannot write this table back, or nothing when it can.
std::optional<std::string> writeRefusal(const TableData& data);

} // namespace verdalis
