// Keyed Paradox tables: records in the order of their key (the first
// keyFieldCount fields) and a primary index file (.PX) beside the table.
// The index is itself a Paradox file (file type 1) whose records hold the
// key of the first record of each data block, the block's number, its
// record count and a zero; with more blocks than one index block can name,
// a second level in block 1 names the index blocks the same way. One block
// chain runs through all index blocks.
// Keys compare by their stored bytes, which is the order of the "ascii"
// sort order; tables with another sort order are not written.
#pragma once

#include "tables/table_data.h"

#include <optional>
#include <string>

namespace verdalis {

// Why the engine cannot keep this keyed table in key order, or nothing.
std::optional<std::string> keyedWriteRefusal(const TableData& data);

// Puts the records of a keyed table into key order. Raises TableError
// naming the key when two records have the same one.
void sortByKey(TableData& data);

// The .PX file image for `data`, whose records are in key order.
std::string writeParadoxIndex(const TableData& data);

} // namespace verdalis
