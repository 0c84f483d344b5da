/*
 * Writes TableData as dBASE bytes, either as a whole file (writeDbase) or as patches that append
 * records (dbaseAppendPatch, dbaseAppendStoredPatch). dbaseFields sets column widths, and
 * checkDbaseCell tests a value before it is stored. A new table gets a dBASE III header from
 * newHeader, while a table read from a file reuses its stored header, with only the update date
 * and record count rewritten. Live records are encoded by encodeCell or have their kept bytes
 * copied back; deleted records are put back where liveBefore places them, and the file ends with
 * 0x1A.
 */
#include "tables/dbase_format.h"

#include "tables/byte_io.h"
#include "tables/calendar.h"
#include "tables/code_page.h"
#include "tables/dbase_layout.h"
#include "tables/decimal_text.h"
#include "tables/table_error.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace verdalis {
namespace {

using namespace dbase_layout;

// Integer and Float both become 'N', and the reader tells them apart by width and decimals. Any
// other type throws, which dbaseFields relies on as its check.
char typeLetter(FieldType type)
{
    switch (type) {
    case FieldType::Text: return 'C';
    case FieldType::Integer:
    case FieldType::Float: return 'N';
    case FieldType::Logical: return 'L';
    case FieldType::Date: return 'D';
    default: throw TableError(std::string("dBASE tables have no ") + std::string(fieldTypeName(type)) + " columns");
    }
}

// The decimal text of `number`, rounded to the declared decimals when it
// is too wide for the column.
std::string floatText(const FieldDef& field, double number)
{
    std::string text = decimalText(number);
    if (static_cast<int>(text.size()) > field.size) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", field.decimals, number);
        text = buffer;
    }
    return text;
}

// Integers in an Integer column, or in a column without decimals, are written exactly; otherwise
// they go through floatText as doubles.
std::string numberText(const FieldDef& field, const Value& value)
{
    if (const auto* whole = std::get_if<int64_t>(&value)) {
        if (field.type == FieldType::Integer || field.decimals == 0) {
            return std::to_string(*whole);
        }
        return floatText(field, static_cast<double>(*whole));
    }
    return floatText(field, std::get<double>(value));
}

// The stored bytes of an empty kept cell: blanks where the column holds
// text, zeros where it holds binary numbers.
std::string emptyKeptCell(const FieldDef& field)
{
    const bool text = field.storedCode == 'V' || (field.size == kMemoBlockTextWidth && field.type != FieldType::Timestamp
                                                  && std::string_view("MGPB").find(static_cast<char>(field.storedCode))
                                                         != std::string_view::npos);
    return std::string(static_cast<size_t>(field.size), text ? ' ' : '\0');
}

// An empty value is '?' for logical and blanks elsewhere. Text is padded on the right but never
// cut, so text longer than the column fails the width check; numbers are padded on the left, and
// dates are written as YYYYMMDD.
std::string encodeCell(const FieldDef& field, const Value& value, uint16_t codePage)
{
    const auto width = static_cast<size_t>(field.size);
    if (isEmpty(value)) {
        return std::string(width, field.type == FieldType::Logical ? '?' : ' ');
    }
    std::string text;
    switch (field.type) {
    case FieldType::Text: {
        text = encodeText(std::get<std::string>(value), codePage, field.name);
        text.resize(std::max(text.size(), width), ' ');
        break;
    }
    case FieldType::Logical: text.assign(1, std::get<bool>(value) ? 'T' : 'F'); break;
    case FieldType::Date: {
        const CalendarDate date = civilFromDayNumber(std::get<int64_t>(value));
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", date.year, date.month, date.day);
        text = buffer;
        break;
    }
    default: {
        text = numberText(field, value);
        if (text.size() < width) {
            text.insert(0, width - text.size(), ' ');
        }
    }
    }
    if (text.size() != width) {
        throw TableError("column " + field.name + ": the value '" + std::string(text) + "' does not fit its width of "
                         + std::to_string(width));
    }
    return text;
}

// Writes three bytes at the writer's position: years since 1900 modulo 256, the month from 1 to 12
// and the day, all in UTC. gmtime_r is the POSIX form.
void writeUpdateDate(ByteWriter& out)
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    out.u8(static_cast<uint8_t>(parts.tm_year % 256));
    out.u8(static_cast<uint8_t>(parts.tm_mon + 1));
    out.u8(static_cast<uint8_t>(parts.tm_mday));
}

