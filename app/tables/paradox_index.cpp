/*
 * Builds the primary index (.PX) of a keyed Paradox table and puts its rows in order beforehand.
 * sortByKey orders the rows by the bytes of their encoded key fields and rejects duplicate keys,
 * so each data block starts with its smallest key. writeParadoxIndex takes the block layout from
 * paradoxBlockLayout and makes one entry per data block. When those entries overflow one index
 * block, it adds a second level. It then writes a 0x800-byte header and the chained index blocks.
 * keyedWriteRefusal turns away every sort order except ascii.
 */
#include "tables/paradox_index.h"

#include "tables/byte_io.h"
#include "tables/cell_value.h"
#include "tables/paradox_format.h"
#include "tables/sortable_number.h"
#include "tables/table_error.h"
#include "tables/text_fold.h"

#include <algorithm>

namespace verdalis {
namespace {

constexpr uint8_t kPrimaryIndexFile = 1;
constexpr size_t kIndexHeaderSize = 0x800;
constexpr size_t kFixedHeaderEnd = 0x58;
constexpr size_t kBlockHeaderSize = 6;
constexpr size_t kKilobyte = 1024;
constexpr size_t kShortSize = 2;
// Block number, record count and a zero after the key.
constexpr size_t kEntryTailFields = 3;
constexpr size_t kPointerSize = 4;
constexpr size_t kShortTableNameLength = 79;
constexpr size_t kVersion7TableNameLength = 261;
constexpr uint8_t kBcdType = 0x17;
// Fixed values of the native writer in index headers.
constexpr uint16_t kIndexChangeCount = 17;
constexpr uint8_t kIndexMark = 102;

// One index entry: the key bytes of the first record it covers, the block it points to (1-based),
// and how many records lie under that block.
struct IndexEntry {
    std::string key;
    size_t block;
    size_t records;
};

// The key fields are the leading keyFieldCount fields, so the key is a prefix of the record bytes.
size_t keySize(const TableData& data)
{
    size_t size = 0;
    for (size_t i = 0; i < data.paradox.keyFieldCount; ++i) {
        size += static_cast<size_t>(data.fields[i].size);
    }
    return size;
}

// Reuses the record encoding, so keys compare bytewise in the same order the table file stores
// them.
std::string keyBytes(const TableData& data, const Row& row)
{
    return paradoxRecord(data, row).substr(0, keySize(data));
}

// Readable form of the key for error messages, e.g. "7, Smith".
std::string keyText(const TableData& data, const Row& row)
{
    std::string text;
    for (size_t i = 0; i < data.paradox.keyFieldCount; ++i) {
        text += (i == 0 ? "" : ", ") + cellText(data.fields[i], row.cells[i]);
    }
    return text;
}

// Encodes the number like a two-byte whole-number field, big-endian with the sign bit flipped, so
// block 3 becomes 0x80 0x03.
void putShort(ByteWriter& out, size_t value)
{
    std::string bytes;
    putBigEndian(bytes, encodeWhole(static_cast<int64_t>(value), kShortSize), kShortSize);
    out.bytes(bytes);
}

// Each entry takes keySize + 6 bytes; the trailing zero matches kEntryTailFields.
void writeEntries(ByteWriter& out, const std::vector<IndexEntry>& entries)
{
    for (const IndexEntry& entry : entries) {
        out.bytes(entry.key);
        putShort(out, entry.block);
        putShort(out, entry.records);
        putShort(out, 0);
    }
}

} // namespace

// The comparison folds case, so "ASCII" passes too; any other name yields the message and nullopt
// means writing may go on.
std::optional<std::string> keyedWriteRefusal(const TableData& data)
{
    if (foldCase(data.paradox.sortOrderName) != "ascii") {
        return "keyed tables with the sort order '" + data.paradox.sortOrderName
               + "' are read-only (only the 'ascii' order is kept)";
    }
    return std::nullopt;
}

// Must run before writeParadoxIndex, which takes the first row of each data block as that block's
// lowest key.
void sortByKey(TableData& data)
{
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(data.rows.size());
    for (size_t r = 0; r < data.rows.size(); ++r) {
        keys.emplace_back(keyBytes(data, data.rows[r]), r);
    }
    // std::string compares bytes as unsigned char, and the row index breaks ties, so equal keys
    // end up next to each other.
    std::stable_sort(keys.begin(), keys.end());
    // Comparing neighbours is enough to find every duplicate once the keys are sorted.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].first == keys[i - 1].first) {
            throw TableError("key violation: two records have the key (" + keyText(data, data.rows[keys[i].second])
                             + ")");
        }
    }
    std::vector<Row> sorted;
    sorted.reserve(data.rows.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(data.rows[key.second]));
    }
    data.rows = std::move(sorted);
}

