// dBASE tables (.dbf) of dBASE III to 7, FoxPro and Visual FoxPro: a header,
// one descriptor per column, a 0x0D terminator, fixed-length records that
// start with a deletion flag, and a 0x1A end-of-file marker.
//   Column types C (character), N and F (numeric, as right-aligned decimal
//   text), L (logical) and D (date as YYYYMMDD) are read and written.
//   Memo columns (M, and the binary G, P and B) keep their values in a memo
//   file beside the table (dbase_memo.h); the binary kinds of Visual
//   FoxPro (I, Y, T, B, V, Q, 0) and dBASE 7 (I, +, O, @) are read too.
//   Those columns keep their stored bytes and cannot be changed.
//   Text is in the code page that a .cpg file beside the table names, else
//   in the one of the language driver byte; Windows-1252 when neither says.
//   Records marked deleted stay invisible and stay in their place when the
//   table is written again. A table read from a file keeps its header.
#pragma once

#include "tables/table_data.h"
#include "tables/table_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdalis {

// The files beside a table that its reading needs.
struct DbaseCompanions {
    std::optional<std::string_view> memoFile; // .dbt or .fpt
    std::optional<std::string_view> codePageFile; // .cpg
};

// Raises TableError naming `fileName` when the bytes are not a table this
// reader can trust. A long table is decoded by up to `threads` threads, each
// taking a range of its records.
TableData readDbase(std::string_view bytes, const std::string& fileName, const DbaseCompanions& companions = {},
                    unsigned threads = 1);

// The extension of the memo file that the table's version byte calls for
// (".dbt", ".fpt"), or nothing when it has none.
std::optional<std::string> dbaseMemoExtension(std::string_view bytes);

// The complete file image of `data`.
std::string writeDbase(const TableData& data);

// What an append of the table's last `appended` records changes in its
// file: the records (and the end-of-file mark after them) at the end, and
// the header's date and record count. Nothing when they cannot be appended
// in place (a column kept in a memo file, deleted records among or after
// them); the whole file is written then.
std::optional<FilePatch> dbaseAppendPatch(const TableData& data, size_t appended = 1);

// An append of every record of `stored`, copied as it holds them instead of
// encoded again, after the `recordsInFile` records (deleted ones included)
// of the file of `data`: `stored` is the file image of another dBASE table
// with the same header as that file but for its date and record count.
// Only the columns and header of `data` are looked at, not its rows.
struct StoredAppend {
    FilePatch patch;
    size_t records = 0;
};
// Raises TableError naming `storedName` when the headers differ, when
// `stored` is cut short or holds a record marked deleted, and for columns
// kept in a memo file.
StoredAppend dbaseAppendStoredPatch(const TableData& data, size_t recordsInFile, std::string_view stored,
                                    const std::string& storedName);

// The on-disk definitions for columns created from `fields`: text keeps its
// size, integers become N(11,0), floats N(20,10), dates D(8), logicals L(1).
// Raises TableError for types dBASE does not have.
std::vector<FieldDef> dbaseFields(std::vector<FieldDef> fields);

// Raises TableError when `value` does not fit the column on disk, and for
// integer columns outside the 32-bit range.
void checkDbaseCell(const FieldDef& field, const Value& value, uint16_t codePage);

} // namespace verdalis