// The header of a new table: dBASE III with the Windows-1252 mark.
std::string newHeader(const TableData& data, size_t recordLength)
{
    // The record count and date are left to the padding here; writeDbase and appendAt fill them
    // in. Three columns give a header length of 32 + 3·32 + 1 = 129.
    ByteWriter out;
    const size_t headerLength = kHeaderPrefixSize + kDescriptorSize * data.fields.size() + 1;
    // Both lengths are 16-bit fields.
    if (headerLength > UINT16_MAX || recordLength > UINT16_MAX) {
        throw TableError("too many or too wide columns for a dBASE table");
    }
    out.u8(kDbase3Version);
    out.padTo(kHeaderLengthOffset);
    out.u16le(static_cast<uint16_t>(headerLength));
    out.u16le(static_cast<uint16_t>(recordLength));
    out.padTo(kLanguageDriverOffset);
    out.u8(data.dbase.languageDriver);
    out.padTo(kHeaderPrefixSize);
    for (const FieldDef& field : data.fields) {
        const std::string name = encodeText(field.name, data.codePage, field.name);
        // The limit counts encoded bytes, not the characters of the name.
        if (name.empty() || name.size() > kMaxNameCharacters) {
            throw TableError("column name '" + field.name + "' must have 1 to 10 characters in a dBASE table");
        }
        const size_t start = out.size();
        out.bytes(name);
        out.padTo(start + kTypeOffset);
        out.u8(static_cast<uint8_t>(typeLetter(field.type)));
        out.padTo(start + kLengthOffset);
        out.u8(static_cast<uint8_t>(field.size));
        out.padTo(start + kDecimalsOffset);
        out.u8(static_cast<uint8_t>(field.decimals));
        out.padTo(start + kDescriptorSize);
    }
    out.u8(static_cast<uint8_t>(kHeaderTerminator));
    return out.take();
}

// Kept cells are copied back as read, and a row without kept bytes gets emptyKeptCell.
void writeRecord(ByteWriter& out, const TableData& data, const Row& row)
{
    out.u8(static_cast<uint8_t>(kLiveRecord));
    for (size_t i = 0; i < data.fields.size(); ++i) {
        const FieldDef& field = data.fields[i];
        if (field.keptAsStored) {
            out.bytes(i < row.kept.size() ? row.kept[i] : emptyKeptCell(field));
        } else {
            out.bytes(encodeCell(field, row.cells[i], data.codePage));
        }
    }
}

// Overwrites four bytes in place: 0x01020304 is written as 04 03 02 01.
void putLittleEndian(std::string& bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

} // namespace

std::string writeDbase(const TableData& data)
{
    size_t recordLength = 1;
    for (const FieldDef& field : data.fields) {
        recordLength += static_cast<size_t>(field.size);
    }
    std::string header = data.dbase.storedHeader.empty() ? newHeader(data, recordLength) : data.dbase.storedHeader;
    // Deleted records are written back, so they count as well.
    const size_t recordCount = data.rows.size() + data.dbase.deleted.size();
    if (recordCount > UINT32_MAX) {
        throw TableError("too many records for a dBASE table");
    }
    ByteWriter date;
    writeUpdateDate(date);
    header.replace(kUpdateDateOffset, 3, date.take());
    putLittleEndian(header, kRecordCountOffset, static_cast<uint32_t>(recordCount));

    ByteWriter out;
    out.bytes(header);
    // Each deleted record with liveBefore ≤ r goes before row r: liveBefore 0 precedes the first
    // row, and records at rows.size() follow the last through the SIZE_MAX call. The single
    // forward iterator needs ascending liveBefore, which readDbase gives.
    auto deleted = data.dbase.deleted.begin();
    const auto writeDeletedBefore = [&](size_t live) {
        for (; deleted != data.dbase.deleted.end() && deleted->liveBefore <= live; ++deleted) {
            out.bytes(deleted->bytes);
        }
    };
    for (size_t r = 0; r < data.rows.size(); ++r) {
        writeDeletedBefore(r);
        writeRecord(out, data, data.rows[r]);
    }
    writeDeletedBefore(SIZE_MAX);
    out.u8(static_cast<uint8_t>(kEndOfFile));
    return out.take();
}

namespace {

// Where records appended to the file of `data` go.
struct AppendPlace {
    size_t recordLength = 0;
    // The records the file holds once they are appended, deleted ones
    // included.
    size_t recordCount = 0;
    // Where the first appended record starts.
    size_t offset = 0;
};

bool keepsCellsAsStored(const TableData& data)
{
    return std::ranges::any_of(data.fields, [](const FieldDef& field) { return field.keptAsStored; });
}

// `appended` records after the `recordsInFile` the file holds.
AppendPlace appendPlace(const TableData& data, size_t recordsInFile, size_t appended)
{
    size_t recordLength = 1;
    for (const FieldDef& field : data.fields) {
        recordLength += static_cast<size_t>(field.size);
    }
    const size_t headerLength = data.dbase.storedHeader.empty()
                                    ? kHeaderPrefixSize + kDescriptorSize * data.fields.size() + 1
                                    : data.dbase.storedHeader.size();
    const size_t recordCount = recordsInFile + appended;
    if (recordCount > UINT32_MAX) {
        throw TableError("too many records for a dBASE table");
    }
    return AppendPlace{recordLength, recordCount, headerLength + recordsInFile * recordLength};
}

// The appended records, then the header's date and record count.
FilePatch appendAt(const AppendPlace& place, std::string records)
{
    records += kEndOfFile;
    ByteWriter header;
    writeUpdateDate(header);
    header.u32le(static_cast<uint32_t>(place.recordCount));
    return FilePatch{place.offset, std::move(records), kUpdateDateOffset, header.take()};
}

} // namespace