std::string writeParadoxIndex(const TableData& data)
{
    const ParadoxBlockLayout layout = paradoxBlockLayout(data);
    // Index records hold only the key plus block, count and zero, e.g. a 10-byte key gives 16
    // bytes.
    const size_t recordSize = keySize(data) + kEntryTailFields * kShortSize;
    const size_t blockSize = size_t{layout.blockSizeKb} * kKilobyte;
    // With 2 KB blocks and 16-byte entries this gives (2048 - 6) / 16 = 127 entries per block.
    const size_t entriesPerBlock = (blockSize - kBlockHeaderSize) / recordSize;
    std::vector<IndexEntry> level1;
    for (size_t block = 1; block <= layout.blockCount; ++block) {
        const size_t first = (block - 1) * layout.recordsPerBlock;
        // The last data block may be partial, e.g. 250 rows at 100 per block leaves 50 in block 3.
        const size_t count = std::min(layout.recordsPerBlock, data.rows.size() - first);
        level1.push_back({keyBytes(data, data.rows[first]), block, count});
    }
    // One index block names every data block, or a second level in block 1
    // names the index blocks that do.
    std::vector<IndexEntry> level2;
    // For example, 300 data blocks at 127 per block make groups starting at entries 0, 127 and
    // 254, and these point to index blocks 2, 3 and 4.
    if (level1.size() > entriesPerBlock) {
        for (size_t first = 0; first < level1.size(); first += entriesPerBlock) {
            const size_t last = std::min(first + entriesPerBlock, level1.size());
            size_t records = 0;
            for (size_t i = first; i < last; ++i) {
                records += level1[i].records;
            }
            // Block 1 holds the second level, so group k lands in block 2 + k, and its count sums
            // the records of its data blocks.
            level2.push_back({level1[first].key, 2 + first / entriesPerBlock, records});
        }
        // Only two levels are built, so every group entry must fit in the root block.
        if (level2.size() > entriesPerBlock) {
            throw TableError("too many records for the index of a keyed Paradox table");
        }
    }
    std::vector<std::vector<IndexEntry>> blocks;
    if (!level2.empty()) {
        blocks.push_back(level2);
    }
    for (size_t first = 0; first < level1.size(); first += entriesPerBlock) {
        blocks.emplace_back(level1.begin() + static_cast<std::ptrdiff_t>(first),
                            level1.begin() + static_cast<std::ptrdiff_t>(std::min(first + entriesPerBlock, level1.size())));
    }
    // The header describes the key fields only; the three numbers after
    // the key are implied.
    const size_t fieldCount = data.paradox.keyFieldCount;
    // 0x0C is kParadox7Version; from that version on, the name field is longer.
    const size_t tableNameLength = data.paradox.fileVersionId >= 0x0C ? kVersion7TableNameLength : kShortTableNameLength;

    ByteWriter out;
    out.u16le(static_cast<uint16_t>(recordSize));
    out.u16le(static_cast<uint16_t>(kIndexHeaderSize));
    out.u8(kPrimaryIndexFile);
    out.u8(layout.blockSizeKb);
    // The header field counts index entries of both levels, not table rows.
    out.u32le(static_cast<uint32_t>(level1.size() + level2.size()));
    out.u16le(static_cast<uint16_t>(blocks.size())); // next block
    out.u16le(static_cast<uint16_t>(blocks.size())); // file blocks
    out.u16le(blocks.empty() ? 0 : 1);               // first block
    out.u16le(static_cast<uint16_t>(blocks.size())); // last block
    out.u16le(kIndexChangeCount);
    out.padTo(0x1E);
    out.u16le(1); // the root block
    // Number of index levels: 1 when the root block names data blocks directly, 2 when it names
    // other index blocks.
    out.u8(level2.empty() ? 1 : 2);
    out.u16le(static_cast<uint16_t>(fieldCount));
    out.u16le(data.paradox.keyFieldCount);
    out.padTo(0x29);
    out.u8(data.paradox.sortOrder);
    out.padTo(0x2C);
    out.u8(kIndexMark);
    out.padTo(0x39);
    out.u8(data.paradox.fileVersionId);
    out.u16le(static_cast<uint16_t>(blocks.size())); // blocks in use
    out.padTo(0x51);
    // The offset just past the field pairs, the zero pointer and the table name written below.
    out.u16le(static_cast<uint16_t>(kFixedHeaderEnd + 2 * fieldCount + kPointerSize + tableNameLength));
    out.padTo(kFixedHeaderEnd);
    for (size_t i = 0; i < data.paradox.keyFieldCount; ++i) {
        const FieldDef& field = data.fields[i];
        out.u8(paradoxTypeCode(field));
        // BCD fields store their decimals where other types store their size.
        out.u8(static_cast<uint8_t>(paradoxTypeCode(field) == kBcdType ? field.decimals : field.size));
    }
    out.fill(kPointerSize);
    // Truncating to one byte under the field length keeps at least one NUL terminator.
    std::string tableName = data.paradox.tableName.substr(0, tableNameLength - 1);
    tableName.resize(tableNameLength, '\0');
    out.bytes(tableName);
    out.padTo(kIndexHeaderSize);
    // One chain through all blocks, the second level's first.
    for (size_t b = 0; b < blocks.size(); ++b) {
        const size_t start = out.size();
        // Block b is numbered b + 1, so the next block is b + 2 and the previous is b; 0 ends the
        // chain at either side.
        out.u16le(static_cast<uint16_t>(b + 1 == blocks.size() ? 0 : b + 2));
        out.u16le(static_cast<uint16_t>(b));
        // Same convention as the data blocks, namely the bytes beyond the first entry; every chunk
        // holds at least one entry.
        out.u16le(static_cast<uint16_t>((blocks[b].size() - 1) * recordSize));
        writeEntries(out, blocks[b]);
        out.padTo(start + blockSize);
    }
    return out.take();
}

} // namespace verdalis
