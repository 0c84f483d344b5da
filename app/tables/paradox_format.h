// Paradox data tables (.db), versions 3 to 7 for reading and 4, 5 and 7 for
// writing. Layout:
//   header (headerSize bytes, little-endian): record size, header size, file
//     type (0 keyed, 2 unkeyed), block size in KB, record count, block
//     counts and the first and last block of the record chain, field count,
//     key field count, sort order, file version, auto-increment value; from
//     version 4 on a second part with the DOS code page; then one (type,
//     size) pair per field, the table name, the field names (NUL-terminated),
//     the field numbers and the sort order name.
//   data blocks of blockSize bytes, numbered from 1: next block, previous
//     block, "addDataSize" (the bytes of records beyond the first, so a
//     block holds addDataSize / recordSize + 1 records; negative when empty),
//     then the records.
//   field values big-endian; whole numbers and dates with the sign bit
//     flipped; doubles with the sign bit set when positive and every bit
//     inverted when negative; all-zero bytes are an empty value.
// Keyed tables are read through their block chain, which keeps the key
// order; the primary index (.PX) beside them is not needed for that.
// Text is in the code page of the header (DOS code page 437 before version
// 4, whose header has none). Memo kinds keep their values in the memo file
// (.MB); see paradox_blob.h.
#pragma once

#include "tables/table_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdalis {

// `memoFile` is the content of the .MB file beside the table, if any.
TableData readParadox(std::string_view bytes, const std::string& fileName,
                      std::optional<std::string_view> memoFile = std::nullopt);

// Raises TableError for versions before 4. Keyed tables must be in key
// order (see paradox_index.h); their index is written apart.
std::string writeParadox(const TableData& data);

// How writeParadox lays the records into blocks: block n (from 1) holds the
// records from (n - 1) * recordsPerBlock on.
struct ParadoxBlockLayout {
    size_t recordSize = 0;
    uint8_t blockSizeKb = 0;
    size_t recordsPerBlock = 0;
    size_t blockCount = 0;
};
ParadoxBlockLayout paradoxBlockLayout(const TableData& data);

// The type code the header gives the field.
uint8_t paradoxTypeCode(const FieldDef& field);

// The bytes of a record as the table file holds them.
std::string paradoxRecord(const TableData& data, const Row& row);

// Text keeps its size; the other types take their fixed on-disk sizes.
std::vector<FieldDef> paradoxFields(std::vector<FieldDef> fields);

void checkParadoxCell(const FieldDef& field, const Value& value, uint16_t codePage);

// The file version bytes the writer uses for Paradox 4, 5 and 7.
constexpr uint8_t kParadox4Version = 0x09;
constexpr uint8_t kParadox5Version = 0x0B;
constexpr uint8_t kParadox7Version = 0x0C;

// Versions 4 and later carry the header part that the writer produces.
bool isWritableParadoxVersion(uint8_t fileVersionId);

} // namespace verdalis