// Gives nothing when the last `appended` rows cannot be written as a patch: there are none, more
// than the table has, kept cells, or deleted records among them. Otherwise the file holds
// firstAppended live rows and every deleted record before the new ones.
std::optional<FilePatch> dbaseAppendPatch(const TableData& data, size_t appended)
{
    if (appended == 0 || appended > data.rows.size() || keepsCellsAsStored(data)) {
        return std::nullopt; // a kept cell may live in a memo file
    }
    // Records marked deleted after the first appended one stay before it in
    // the file; the new records go after them.
    const size_t firstAppended = data.rows.size() - appended;
    for (const DeletedRecord& record : data.dbase.deleted) {
        if (record.liveBefore > firstAppended) {
            return std::nullopt;
        }
    }
    const AppendPlace place = appendPlace(data, firstAppended + data.dbase.deleted.size(), appended);
    ByteWriter records;
    for (size_t row = firstAppended; row < data.rows.size(); ++row) {
        writeRecord(records, data, data.rows[row]);
    }
    return appendAt(place, records.take());
}

// Appends the records of another table image, `stored`, whose header must match this table's byte
// for byte apart from the date and record count, and whose records must all be live. Returns the
// patch and the number of records added.
StoredAppend dbaseAppendStoredPatch(const TableData& data, size_t recordsInFile, std::string_view stored,
                                    const std::string& storedName)
{
    const ByteReader in(stored, storedName);
    if (keepsCellsAsStored(data)) {
        in.fail("its records keep cells in a memo file and cannot be copied");
    }
    // A table this process made has the header the writer makes.
    const size_t recordLength = appendPlace(data, 0, 0).recordLength;
    const std::string header = data.dbase.storedHeader.empty() ? newHeader(data, recordLength)
                                                                : data.dbase.storedHeader;
    // The date (bytes 1 to 3) and the record count (4 to 7) may differ.
    const size_t sameFrom = kRecordCountOffset + 4;
    // The version byte, and every byte from offset 8 to the end of the header, must match.
    if (stored.size() < header.size() || stored[kVersionOffset] != header[kVersionOffset]
        || stored.substr(sameFrom, header.size() - sameFrom) != std::string_view(header).substr(sameFrom)) {
        in.fail("its columns are not those of the table it is appended to");
    }
    const size_t appended = in.u32le(kRecordCountOffset);
    // The records start right after the header, and their count comes from stored's own header.
    const std::string_view records = in.span(header.size(), appended * recordLength);
    for (size_t record = 0; record < appended; ++record) {
        // Each appended record becomes a live row, so a deleted one is refused.
        if (records[record * recordLength] != kLiveRecord) {
            in.fail("its record " + std::to_string(record + 1) + " is marked deleted");
        }
    }
    // One copy, with room for the end-of-file mark.
    std::string tail;
    tail.reserve(records.size() + 1);
    tail.append(records);
    return {appendAt(appendPlace(data, recordsInFile, appended), std::move(tail)), appended};
}

// Gives every column the width the writer uses: text keeps 1 to 255, Integer becomes 11.0, Float
// 20.10 and Logical 1. typeLetter throws first for unsupported types, so the default case can only
// be Date.
std::vector<FieldDef> dbaseFields(std::vector<FieldDef> fields)
{
    for (FieldDef& field : fields) {
        typeLetter(field.type);
        switch (field.type) {
        case FieldType::Text:
            if (field.size < 1 || field.size > kMaxTextLength) {
                throw TableError("column " + field.name + ": text size must be 1 to 255, not "
                                 + std::to_string(field.size));
            }
            field.decimals = 0;
            break;
        case FieldType::Integer: field.size = kIntegerWidth; field.decimals = 0; break;
        case FieldType::Float: field.size = kFloatWidth; field.decimals = kFloatDecimals; break;
        case FieldType::Logical: field.size = kLogicalLength; field.decimals = 0; break;
        default: field.size = kDateLength; field.decimals = 0; break;
        }
    }
    return fields;
}

// Throws TableError for a value the writer could not store: an Integer outside 32 bits, or
// anything encodeCell rejects. The encoded text is discarded.
void checkDbaseCell(const FieldDef& field, const Value& value, uint16_t codePage)
{
    if (const auto* whole = std::get_if<int64_t>(&value); whole && field.type == FieldType::Integer
        && (*whole < std::numeric_limits<int32_t>::min() || *whole > std::numeric_limits<int32_t>::max())) {
        throw TableError("column " + field.name + ": " + std::to_string(*whole) + " is out of range for a 32-bit integer");
    }
    encodeCell(field, value, codePage);
}

} // namespace verdalis
