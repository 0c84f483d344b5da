/*
 * Turns stored cells and search text into comparable string keys, and groups row numbers by the
 * combined key of chosen columns. cellKey builds the key of a stored cell. searchKey converts user
 * text so that an equal value gives the same key. KeyIndex joins the keys of several columns with
 * a separator and maps each joined key to its rows. KeyIndexCache builds one index per column list
 * on first request, under a mutex, and returns it on every later request.
 */
#include "tables/key_index.h"

#include "tables/cell_value.h"
#include "tables/table_error.h"
#include "tables/text_fold.h"
#include "util/number_text.h"

namespace verdalis {
namespace {

// Appended after every part, so the boundaries between the parts of a multi-column key remain in
// the joined string.
constexpr char kKeySeparator = '\x1f';
// The key of every Binary cell; searchKey refuses Binary columns, so no search text is ever turned
// into it.
constexpr char kOpaqueKey = '\x1e';

} // namespace

std::string cellKey(const FieldDef& field, const Value& value)
{
    // Binary values are opaque: no search key equals this one.
    if (field.type == FieldType::Binary) {
        return std::string(1, kOpaqueKey);
    }
    // Empty cells of any type share the empty key.
    if (isEmpty(value)) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return foldCase(*text);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "1" : "0";
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return shortestDecimal(*number);
    }
    // What is left of the variant here is the whole-number alternative.
    const int64_t whole = std::get<int64_t>(value);
    // Dates and times key as exact integers. Other whole numbers go through the double form so
    // they match searchKey, which parses search text into a double: 12 and "12.0" both give
    // shortestDecimal(12.0).
    if (field.type == FieldType::Date || field.type == FieldType::Time) {
        return std::to_string(whole);
    }
    return shortestDecimal(static_cast<double>(whole));
}

std::string searchKey(const FieldDef& field, std::string_view text)
{
    if (field.type == FieldType::Binary) {
        throw TableError("column " + field.name + " holds binary values, which cannot be searched");
    }
    // Text and memo columns, and empty search text, are only case-folded.
    if (field.type == FieldType::Text || field.type == FieldType::Memo || text.empty()) {
        return foldCase(text);
    }
    // Numbers compare by value, so "12.0" finds 12 in a whole-number column.
    if (isWholeNumberType(field.type) || isFractionalType(field.type)) {
        double number = 0;
        if (!tryTextToNumber(text, number)) {
            throw TableError("'" + std::string(text) + "' cannot be compared with the number column " + field.name);
        }
        return shortestDecimal(number);
    }
    // Remaining types (logical, date, time, timestamp) parse the text as a cell of this column.
    // The key is then built by cellKey, exactly as for stored cells.
    try {
        return cellKey(field, cellFromText(field, text));
    } catch (const ConversionError& error) {
        throw TableError(error.what());
    }
}

void appendKeyPart(std::string& key, std::string_view part)
{
    key += part;
    key += kKeySeparator;
}

KeyIndex::KeyIndex(const TableData& data, const std::vector<size_t>& columns)
{
    rows_.reserve(data.rows.size());
    std::string key;
    for (size_t r = 0; r < data.rows.size(); ++r) {
        key.clear();
        for (const size_t column : columns) {
            appendKeyPart(key, cellKey(data.fields[column], data.rows[r].cells[column]));
        }
        // Rows are visited in ascending order, so every list of row numbers is ascending.
        rows_[key].push_back(static_cast<uint32_t>(r));
    }
}

const std::vector<uint32_t>* KeyIndex::find(const std::string& key) const
{
    const auto it = rows_.find(key);
    // Null means no row has this key.
    return it == rows_.end() ? nullptr : &it->second;
}

// The cache is keyed by the column numbers alone, e.g. columns 2 and 0 give "2;0;". An index
// therefore reflects `data` as it was when those columns were first requested.
const KeyIndex& KeyIndexCache::get(const TableData& data, const std::vector<size_t>& columns) const
{
    std::string signature;
    for (const size_t column : columns) {
        signature += std::to_string(column) + ";";
    }
    // The lock covers lookup and building, so concurrent requests for the same columns build one
    // index. The returned reference points to the shared object, which does not move when the map
    // grows.
    const std::lock_guard lock(mutex_);
    auto& index = indexes_[signature];
    if (!index) {
        index = std::make_shared<const KeyIndex>(data, columns);
    }
    return *index;
}

} // namespace verdalis
