/*
 * Turns the bytes of a dBASE, FoxPro or dBASE 7 table into TableData. readDbase checks the header
 * and settles the code page: a .cpg text first, then the language driver byte, then Windows ANSI.
 * It reads column descriptors up to the 0x0D terminator, checks the record length and count
 * against the file, and opens the memo companion when the version byte calls for one. Records are
 * decoded by decodeRecords, split across threads by decodeInRanges unless some column keeps its
 * stored bytes. The ranges are then merged in file order. Columns of type C, N, F, L and D are
 * decoded by readCell; the others keep their bytes and get a display value from keptCellValue.
 */
#include "tables/dbase_format.h"

#include "tables/byte_io.h"
#include "tables/calendar.h"
#include "tables/code_page.h"
#include "tables/dbase_layout.h"
#include "tables/dbase_memo.h"
#include "tables/sortable_number.h"
#include "tables/table_error.h"
#include "util/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

namespace verdalis {
namespace {

using namespace dbase_layout;

// Visual FoxPro is recognized by three exact version bytes, not by a mask.
bool isVisualFoxPro(uint8_t version)
{
    return version == kVisualFoxPro || version == kVisualFoxProAutoIncrement || version == kVisualFoxProVarchar;
}

// Only the low three bits count: 0x84 & 0x07 is 0x04, so flags in the high bits make no
// difference.
bool isDbase7(uint8_t version) { return (version & kVersionMask) == kDbase7Version; }

// FoxPro 2 with memo (0xF5) and Visual FoxPro (0x30 to 0x32) have low bits other than 3 or 4, so
// they are matched by value.
bool isKnownVersion(uint8_t version)
{
    return (version & kVersionMask) == kDbase3Version || isDbase7(version) || isVisualFoxPro(version)
           || version == kFoxPro2WithMemo;
}

// The order matters: 0xF5 and 0x83 both have bit 7 set and would otherwise be taken for dBASE IV
// memo files, while the Visual FoxPro bytes lack bit 7 yet still use an .fpt file.
std::optional<MemoFileKind> memoFileKind(uint8_t version)
{
    if (version == kFoxPro2WithMemo || isVisualFoxPro(version)) {
        return MemoFileKind::FoxPro;
    }
    if (version == kDbase3WithMemo) {
        return MemoFileKind::Dbase3;
    }
    if (version & kDbaseMemoFlag) {
        return MemoFileKind::Dbase4;
    }
    return std::nullopt;
}

// How the reader takes a column of each type letter.
struct ColumnKind {
    FieldType type;
    // Set when the cell holds a block number into the memo file rather than the value itself.
    bool inMemoFile = false;
    const char* binaryKind = nullptr; // for binary kinds: what the value is
    int binarySize = 0;               // the only width numbers of this kind have; 0: any
};

// Handles letters other than C, N, F, L and D, and gives nothing for a letter the reader cannot
// take, which readDescriptor reports. 'B' depends on the table: it is an 8-byte double in a Visual
// FoxPro table of width 8, and a binary memo block number otherwise.
std::optional<ColumnKind> keptColumnKind(char letter, uint8_t version, int size)
{
    const bool foxPro = isVisualFoxPro(version);
    switch (letter) {
    case 'M': return ColumnKind{FieldType::Memo, true};
    case 'G': return ColumnKind{FieldType::Binary, true, "OLE"};
    case 'P': return ColumnKind{FieldType::Binary, true, "picture"};
    case 'B':
        if (foxPro && size == 8) {
            return ColumnKind{FieldType::Float, false, nullptr, 8};
        }
        return ColumnKind{FieldType::Binary, true, "binary memo"};
    case 'I': return ColumnKind{FieldType::Integer, false, nullptr, 4};
    case '+': return ColumnKind{FieldType::AutoIncrement, false, nullptr, 4};
    case 'Y': return ColumnKind{FieldType::Money, false, nullptr, 8};
    case 'O': return ColumnKind{FieldType::Float, false, nullptr, 8};
    case 'T':
    case '@': return ColumnKind{FieldType::Timestamp, false, nullptr, 8};
    // Kinds with binarySize 0, such as 'V', accept any width.
    case 'V': return ColumnKind{FieldType::Text};
    case 'Q': return ColumnKind{FieldType::Binary, false, "varbinary"};
    case '0': return ColumnKind{FieldType::Binary, false, "null flags"};
    default: return std::nullopt;
    }
}
// Spaces and NULs go from both ends, so a cell holding nothing else becomes empty.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view trimTrailing(std::string_view text)
{
    // Text columns are mostly padding: it is passed over eight bytes at a
    // time, words of blanks or of NULs alike.
    constexpr uint64_t kBlanks = 0x2020202020202020;
    uint64_t word = 0;
    // memcpy reads the word whatever the cell's alignment. A 20-byte cell holding "AB" and 18
    // blanks loses two whole blank words, leaving 4 bytes for the byte loop to trim; leading
    // blanks stay.
    while (text.size() >= sizeof word) {
        std::memcpy(&word, text.data() + text.size() - sizeof word, sizeof word);
        if (word != kBlanks && word != 0) {
            break;
        }
        text.remove_suffix(sizeof word);
    }
    // The byte loop finishes whatever is shorter than a word, or mixes blanks with NULs.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads one column descriptor at `offset`, in the 48-byte dBASE 7 layout or the 32-byte one, and
// checks its width against its type letter; `number` is the column's 1-based position, used only
// in messages.
FieldDef readDescriptor(const ByteReader& in, size_t offset, size_t number, uint8_t version, uint16_t codePage)
{
    const bool dbase7 = isDbase7(version);
    std::string_view name = in.span(offset, dbase7 ? kDbase7NameLength : kNameLength);
    // Bytes after the name's first NUL are dropped.
    name = name.substr(0, name.find('\0'));
    FieldDef field;
    field.name = decodeText(trimBlanks(name), codePage);
    const char letter = static_cast<char>(in.u8(offset + (dbase7 ? kDbase7TypeOffset : kTypeOffset)));
    field.size = in.u8(offset + (dbase7 ? kDbase7LengthOffset : kLengthOffset));
    field.decimals = in.u8(offset + (dbase7 ? kDbase7DecimalsOffset : kDecimalsOffset));
    const std::string where = "column " + std::to_string(number) + " ('" + field.name + "')";
    if (field.name.empty()) {
        in.fail(where + " has no name");
    }
    switch (letter) {
    case 'C':
        field.type = FieldType::Text;
        // Any decimals byte stored with a text column is dropped.
        field.decimals = 0;
        if (field.size < 1) {
            in.fail(where + " has length 0");
        }
        break;
    case 'N':
    case 'F':
        // The decimals must leave room for a digit: 10.2 passes, 5.5 fails.
        if (field.size < 1 || field.size > kMaxNumericWidth || field.decimals >= field.size) {
            in.fail(where + " has an impossible numeric width " + std::to_string(field.size) + "."
                    + std::to_string(field.decimals));
        }
        // Whole-number columns as wide as ours hold 32-bit integers; wider
        // ones and those with decimals read as floats.
        field.type = field.decimals == 0 && field.size <= kIntegerWidth ? FieldType::Integer : FieldType::Float;
        break;
    case 'L':
        field.type = FieldType::Logical;
        if (field.size != kLogicalLength) {
            in.fail(where + " is logical with length " + std::to_string(field.size));
        }
        break;
    case 'D':
        field.type = FieldType::Date;
        if (field.size != kDateLength) {
            in.fail(where + " is a date with length " + std::to_string(field.size));
        }
        break;
    // Other letters keep their bytes as stored; storedCode keeps the letter so keptCellValue can
    // find the kind again for each cell. The kind is checked before it is dereferenced below.
    default: {
        const auto kind = keptColumnKind(letter, version, field.size);
        if (!kind) {
            in.fail(where + " has the unsupported type '" + std::string(1, letter) + "'");
        }
        if (field.size < 1) {
            in.fail(where + " has length 0");
        }
        if (kind->binarySize != 0 && field.size != kind->binarySize) {
            in.fail(where + " of type '" + std::string(1, letter) + "' has the impossible length "
                    + std::to_string(field.size));
        }
        field.type = kind->type;
        field.keptAsStored = true;
        field.storedCode = static_cast<uint8_t>(letter);
    }
    }
    return field;
}

// Other programs write an empty number as blanks, as a run of '*' (also
// their mark of a value too wide for its column, which is lost all the
// same), or as a lone point or sign.
bool isEmptyNumber(std::string_view text)
{
    // find_first_not_of also gives npos for empty text, so an all-blank cell, trimmed to nothing,
    // counts as empty.
    return text.find_first_not_of('*') == std::string_view::npos || text == "." || text == "-" || text == "+";
}

// Integer columns take a whole number, or a decimal text that is whole; Float columns take any
// number. Anything else fails with the trimmed text.
Value readNumber(const ByteReader& in, const FieldDef& field, std::string_view raw)
{
    const std::string_view text = trimBlanks(raw);
    if (isEmptyNumber(text)) {
        return {};
    }
    double number = 0;
    if (field.type == FieldType::Integer) {
        // text is not empty here, because isEmptyNumber took that case; from_chars rejects a
        // leading '+', so it is dropped first.
        const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
        int64_t whole = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
        // The whole text must parse, so "12x" falls through to the check below.
        if (error == std::errc() && end == digits.data() + digits.size()) {
            return whole;
        }
        // "12." and the like: a whole number all the same.
        if (tryTextToNumber(text, number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
            // Below 1e15 a double holds whole numbers exactly and the cast stays in range: "12."
            // gives 12, while "12.5" fails below.
            return static_cast<int64_t>(number);
        }
    } else if (tryTextToNumber(text, number)) {
        return number;
    }
    in.fail("column " + field.name + " holds '" + std::string(text) + "', which is not a number");
}

// T, t, Y and y read true, and F, f, N and n read false; a blank, '?' or NUL is an unset value,
// and any other byte fails.
Value readLogical(const ByteReader& in, const FieldDef& field, char flag)
{
    switch (flag) {
    case 'T': case 't': case 'Y': case 'y': return true;
    case 'F': case 'f': case 'N': case 'n': return false;
    case ' ': case '?': case '\0': return {};
    default: in.fail("column " + field.name + " holds the logical value '" + std::string(1, flag) + "'");
    }
}

// Blank or all-zero dates are empty. Otherwise the 8 characters YYYYMMDD are rewritten as
// YYYY-MM-DD for parseIsoDate, and the value is that date's day number; text of another length, or
// an impossible date, fails.
Value readDate(const ByteReader& in, const FieldDef& field, std::string_view raw)
{
    const std::string_view text = trimBlanks(raw);
    if (text.empty() || text == "00000000") {
        return {};
    }
    std::optional<CalendarDate> date;
    if (text.size() == kDateLength) {
        date = parseIsoDate(std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) + "-"
                            + std::string(text.substr(6, 2)));
    }
    if (!date) {
        in.fail("column " + field.name + " holds '" + std::string(text) + "', which is not a date");
    }
    return dayNumberFromCivil(*date);
}

// raw[0] is in bounds for Logical because readDescriptor required width 1; Integer and Float both
// go to readNumber.
Value readCell(const ByteReader& in, const FieldDef& field, std::string_view raw, uint16_t codePage)
{
    switch (field.type) {
    case FieldType::Text: return decodeText(trimTrailing(raw), codePage);
    case FieldType::Logical: return readLogical(in, field, raw[0]);
    case FieldType::Date: return readDate(in, field, raw);
    default: return readNumber(in, field, raw);
    }
}

// The block number a memo cell names: ten digits of text, or 4 bytes
// little-endian in Visual FoxPro; 0 for none.
uint32_t memoBlock(const ByteReader& in, const FieldDef& field, std::string_view raw)
{
    if (raw.size() == 4) {
        return static_cast<uint32_t>(littleEndian(raw));
    }
    const std::string_view digits = trimBlanks(raw);
    uint32_t block = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), block);
    if (!digits.empty() && (error != std::errc() || end != digits.data() + digits.size())) {
        in.fail("column " + field.name + " holds '" + std::string(digits) + "', which is not a memo block number");
    }
    return block;
}

// Without a memo file, a text memo fails but binary kinds still show their kind, as "(OLE)". With
// one, text is decoded in the table's code page and binary shows its size, as "(picture, 1200
// bytes)".
Value memoCellValue(const ByteReader& in, const std::optional<MemoFile>& memo, const FieldDef& field,
                    std::string_view raw, const ColumnKind& kind, uint16_t codePage)
{
    const uint32_t block = memoBlock(in, field, raw);
    if (block == 0) {
        return {};
    }
    if (!memo) {
        if (field.type == FieldType::Memo) {
            in.fail("column " + field.name + " keeps its values in a memo file (.dbt or .fpt) beside the table, "
                    "which is missing");
        }
        return "(" + std::string(kind.binaryKind) + ")";
    }
    // content always holds a value here, because memo() returns nothing only for block 0, handled
    // above.
    const std::optional<std::string> content = memo->memo(block, field.name);
    if (field.type == FieldType::Memo) {
        return decodeText(*content, codePage);
    }
    return "(" + std::string(kind.binaryKind) + ", " + std::to_string(content->size()) + " bytes)";
}

// Visual FoxPro stores a date and time as the Julian day and the
// milliseconds of the day, both 4 bytes little-endian.
Value foxProTimestamp(std::string_view raw)
{
    // A Julian day of 0 is an empty timestamp. Otherwise the value counts milliseconds from day
    // zero: (day − kJulianDayOfDayZero) times kMillisecondsPerDay, plus the milliseconds of the
    // day.
    const auto julianDay = static_cast<int64_t>(littleEndian(raw.substr(0, 4)));
    if (julianDay == 0) {
        return {};
    }
    const auto milliseconds = static_cast<int64_t>(littleEndian(raw.substr(4, 4)));
    return static_cast<double>((julianDay - kJulianDayOfDayZero) * kMillisecondsPerDay + milliseconds);
}

// The kind cannot be missing, because readDescriptor accepted the same letter, version and width.
// Cells are tried in this order: memo-backed cells, 'V' text, all-zero bytes as empty, binary
// placeholders, then numbers.
Value keptCellValue(const ByteReader& in, const std::optional<MemoFile>& memo, const FieldDef& field,
                    std::string_view raw, uint8_t version, uint16_t codePage)
{
    const char letter = static_cast<char>(field.storedCode);
    const ColumnKind kind = *keptColumnKind(letter, version, field.size);
    if (kind.inMemoFile) {
        return memoCellValue(in, memo, field, raw, kind, codePage);
    }
    if (letter == 'V') {
        return decodeText(trimTrailing(raw), codePage);
    }
    if (allZero(raw)) {
        return {};
    }
    if (kind.binaryKind != nullptr) {
        return "(" + std::string(kind.binaryKind) + ", " + std::to_string(raw.size()) + " bytes)";
    }
    const bool foxPro = isVisualFoxPro(version);
    switch (letter) {
    case 'I':
    case '+':
        // Visual FoxPro integers are signed 32-bit, so bytes FF FF FF FF give -1.
        return foxPro ? static_cast<int64_t>(static_cast<int32_t>(littleEndian(raw))) : decodeWhole(raw);
    // Currency is a 64-bit count of ten-thousandths: 123450 gives 12.345.
    case 'Y': return static_cast<double>(static_cast<int64_t>(littleEndian(raw))) / 10000.0;
    // The 8 bytes are the double's bit pattern.
    case 'B': return std::bit_cast<double>(littleEndian(raw));
    case 'T':
        if (foxPro) {
            return foxProTimestamp(raw);
        }
        [[fallthrough]];
    default: return decodeDouble(raw); // 'O' and dBASE 7 '@'
    }
}

// "record 501 (RecordName 'North field')": its number and the text of its
// first column, which in most tables names it.
std::string recordDescription(const ByteReader& in, const TableData& data, uint32_t record, size_t start)
{
    // Record numbers are shown from 1; the first column is added only when it is plain text and
    // reads without error.
    std::string description = "record " + std::to_string(record + 1);
    const FieldDef& first = data.fields.front();
    if (first.type != FieldType::Text || first.keptAsStored) {
        return description;
    }
    try {
        const std::string_view raw = in.span(start + 1, static_cast<size_t>(first.size));
        description += " (" + first.name + " '" + std::get<std::string>(readCell(in, first, raw, data.codePage)) + "')";
    } catch (const TableError&) {
        // The number alone then.
    }
    return description;
}

// What decoding a record needs besides its number.
struct RecordLayout {
    // These references are shared read-only by every decoding thread, so they must outlive the
    // decoding.
    const ByteReader& in;
    // The columns and code page; the rows are not touched.
    const TableData& data;
    const std::optional<MemoFile>& memo;
    uint8_t version = 0;
    size_t headerLength = 0;
    size_t recordLength = 0;
    // Set when some column keeps its stored bytes, so rows need a slot for them.
    bool keepsCells = false;
};

// Records of a range of the file: the live ones without their row ids, and
// the deleted ones with the live records of the range before each.
struct DecodedRecords {
    std::vector<Row> rows;
    // liveBefore counts only the live rows of this range; readDbase shifts it to the whole table.
    std::vector<DeletedRecord> deleted;
};

// A range gets a thread of its own from this many records on: below it,
// starting the thread costs more than it saves.
constexpr size_t kRecordsPerThread = 2000;

// Decodes records `first` up to `last` - 1. Deleted records are kept whole, and any flag other
// than blank or '*' fails. A failing cell is reported again with the record's description.
DecodedRecords decodeRecords(const RecordLayout& layout, uint32_t first, uint32_t last)
{
    const ByteReader& in = layout.in;
    const TableData& data = layout.data;
    DecodedRecords decoded;
    decoded.rows.reserve(last - first);
    for (uint32_t record = first; record < last; ++record) {
        // With a header of 161 bytes and records of 25, record 2 starts at byte 211.
        const size_t start = layout.headerLength + record * layout.recordLength;
        const char flag = static_cast<char>(in.u8(start));
        if (flag == kDeletedRecord) {
            // The whole record, flag included, is kept so the writer can put it back unchanged.
            decoded.deleted.push_back({decoded.rows.size(), std::string(in.span(start, layout.recordLength))});
            continue;
        }
        if (flag != kLiveRecord) {
            in.fail("record " + std::to_string(record + 1) + " has the unknown deletion flag "
                    + std::to_string(static_cast<uint8_t>(flag)));
        }
        Row& row = decoded.rows.emplace_back();
        row.cells.reserve(data.fields.size());
        if (layout.keepsCells) {
            // kept gets one slot per column only when some column is kept, so row.kept[i] below
            // exists whenever keptAsStored is set.
            row.kept.resize(data.fields.size());
        }
        size_t cellStart = start + 1;
        try {
            for (size_t i = 0; i < data.fields.size(); ++i) {
                const FieldDef& field = data.fields[i];
                const std::string_view raw = in.span(cellStart, static_cast<size_t>(field.size));
                if (field.keptAsStored) {
                    row.cells.push_back(keptCellValue(in, layout.memo, field, raw, layout.version, data.codePage));
                    row.kept[i] = raw;
                } else {
                    row.cells.push_back(readCell(in, field, raw, data.codePage));
                }
                cellStart += static_cast<size_t>(field.size);
            }
        } catch (const TableError& error) {
            // In a list of thousands, the column alone does not find the
            // value: the record's number and its first column do.
            std::string problem = error.what();
            // When the message starts with the file name, that prefix is dropped so the new
            // failure, raised through the same reader, does not repeat it.
            if (const std::string prefix = in.fileName() + ": "; problem.starts_with(prefix)) {
                problem.erase(0, prefix.size());
            }
            in.fail(recordDescription(in, data, record, start) + ": " + problem);
        }
    }
    return decoded;
}

// The records cut into `rangeCount` ranges in file order, each decoded by
// a thread of its own but the first. A failure is the one a decoding in one
// go would meet first: that of the earliest range that fails.
std::vector<DecodedRecords> decodeInRanges(const RecordLayout& layout, uint32_t recordCount, size_t rangeCount)
{
    // Range i covers records recordCount·i/rangeCount up to recordCount·(i+1)/rangeCount: 10,000
    // records in 3 ranges give 0–3333, 3333–6666 and 6666–10,000. Each range writes only its own
    // slots of ranges and failures.
    std::vector<DecodedRecords> ranges(rangeCount);
    std::vector<std::exception_ptr> failures(rangeCount);
    const auto decodeRange = [&](size_t range) {
        try {
            ranges[range] = decodeRecords(layout, static_cast<uint32_t>(recordCount * range / rangeCount),
                                          static_cast<uint32_t>(recordCount * (range + 1) / rangeCount));
        } catch (...) {
            failures[range] = std::current_exception();
        }
    };
    {
        // The jthreads join when this block ends, so every range has finished before failures are
        // read.
        std::vector<std::jthread> threads;
        for (size_t range = 1; range < rangeCount; ++range) {
            try {
                threads.emplace_back(decodeRange, range);
            } catch (const std::system_error&) {
                decodeRange(range); // no thread to be had: here, then
            }
        }
        // Range 0 runs on the calling thread while the others work.
        decodeRange(0);
    }
    // Rethrowing in range order gives the earliest range's failure.
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return ranges;
}

} // namespace

