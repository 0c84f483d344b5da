// The Paradox column kinds whose values live (in part) outside the record:
// memos, formatted memos, BLObs, OLE objects and graphics. A record holds
// the value's first bytes (its "leader"), then its place in the memo file
// (.MB) beside the table: a 4-byte offset whose low byte is the slot in a
// block shared by small values (0xFF for a block of its own), the 4-byte
// length and a 2-byte modification number. Values no longer than the
// leader are in the record alone. Also the BCD numbers, which the record
// holds in full.
#pragma once

#include "tables/byte_io.h"

#include <optional>
#include <string>
#include <string_view>

namespace verdalis {

// Size of the place of a value in the memo file at the end of the cell.
inline constexpr size_t kBlobPointerSize = 10;
// A BCD cell: a sign and scale byte and 32 packed decimal digits.
inline constexpr size_t kBcdSize = 17;

// The bytes of the value of a memo-kind cell; `memoFile` is nothing when the
// table has no memo file. Raises TableError (through `table`) naming
// `column` when the value is not where the cell says.
std::string blobValue(const ByteReader& table, const std::optional<ByteReader>& memoFile, std::string_view cell,
                      bool isGraphic, const std::string& column);

// The length of the value of a memo-kind cell, as the cell states it.
size_t blobLength(std::string_view cell, bool isGraphic);

// The number a BCD cell holds as decimal text ("-12.50"), or nothing for an
// empty cell. Raises TableError when the cell's scale is not `decimals`.
std::optional<std::string> bcdText(const ByteReader& table, std::string_view cell, int decimals,
                                   const std::string& column);

} // namespace verdalis
