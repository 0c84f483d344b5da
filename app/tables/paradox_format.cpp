/*
 * Reads Paradox table files into TableData and writes TableData back as Paradox files. readParadox
 * runs readHeader, readFields and readBlocks in that order. The header gives the sizes and
 * version, the field descriptors give each cell's width, and the block chain is then walked from
 * the first block. Each cell is decoded, or, for kept columns, shown as a value and also stored as
 * raw bytes. writeParadox lays out a header in the version 4 layout, padded to whole 0x800-byte
 * granules, then fills numbered blocks in row order with records from paradoxRecord;
 * checkParadoxCell runs the same cell encoding without writing.
 */
#include "tables/paradox_format.h"

#include "tables/byte_io.h"
#include "tables/calendar.h"
#include "tables/code_page.h"
#include "tables/decimal_text.h"
#include "tables/paradox_blob.h"
#include "tables/sortable_number.h"
#include "tables/table_error.h"
#include "util/number_text.h"

#include <bit>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <set>

namespace verdalis {
namespace {

// Header offsets.
constexpr size_t kRecordSizeOffset = 0x00;
constexpr size_t kHeaderSizeOffset = 0x02;
constexpr size_t kFileTypeOffset = 0x04;
constexpr size_t kBlockSizeOffset = 0x05;
constexpr size_t kRecordCountOffset = 0x06;
constexpr size_t kBlocksInUseOffset = 0x0A;
constexpr size_t kFileBlocksOffset = 0x0C;
constexpr size_t kFirstBlockOffset = 0x0E;
constexpr size_t kLastBlockOffset = 0x10;
constexpr size_t kFieldCountOffset = 0x21;
constexpr size_t kKeyFieldCountOffset = 0x23;
constexpr size_t kEncryptionOffset = 0x25;
constexpr size_t kSortOrderOffset = 0x29;
constexpr size_t kFileVersionOffset = 0x39;
constexpr size_t kMaxBlocksOffset = 0x3A;
constexpr size_t kUnknown3EOffset = 0x3E;
constexpr size_t kAutoIncrementOffset = 0x49;
constexpr size_t kRealHeaderSizeOffset = 0x51;
constexpr size_t kUnknown56Offset = 0x56;
// Before version 4 the field descriptors start here; from version 4 on they start at
// kVersion4HeaderEnd.
constexpr size_t kFixedHeaderEnd = 0x58;
constexpr size_t kFileVersionWordOffset = 0x58;
constexpr size_t kFileVersionWord2Offset = 0x5A;
constexpr size_t kEncryption2Offset = 0x5C;
constexpr size_t kUpdateTimeOffset = 0x60;
constexpr size_t kHighFieldIdOffset = 0x64;
constexpr size_t kFieldNumbersOffset = 0x66;
constexpr size_t kSometimesFieldCountOffset = 0x68;
constexpr size_t kCodePageOffset = 0x6A;
constexpr size_t kDataHeaderFlagsOffset = 0x6C;
constexpr size_t kSortOrderNameOffset = 0x6E;
constexpr size_t kVersion4HeaderEnd = 0x78;

// readHeader accepts only these two file types.
constexpr uint8_t kKeyedTable = 0;
constexpr uint8_t kUnkeyedTable = 2;
constexpr uint8_t kOldestVersion = 0x03;
constexpr uint8_t kFirstVersion4 = 0x05;
// From version 4 on, encryption1 holds this marker and the encryption code
// moved to encryption2.
constexpr uint32_t kVersion4EncryptionMarker = 0xFF00FF00;
// The word at 0x3E is always this in tables Paradox wrote.
constexpr uint16_t kUnknown3EValue = 0x1F0F;
// The version words at 0x58 and 0x5A are the version byte plus this.
constexpr uint16_t kVersionWordBase = 0x0100;
// Fixed values of the native writer: the change counters at 0x2D and 0x2E,
// the byte at 0x56 and the two flags at 0x6C.
constexpr uint8_t kChangeCount1 = 2;
constexpr uint8_t kChangeCount2 = 1;
constexpr size_t kChangeCount1Offset = 0x2D;
constexpr uint8_t kUnknown56Value = 0x20;
constexpr uint16_t kDataHeaderFlags = 0x0101;
// The header offsets at 0x66 and 0x6E count from here.
constexpr size_t kHeaderPointerBase = kFixedHeaderEnd;
constexpr size_t kPointerSize = 4;
constexpr size_t kShortTableNameLength = 79;
constexpr size_t kVersion7TableNameLength = 261;
constexpr size_t kHeaderGranule = 0x800;
constexpr size_t kBlockHeaderSize = 6;
constexpr size_t kKilobyte = 1024;
// The block sizes accepted when reading and chosen from, smallest first, when writing.
constexpr uint8_t kBlockSizesKb[] = {1, 2, 3, 4, 8, 16, 32};
constexpr size_t kMaxFields = 255;
constexpr int kMaxAlphaLength = 255;

// Field type codes.
constexpr uint8_t kAlpha = 0x01;
constexpr uint8_t kDate = 0x02;
constexpr uint8_t kShort = 0x03;
constexpr uint8_t kLong = 0x04;
constexpr uint8_t kMoney = 0x05;
constexpr uint8_t kNumber = 0x06;
constexpr uint8_t kLogical = 0x09;
constexpr uint8_t kTime = 0x14;
constexpr uint8_t kTimestamp = 0x15;
constexpr uint8_t kAutoIncrement = 0x16;
constexpr uint8_t kMemo = 0x0C;
constexpr uint8_t kBlob = 0x0D;
constexpr uint8_t kFormattedMemo = 0x0E;
constexpr uint8_t kOle = 0x0F;
constexpr uint8_t kGraphic = 0x10;
constexpr uint8_t kBcd = 0x17;
constexpr uint8_t kBytes = 0x18;
constexpr int kMaxBcdDecimals = 32;

// An all-zero byte is the empty logical; these two are false and true.
constexpr uint8_t kLogicalFalse = 0x80;
constexpr uint8_t kLogicalTrue = 0x81;
constexpr int64_t kLastDayNumber = 3'652'059; // 9999-12-31
// The first millisecond after day kLastDayNumber, with timestamps counted in milliseconds on the
// same day numbering.
constexpr double kTimestampLimit = static_cast<double>((kLastDayNumber + 1) * kMillisecondsPerDay);

bool isValidTimestamp(double milliseconds)
{
    // Accepts from the start of day 1, which is one full day of milliseconds, up to the end of the
    // last day.
    return milliseconds >= static_cast<double>(kMillisecondsPerDay) && milliseconds < kTimestampLimit;
}

// One row of the type table: the file's code, the engine's kind, and the fixed cell size or 0 for
// sizes the header states.
struct TypeCode {
    uint8_t code;
    FieldType type;
    int size; // 0: variable (alpha, memo kinds, bytes)
    // The kinds whose value may live in the memo file.
    bool inMemoFile = false;
    const char* kind = nullptr; // binary kinds: what the value is
};

// Order matters: typeCodeFor takes the first entry of a kind, so Binary maps to the BLOb code and
// the other binary codes are only read.
constexpr TypeCode kTypeCodes[] = {
    {kAlpha, FieldType::Text, 0},          {kDate, FieldType::Date, 4},
    {kShort, FieldType::Short, 2},         {kLong, FieldType::Integer, 4},
    {kMoney, FieldType::Money, 8},         {kNumber, FieldType::Float, 8},
    {kLogical, FieldType::Logical, 1},     {kTime, FieldType::Time, 4},
    {kTimestamp, FieldType::Timestamp, 8}, {kAutoIncrement, FieldType::AutoIncrement, 4},
    {kMemo, FieldType::Memo, 0, true},     {kBlob, FieldType::Binary, 0, true, "BLOb"},
    {kFormattedMemo, FieldType::Binary, 0, true, "formatted memo"},
    {kOle, FieldType::Binary, 0, true, "OLE"}, {kGraphic, FieldType::Binary, 0, true, "graphic"},
    {kBcd, FieldType::Bcd, static_cast<int>(kBcdSize)}, {kBytes, FieldType::Binary, 0, false, "bytes"},
};

// Returns null for a code not in the table, which readFields reports as unsupported.
const TypeCode* typeCodeOf(uint8_t code)
{
    for (const TypeCode& entry : kTypeCodes) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

// Every FieldType has an entry, so the throw is reached only for a value outside the enumeration.
const TypeCode& typeCodeFor(FieldType type)
{
    for (const TypeCode& entry : kTypeCodes) {
        if (entry.type == type) {
            return entry;
        }
    }
    throw TableError("Paradox tables have no such column type");
}

bool isVersion4OrLater(uint8_t version) { return version >= kFirstVersion4; }

// Tables without a code page (before version 4) come from DOS programs,
// which wrote the DOS code page.
uint16_t textCodePage(uint16_t headerCodePage) { return headerCodePage == 0 ? kDosUsCodePage : headerCodePage; }

// Version 7 gives the table name a longer fixed slot.
size_t tableNameLength(uint8_t version)
{
    return version >= kParadox7Version ? kVersion7TableNameLength : kShortTableNameLength;
}

struct Header {
    size_t recordSize = 0;
    size_t headerSize = 0;
    uint8_t fileType = 0;
    size_t blockSize = 0;
    uint32_t recordCount = 0;
    size_t fileBlocks = 0;
    size_t firstBlock = 0;
    uint8_t version = 0;
};

Header readHeader(const ByteReader& in, TableData& data)
{
    if (in.size() < kFixedHeaderEnd) {
        in.fail("too short for a Paradox header (" + std::to_string(in.size()) + " bytes)");
    }
    Header header;
    header.recordSize = in.u16le(kRecordSizeOffset);
    header.headerSize = in.u16le(kHeaderSizeOffset);
    header.fileType = in.u8(kFileTypeOffset);
    header.recordCount = in.u32le(kRecordCountOffset);
    header.fileBlocks = in.u16le(kFileBlocksOffset);
    header.firstBlock = in.u16le(kFirstBlockOffset);
    header.version = in.u8(kFileVersionOffset);
    data.paradox.blockSizeKb = in.u8(kBlockSizeOffset);
    data.paradox.fileVersionId = header.version;
    data.paradox.sortOrder = in.u8(kSortOrderOffset);
    data.paradox.autoIncrement = static_cast<int32_t>(in.u32le(kAutoIncrementOffset));
    // E.g. 2 gives blocks of 2048 bytes.
    header.blockSize = size_t{data.paradox.blockSizeKb} * kKilobyte;

    if (header.fileType != kKeyedTable && header.fileType != kUnkeyedTable) {
        in.fail("not a Paradox data table (file type " + std::to_string(header.fileType) + ")");
    }
    if (header.version < kOldestVersion || header.version > kParadox7Version) {
        in.fail("unknown Paradox file version " + std::to_string(header.version));
    }
    bool knownBlockSize = false;
    for (const uint8_t kb : kBlockSizesKb) {
        knownBlockSize = knownBlockSize || kb == data.paradox.blockSizeKb;
    }
    if (!knownBlockSize) {
        in.fail("impossible block size of " + std::to_string(data.paradox.blockSizeKb) + " KB");
    }
    // From version 4 on the password code sits at 0x5C, and the old place holds the marker.
    const size_t encryptionOffset = isVersion4OrLater(header.version) ? kEncryption2Offset : kEncryptionOffset;
    if (in.u32le(encryptionOffset) != 0) {
        in.fail("the table is password-protected");
    }
    // The header must cover the fixed part and fit in the file.
    if (header.headerSize < kFixedHeaderEnd || header.headerSize > in.size()) {
        in.fail("impossible header size " + std::to_string(header.headerSize) + " (file of "
                + std::to_string(in.size()) + " bytes)");
    }
    // A record must fit in one block after its 6-byte block header. Refusing zero also keeps the
    // later divisions by recordSize defined.
    if (header.recordSize == 0 || header.recordSize > header.blockSize - kBlockHeaderSize) {
        in.fail("impossible record size " + std::to_string(header.recordSize) + " for blocks of "
                + std::to_string(header.blockSize) + " bytes");
    }
    // Older tables have no code-page field, so 0 is kept here. Text uses textCodePage's default,
    // and writeParadox writes that default in the empty field's place.
    data.paradox.codePage = isVersion4OrLater(header.version) ? in.u16le(kCodePageOffset) : 0;
    data.codePage = textCodePage(data.paradox.codePage);
    if (!isKnownCodePage(data.codePage)) {
        in.fail("the table holds text in the unknown code page " + std::to_string(data.codePage));
    }
    return header;
}

void readFields(const ByteReader& in, const Header& header, TableData& data)
{
    // Read as signed so that counts with the top bit set come out negative and are refused.
    const auto fieldCount = static_cast<int16_t>(in.u16le(kFieldCountOffset));
    const auto keyCount = static_cast<int16_t>(in.u16le(kKeyFieldCountOffset));
    if (fieldCount < 1 || static_cast<size_t>(fieldCount) > kMaxFields) {
        in.fail("impossible field count " + std::to_string(fieldCount));
    }
    if (keyCount < 0 || keyCount > fieldCount) {
        in.fail("impossible key field count " + std::to_string(keyCount));
    }
    data.paradox.keyFieldCount = static_cast<uint16_t>(keyCount);
    if (header.fileType == kKeyedTable && keyCount == 0) {
        in.fail("a keyed table without key fields");
    }
    const auto count = static_cast<size_t>(fieldCount);
    // Descriptor and name reads below go through a reader over the header bytes only.
    const ByteReader headerBytes(in.span(0, header.headerSize), in.fileName());
    // Each descriptor is two bytes: type code, then size.
    size_t offset = isVersion4OrLater(header.version) ? kVersion4HeaderEnd : kFixedHeaderEnd;
    size_t recordSize = 0;
    for (size_t i = 0; i < count; ++i, offset += 2) {
        const uint8_t code = headerBytes.u8(offset);
        const size_t size = headerBytes.u8(offset + 1);
        const TypeCode* type = typeCodeOf(code);
        if (type == nullptr) {
            in.fail("field " + std::to_string(i + 1) + " has the unsupported type code " + std::to_string(code));
        }
        FieldDef field;
        field.type = type->type;
        field.size = static_cast<int>(size);
        // A BCD column's header names its decimals; its cells are all of one size.
        if (type->type == FieldType::Bcd) {
            field.decimals = static_cast<int>(size);
            field.size = type->size;
        }
        // Memo kinds need the 10-byte place plus at least one leader byte.
        const size_t minimumSize = type->inMemoFile ? kBlobPointerSize + 1 : 1;
        // BCD may have at most 32 decimals, variable kinds must reach minimumSize, and fixed kinds
        // must match the table exactly. For example, a date column stating a size other than 4 is
        // refused.
        const bool badSize = type->type == FieldType::Bcd ? field.decimals > kMaxBcdDecimals
                             : type->size == 0     ? size < minimumSize
                                                   : size != static_cast<size_t>(type->size);
        if (badSize) {
            in.fail("field " + std::to_string(i + 1) + " of type " + std::string(fieldTypeName(type->type))
                    + " has the impossible size " + std::to_string(size));
        }
        // Memo, binary and BCD cells are kept as their stored bytes, because the writer cannot
        // produce them.
        field.keptAsStored = type->type == FieldType::Memo || type->type == FieldType::Binary
                             || type->type == FieldType::Bcd;
        field.storedCode = code;
        data.fields.push_back(field);
        recordSize += static_cast<size_t>(field.size);
    }
    // The descriptors' sizes must add up to the record size the header states.
    if (recordSize != header.recordSize) {
        in.fail("record size " + std::to_string(header.recordSize) + " does not match the fields ("
                + std::to_string(recordSize) + " bytes)");
    }
    // Skips one 4-byte pointer per field plus one more, which headerTail writes as zeros.
    offset += kPointerSize * (count + 1);
    // The table name fills a fixed slot; its text ends at the first zero byte.
    const std::string_view tableName = headerBytes.span(offset, tableNameLength(header.version));
    data.paradox.tableName = decodeText(tableName.substr(0, tableName.find('\0')), data.codePage);
    offset += tableName.size();
    // The field names follow as zero-terminated strings. A name that is empty or has no terminator
    // within the header fails.
    for (FieldDef& field : data.fields) {
        const std::string_view rest = headerBytes.span(offset, header.headerSize - offset);
        const size_t end = rest.find('\0');
        if (end == std::string_view::npos || end == 0) {
            in.fail("the field names run past the header");
        }
        field.name = decodeText(rest.substr(0, end), data.codePage);
        offset += end + 1;
    }
    // The field numbers, then the name of the sort order, when the header
    // holds them.
    offset += 2 * count;
    if (offset < header.headerSize) {
        const std::string_view rest = headerBytes.span(offset, header.headerSize - offset);
        const std::string_view name = rest.substr(0, rest.find('\0'));
        // The sort order name is taken only when it is non-empty and zero-terminated inside the
        // header. It is kept as raw bytes, which headerTail writes back unchanged.
        if (!name.empty() && name.size() < rest.size()) {
            data.paradox.sortOrderName = std::string(name);
        }
    }
}

// The value of a kept cell as the program sees it.
Value keptCellValue(const ByteReader& in, const std::optional<ByteReader>& memo, const FieldDef& field,
                    std::string_view raw, uint16_t codePage)
{
    // readFields matched this code through typeCodeOf, so the lookup cannot be null here.
    const TypeCode& code = *typeCodeOf(field.storedCode);
    // A BCD cell becomes a number through its decimal text; an empty BCD cell is the empty value.
    if (field.type == FieldType::Bcd) {
        const auto text = bcdText(in, raw, field.decimals, field.name);
        if (!text) {
            return {};
        }
        return textToNumber(*text);
    }
    // An all-zero cell of the other kept kinds is empty.
    if (allZero(raw)) {
        return {};
    }
    // Bytes columns live wholly in the record and are shown as a label with their size, e.g.
    // "(bytes, 16 bytes)".
    if (!code.inMemoFile) {
        return "(" + std::string(code.kind) + ", " + std::to_string(raw.size()) + " bytes)";
    }
    // Memo text is fetched in full, trailing zero bytes are dropped, and the rest is decoded in
    // the table's code page.
    if (field.type == FieldType::Memo) {
        std::string text = blobValue(in, memo, raw, false, field.name);
        text.erase(text.find_last_not_of('\0') + 1);
        return decodeText(text, codePage);
    }
    // The other memo-file kinds are not fetched; the label takes the length from the place, 8 less
    // for graphics.
    return "(" + std::string(code.kind) + ", " + std::to_string(blobLength(raw, field.storedCode == kGraphic)) + " bytes)";
}

Value readCell(const ByteReader& in, const FieldDef& field, std::string_view raw, uint16_t codePage)
{
    // Text is handled before the all-zero test, so a text cell always comes back as text, cut at
    // its first zero byte.
    if (field.type == FieldType::Text) {
        return decodeText(raw.substr(0, raw.find('\0')), codePage);
    }
    if (allZero(raw)) {
        return {};
    }
    // Only columns not kept reach this switch. The default case therefore covers Short, Integer
    // and AutoIncrement.
    switch (field.type) {
    case FieldType::Float:
    case FieldType::Money: return decodeDouble(raw);
    case FieldType::Timestamp: {
        const double stamp = decodeDouble(raw);
        if (!isValidTimestamp(stamp)) {
            in.fail("field " + field.name + " holds an impossible timestamp");
        }
        return stamp;
    }
    case FieldType::Logical:
        if (static_cast<uint8_t>(raw[0]) != kLogicalFalse && static_cast<uint8_t>(raw[0]) != kLogicalTrue) {
            in.fail("field " + field.name + " holds the logical byte " + std::to_string(static_cast<uint8_t>(raw[0])));
        }
        return static_cast<uint8_t>(raw[0]) == kLogicalTrue;
    case FieldType::Date: {
        const int64_t day = decodeWhole(raw);
        // Day numbers run from 1 to kLastDayNumber; writing enforces the same range.
        if (day < 1 || day > kLastDayNumber) {
            in.fail("field " + field.name + " holds the impossible day number " + std::to_string(day));
        }
        return day;
    }
    case FieldType::Time: {
        const int64_t time = decodeWhole(raw);
        if (time < 0 || time >= kMillisecondsPerDay) {
            in.fail("field " + field.name + " holds the impossible time " + std::to_string(time));
        }
        return time;
    }
    default: return decodeWhole(raw);
    }
}

// Follows the chain from the header's first block through each block's next-block word until it
// reaches 0, appending rows in chain order.
void readBlocks(const ByteReader& in, const std::optional<ByteReader>& memo, const Header& header, TableData& data)
{
    // When no column is kept, each row gets an empty kept vector.
    bool keepsCells = false;
    for (const FieldDef& field : data.fields) {
        keepsCells = keepsCells || field.keptAsStored;
    }
    // Counts only whole blocks after the header; a partial trailing block does not count.
    const size_t blocksPresent = (in.size() - header.headerSize) / header.blockSize;
    if (header.fileBlocks > blocksPresent) {
        in.fail("truncated: the header announces " + std::to_string(header.fileBlocks) + " blocks, the file holds "
                + std::to_string(blocksPresent));
    }
    // E.g. 2048-byte blocks and 100-byte records give (2048 - 6) / 100 = 20 records per block.
    const size_t perBlock = (header.blockSize - kBlockHeaderSize) / header.recordSize;
    std::set<size_t> visited;
    // An empty table starts at block 0 and the walk ends at once, whatever the first-block field
    // says.
    size_t block = header.recordCount == 0 ? 0 : header.firstBlock;
    while (block != 0) {
        if (block > header.fileBlocks) {
            in.fail("the block chain points to block " + std::to_string(block) + " of "
                    + std::to_string(header.fileBlocks));
        }
        // A block seen twice means the chain loops.
        if (!visited.insert(block).second) {
            in.fail("the block chain loops at block " + std::to_string(block));
        }
        // Blocks are numbered from 1, and block 1 begins right after the header.
        const size_t start = header.headerSize + (block - 1) * header.blockSize;
        const size_t next = in.u16le(start);
        // The word at offset 4 is the offset of the block's last record, (count - 1) * recordSize;
        // a negative value means no records. E.g. 3 records of 100 bytes give 200.
        const int16_t addDataSize = in.i16le(start + 4);
        size_t records = 0;
        if (addDataSize >= 0) {
            const auto extra = static_cast<size_t>(addDataSize);
            if (extra % header.recordSize != 0 || extra / header.recordSize + 1 > perBlock) {
                in.fail("block " + std::to_string(block) + " has the impossible data size "
                        + std::to_string(addDataSize));
            }
            records = extra / header.recordSize + 1;
        }
        // Checked before the block's rows are appended, so a header that understates the count
        // fails here.
        if (data.rows.size() + records > header.recordCount) {
            in.fail("the blocks hold more records than the " + std::to_string(header.recordCount)
                    + " the header announces");
        }
        for (size_t r = 0; r < records; ++r) {
            size_t cellStart = start + kBlockHeaderSize + r * header.recordSize;
            std::vector<Value> cells;
            std::vector<std::string> kept(keepsCells ? data.fields.size() : 0);
            cells.reserve(data.fields.size());
            for (size_t i = 0; i < data.fields.size(); ++i) {
                const FieldDef& field = data.fields[i];
                const auto size = static_cast<size_t>(field.size);
                const std::string_view raw = in.span(cellStart, size);
                if (field.keptAsStored) {
                    cells.push_back(keptCellValue(in, memo, field, raw, data.codePage));
                    // The cell's bytes are copied and written back unchanged by paradoxRecord.
                    kept[i] = raw;
                } else {
                    cells.push_back(readCell(in, field, raw, data.codePage));
                }
                cellStart += size;
            }
            data.appendRow(std::move(cells), std::move(kept));
        }
        block = next;
    }
    // Catches chains that end before all the announced records are seen.
    if (data.rows.size() != header.recordCount) {
        in.fail("the header announces " + std::to_string(header.recordCount) + " records, the blocks hold "
                + std::to_string(data.rows.size()));
    }
}

// Returns exactly field.size bytes for a column that is not kept, or throws TableError. Empty
// values become all zeros.
std::string encodeCell(const FieldDef& field, const Value& value, uint16_t codePage)
{
    const auto size = static_cast<size_t>(field.size);
    std::string out;
    if (isEmpty(value)) {
        return std::string(size, '\0');
    }
    switch (field.type) {
    case FieldType::Text:
        // Encoded text longer than the column fails; shorter text is padded with zero bytes.
        out = encodeText(std::get<std::string>(value), codePage, field.name);
        if (out.size() > size) {
            throw TableError("column " + field.name + ": the text has " + std::to_string(out.size())
                             + " characters, the column holds " + std::to_string(size));
        }
        out.resize(size, '\0');
        return out;
    case FieldType::Logical: return std::string(1, static_cast<char>(std::get<bool>(value) ? kLogicalTrue : kLogicalFalse));
    case FieldType::Timestamp:
        if (!isValidTimestamp(std::get<double>(value))) {
            throw TableError("column " + field.name + ": the timestamp is outside the years 1 to 9999");
        }
        putBigEndian(out, encodeDouble(std::get<double>(value)), size);
        return out;
    case FieldType::Float:
    case FieldType::Money: putBigEndian(out, encodeDouble(std::get<double>(value)), size); return out;
    default: break;
    }
    // Whole numbers: the most negative value would encode as all zeros, which
    // is the empty value, so the range is symmetric.
    const int64_t whole = std::get<int64_t>(value);
    // For 2 bytes the range is -32767 to 32767; for 4 bytes it is ±2147483647. Dates and times
    // replace it with their own ranges, the same ones readCell checks.
    const int64_t limit = (int64_t{1} << (size * 8 - 1)) - 1;
    int64_t low = -limit;
    int64_t high = limit;
    if (field.type == FieldType::Date) {
        low = 1;
        high = kLastDayNumber;
    } else if (field.type == FieldType::Time) {
        low = 0;
        high = kMillisecondsPerDay - 1;
    }
    if (whole < low || whole > high) {
        throw TableError("column " + field.name + ": " + std::to_string(whole) + " is out of range for a "
                         + std::string(fieldTypeName(field.type)) + " column");
    }
    putBigEndian(out, encodeWhole(whole, size), size);
    return out;
}

// Takes the smallest listed size that is no smaller than the table's current one and holds a
// record plus the 6-byte block header. E.g. with a current size of 2 and a 3000-byte record, 2048
// - 6 is too small and 3 is chosen.
uint8_t blockSizeFor(const TableData& data, size_t recordSize)
{
    for (const uint8_t kb : kBlockSizesKb) {
        if (kb >= data.paradox.blockSizeKb && size_t{kb} * kKilobyte - kBlockHeaderSize >= recordSize) {
            return kb;
        }
    }
    throw TableError("records of " + std::to_string(recordSize) + " bytes are too long for a Paradox table");
}

// The variable part of the header, after the fixed part, and where in it
// the field numbers and the sort order name start.
struct HeaderTail {
    std::string bytes;
    size_t fieldNumbersAt = 0;
    size_t sortOrderNameAt = 0;
};

// Builds the same layout readFields reads: descriptors, zeroed pointers, the name slot, field
// names, field numbers and the sort order name.
HeaderTail headerTail(const TableData& data)
{
    ByteWriter out;
    for (const FieldDef& field : data.fields) {
        out.u8(paradoxTypeCode(field));
        // BCD writes its decimals in the size byte, as readFields expects.
        out.u8(static_cast<uint8_t>(field.type == FieldType::Bcd ? field.decimals : field.size));
    }
    out.fill(kPointerSize * (data.fields.size() + 1));
    std::string tableName = encodeText(data.paradox.tableName, data.codePage, "table name");
    // The name is padded or cut to one less than its slot, so the zero byte written next always
    // terminates it.
    tableName.resize(tableNameLength(data.paradox.fileVersionId) - 1, '\0');
    out.bytes(tableName);
    out.u8(0);
    for (const FieldDef& field : data.fields) {
        out.bytes(encodeText(field.name, data.codePage, field.name));
        out.u8(0);
    }
    HeaderTail tail;
    tail.fieldNumbersAt = out.size();
    for (size_t i = 0; i < data.fields.size(); ++i) {
        // Fields are numbered 1 to n in column order.
        out.u16le(static_cast<uint16_t>(i + 1));
    }
    tail.sortOrderNameAt = out.size();
    out.bytes(data.paradox.sortOrderName);
    out.u8(0);
    tail.bytes = out.take();
    return tail;
}

} // namespace

// Concatenates each column's bytes in field order; kept columns reuse their stored bytes.
std::string paradoxRecord(const TableData& data, const Row& row)
{
    std::string out;
    for (size_t i = 0; i < data.fields.size(); ++i) {
        const FieldDef& field = data.fields[i];
        if (field.keptAsStored) {
            // A new record has no stored bytes: its kept cells are empty.
            out += i < row.kept.size() ? row.kept[i] : std::string(static_cast<size_t>(field.size), '\0');
        } else {
            out += encodeCell(field, row.cells[i], data.codePage);
        }
    }
    return out;
}

// Kept columns write back their own code (e.g. a formatted memo); others get the first table code
// for their kind.
uint8_t paradoxTypeCode(const FieldDef& field)
{
    return field.keptAsStored ? field.storedCode : typeCodeFor(field.type).code;
}

// E.g. 100-byte records in 2 KB blocks fit 20 per block, so 45 rows need (45 + 19) / 20 = 3
// blocks; no rows need 0.
ParadoxBlockLayout paradoxBlockLayout(const TableData& data)
{
    ParadoxBlockLayout layout;
    for (const FieldDef& field : data.fields) {
        layout.recordSize += static_cast<size_t>(field.size);
    }
    layout.blockSizeKb = blockSizeFor(data, layout.recordSize);
    layout.recordsPerBlock = (size_t{layout.blockSizeKb} * kKilobyte - kBlockHeaderSize) / layout.recordSize;
    layout.blockCount = (data.rows.size() + layout.recordsPerBlock - 1) / layout.recordsPerBlock;
    return layout;
}

TableData readParadox(std::string_view bytes, const std::string& fileName, std::optional<std::string_view> memoFile)
{
    const ByteReader in(bytes, fileName);
    std::optional<ByteReader> memo;
    if (memoFile) {
        // The memo reader is named after the table with its extension replaced by .MB.
        memo.emplace(*memoFile, std::filesystem::path(fileName).replace_extension(".MB").string());
    }
    TableData data;
    data.format = TableFormat::Paradox;
    // The order is required: readFields needs the header's sizes and version, and readBlocks needs
    // the fields' widths.
    const Header header = readHeader(in, data);
    readFields(in, header, data);
    readBlocks(in, memo, header, data);
    return data;
}

std::string writeParadox(const TableData& data)
{
    // Only version ids from kFirstVersion4 to kParadox7Version are written, because the header
    // below always has the version 4 layout.
    if (!isWritableParadoxVersion(data.paradox.fileVersionId)) {
        throw TableError("Paradox tables are written in versions 4, 5 and 7 only");
    }
    if (data.fields.empty() || data.fields.size() > kMaxFields) {
        throw TableError("a Paradox table has 1 to 255 fields");
    }
    const ParadoxBlockLayout layout = paradoxBlockLayout(data);
    const size_t recordSize = layout.recordSize;
    const uint8_t blockSizeKb = layout.blockSizeKb;
    const size_t blockSize = size_t{blockSizeKb} * kKilobyte;
    const size_t perBlock = layout.recordsPerBlock;
    const size_t blockCount = layout.blockCount;
    const HeaderTail tail = headerTail(data);
    const size_t usedHeaderSize = kVersion4HeaderEnd + tail.bytes.size();
    // Rounds up to whole granules, e.g. 2100 used bytes give a 4096-byte header.
    const size_t headerSize = (usedHeaderSize + kHeaderGranule - 1) / kHeaderGranule * kHeaderGranule;
    // Both values are written as 16-bit words.
    if (blockCount > UINT16_MAX || headerSize > UINT16_MAX) {
        throw TableError("too many records for a Paradox table");
    }
    const auto fieldCount = static_cast<uint16_t>(data.fields.size());

    ByteWriter out;
    out.u16le(static_cast<uint16_t>(recordSize));
    out.u16le(static_cast<uint16_t>(headerSize));
    out.u8(data.isKeyed() ? kKeyedTable : kUnkeyedTable);
    out.u8(blockSizeKb);
    out.u32le(static_cast<uint32_t>(data.rows.size()));
    out.padTo(kBlocksInUseOffset);
    out.u16le(static_cast<uint16_t>(blockCount));
    out.padTo(kFileBlocksOffset);
    out.u16le(static_cast<uint16_t>(blockCount));
    out.padTo(kFirstBlockOffset);
    // The first block is 1, or 0 when there are no records.
    out.u16le(blockCount == 0 ? 0 : 1);
    out.padTo(kLastBlockOffset);
    out.u16le(static_cast<uint16_t>(blockCount));
    out.padTo(kFieldCountOffset);
    out.u16le(fieldCount);
    out.u16le(data.paradox.keyFieldCount);
    out.padTo(kEncryptionOffset);
    // The old encryption slot gets the version 4 marker; nothing is written at 0x5C.
    out.u32le(kVersion4EncryptionMarker);
    out.padTo(kSortOrderOffset);
    out.u8(data.paradox.sortOrder);
    out.padTo(kChangeCount1Offset);
    out.u8(kChangeCount1);
    out.u8(kChangeCount2);
    out.padTo(kFileVersionOffset);
    out.u8(data.paradox.fileVersionId);
    out.padTo(kMaxBlocksOffset);
    out.u16le(static_cast<uint16_t>(blockCount));
    out.padTo(kUnknown3EOffset);
    out.u16le(kUnknown3EValue);
    out.padTo(kAutoIncrementOffset);
    out.u32le(static_cast<uint32_t>(data.paradox.autoIncrement));
    out.padTo(kRealHeaderSizeOffset);
    // The used size, before padding to the granule.
    out.u16le(static_cast<uint16_t>(usedHeaderSize));
    out.padTo(kUnknown56Offset);
    out.u8(kUnknown56Value);
    out.padTo(kFileVersionWordOffset);
    out.u16le(static_cast<uint16_t>(kVersionWordBase + data.paradox.fileVersionId));
    out.padTo(kFileVersionWord2Offset);
    out.u16le(static_cast<uint16_t>(kVersionWordBase + data.paradox.fileVersionId));
    out.padTo(kUpdateTimeOffset);
    // The current time, cut to 32 bits.
    out.u32le(static_cast<uint32_t>(std::time(nullptr)));
    out.padTo(kHighFieldIdOffset);
    out.u16le(static_cast<uint16_t>(fieldCount + 1));
    out.padTo(kFieldNumbersOffset);
    // Offsets stored at 0x66 and 0x6E count from 0x58. E.g. field numbers 300 bytes into the tail
    // give 0x78 - 0x58 + 300 = 332.
    out.u16le(static_cast<uint16_t>(kVersion4HeaderEnd - kHeaderPointerBase + tail.fieldNumbersAt));
    out.padTo(kSometimesFieldCountOffset);
    out.u16le(fieldCount);
    out.padTo(kCodePageOffset);
    // Writes the header's own code page when the file had one; otherwise writes the code page the
    // text was decoded and encoded with.
    out.u16le(data.paradox.codePage != 0 ? data.paradox.codePage : data.codePage);
    out.padTo(kDataHeaderFlagsOffset);
    out.u16le(kDataHeaderFlags);
    out.padTo(kSortOrderNameOffset);
    out.u16le(static_cast<uint16_t>(kVersion4HeaderEnd - kHeaderPointerBase + tail.sortOrderNameAt));
    out.padTo(kVersion4HeaderEnd);
    out.bytes(tail.bytes);
    out.padTo(headerSize);

    // Chains blocks 1 to n forward, with the last pointing to 0, and stores each block's previous
    // number.
    for (size_t block = 1; block <= blockCount; ++block) {
        const size_t first = (block - 1) * perBlock;
        // Only the last block can be partly filled.
        const size_t count = std::min(perBlock, data.rows.size() - first);
        const size_t start = out.size();
        out.u16le(static_cast<uint16_t>(block == blockCount ? 0 : block + 1));
        out.u16le(static_cast<uint16_t>(block - 1));
        // count is at least 1, since blockCount is derived from the rows. The result is the offset
        // of the last record, as readBlocks reads it.
        out.u16le(static_cast<uint16_t>((count - 1) * recordSize));
        for (size_t r = first; r < first + count; ++r) {
            out.bytes(paradoxRecord(data, data.rows[r]));
        }
        // Each block is padded to its full size so that the next one starts on a block boundary.
        out.padTo(start + blockSize);
    }
    return out.take();
}

// Prepares definitions for a new Paradox table. Kinds with a fixed size get it, including 17 for
// BCD. The remaining kinds must give a size of 1 to 255. Decimals are cleared for every column.
std::vector<FieldDef> paradoxFields(std::vector<FieldDef> fields)
{
    for (FieldDef& field : fields) {
        const TypeCode& code = typeCodeFor(field.type);
        if (code.size != 0) {
            field.size = code.size;
        } else if (field.size < 1 || field.size > kMaxAlphaLength) {
            throw TableError("column " + field.name + ": text size must be 1 to 255, not "
                             + std::to_string(field.size));
        }
        field.decimals = 0;
    }
    return fields;
}

bool isWritableParadoxVersion(uint8_t fileVersionId)
{
    return isVersion4OrLater(fileVersionId) && fileVersionId <= kParadox7Version;
}

void checkParadoxCell(const FieldDef& field, const Value& value, uint16_t codePage)
{
    // Runs the writer's encoding and discards the bytes, so a value is refused exactly where
    // writing would refuse it.
    encodeCell(field, value, codePage);
}

} // namespace verdalis