// companions may supply the .cpg text and the memo file's bytes; threads caps the number of
// decoding ranges, with 0 taken as 1.
TableData readDbase(std::string_view bytes, const std::string& fileName, const DbaseCompanions& companions,
                    unsigned threads)
{
    const ByteReader in(bytes, fileName);
    // The 32-byte prefix and at least the terminator byte must be present.
    if (bytes.size() < kHeaderPrefixSize + 1) {
        in.fail("too short for a dBASE header (" + std::to_string(bytes.size()) + " bytes)");
    }
    TableData data;
    data.format = TableFormat::Dbase;
    const uint8_t version = in.u8(kVersionOffset);
    data.dbase.languageDriver = in.u8(kLanguageDriverOffset);
    if (!isKnownVersion(version)) {
        in.fail("not a dBASE, FoxPro or dBASE 7 table (version byte " + std::to_string(version) + ")");
    }
    std::optional<uint16_t> codePage;
    if (companions.codePageFile) {
        codePage = codePageOfCpgText(*companions.codePageFile);
    }
    if (!codePage) {
        codePage = codePageOfDbaseDriver(data.dbase.languageDriver);
    }
    data.codePage = codePage.value_or(kWindowsAnsiCodePage);
    if (!isKnownCodePage(data.codePage)) {
        in.fail("the table holds text in the unknown code page " + std::to_string(data.codePage));
    }
    const uint32_t recordCount = in.u32le(kRecordCountOffset);
    const size_t headerLength = in.u16le(kHeaderLengthOffset);
    const size_t recordLength = in.u16le(kRecordLengthOffset);
    const bool dbase7 = isDbase7(version);
    const size_t firstDescriptor = dbase7 ? kDbase7PrefixSize : kHeaderPrefixSize;
    const size_t descriptorSize = dbase7 ? kDbase7DescriptorSize : kDescriptorSize;
    // The header must hold the first descriptor's offset plus the terminator, and must lie within
    // the file.
    if (headerLength < firstDescriptor + 1 || headerLength > bytes.size()) {
        in.fail("impossible header length " + std::to_string(headerLength) + " (file of "
                + std::to_string(bytes.size()) + " bytes)");
    }
    size_t offset = firstDescriptor;
    while (in.u8(offset) != static_cast<uint8_t>(kHeaderTerminator)) {
        // Each descriptor, and the byte after it, must lie inside the header: with 32-byte
        // descriptors and a header length of 65, one descriptor is read at 32 and the terminator
        // must be at 64.
        if (offset + descriptorSize >= headerLength) {
            in.fail("the column descriptors run past the header length " + std::to_string(headerLength));
        }
        data.fields.push_back(
            readDescriptor(in, offset, (offset - firstDescriptor) / descriptorSize + 1, version, data.codePage));
        offset += descriptorSize;
    }
    if (data.fields.empty()) {
        in.fail("the table has no columns");
    }
    // One byte for the deletion flag comes before the cells.
    size_t fieldsLength = 1;
    bool keepsCells = false;
    for (const FieldDef& field : data.fields) {
        fieldsLength += static_cast<size_t>(field.size);
        keepsCells = keepsCells || field.keptAsStored;
    }
    if (recordLength != fieldsLength) {
        in.fail("record length " + std::to_string(recordLength) + " does not match the columns ("
                + std::to_string(fieldsLength) + " bytes)");
    }
    // Dividing rather than multiplying avoids overflow, and recordLength is at least 2 here (one
    // column plus the flag). Bytes after the records, such as an end mark, are allowed.
    if (recordCount > (bytes.size() - headerLength) / recordLength) {
        in.fail("truncated: the header announces " + std::to_string(recordCount) + " records of "
                + std::to_string(recordLength) + " bytes, but only " + std::to_string(bytes.size() - headerLength)
                + " bytes follow the header");
    }
    std::optional<MemoFile> memo;
    // A memo file is opened only when the version byte calls for one and the caller supplied it;
    // otherwise memo cells reach memoCellValue without one.
    if (const auto kind = memoFileKind(version); kind && companions.memoFile) {
        memo.emplace(*companions.memoFile, fileName + " memo file", *kind);
    }
    // The header is kept as read so the writer can reuse it.
    data.dbase.storedHeader = std::string(bytes.substr(0, headerLength));
    const RecordLayout layout{in, data, memo, version, headerLength, recordLength, keepsCells};
    // Memo cells are read one after another: the memo file is read as it
    // goes.
    const size_t rangeCount =
        keepsCells ? 1 : std::clamp<size_t>(recordCount / kRecordsPerThread, 1, std::max(threads, 1U));
    for (DecodedRecords& range : decodeInRanges(layout, recordCount, rangeCount)) {
        for (DeletedRecord& record : range.deleted) {
            // Adding the rows of earlier ranges makes liveBefore count across the whole table, in
            // ascending order.
            record.liveBefore += data.rows.size();
            data.dbase.deleted.push_back(std::move(record));
        }
        for (Row& row : range.rows) {
            data.appendRow(std::move(row.cells), std::move(row.kept));
        }
    }
    return data;
}

// Gives ".fpt" for FoxPro kinds and ".dbt" for dBASE ones, and nothing for empty input or a
// version byte without memos.
std::optional<std::string> dbaseMemoExtension(std::string_view bytes)
{
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto version = static_cast<uint8_t>(bytes[0]);
    const auto kind = memoFileKind(version);
    if (!kind) {
        return std::nullopt;
    }
    return *kind == MemoFileKind::FoxPro ? ".fpt" : ".dbt";
}

} // namespace verdalis
