/*
 * Implements a cursor over an immutable TableData snapshot shared through TableCache, together
 * with Field, a handle made of the table and a column index. A filter turns positions into indexes
 * into a cached ascending row list. Changes go into a buffer row in Edit or Insert state. post
 * checks the file's stamp, copies the newest data or takes the cache's unshared copy, writes it by
 * append patch or full rewrite, and stores it back in the cache. The cursor is then repositioned
 * by row id. Moving, searching and bookmarks post a pending change first.
 */
#include "tables/table.h"

#include "tables/cell_value.h"
#include "tables/key_index.h"
#include "tables/table_cache.h"
#include "tables/table_error.h"
#include "tables/table_file.h"
#include "tables/table_filter.h"
#include "tables/table_format.h"
#include "tables/text_fold.h"
#include "util/case_insensitive_path.h"
#include "util/text_case.h"

#include <algorithm>

namespace verdalis {
namespace {

// Lives for the whole program because Field::value returns it by reference when there is no
// current record.
const Value kEmptyValue;

// Keeps empty pieces: "a;;b" gives "a", "", "b", and an empty text gives one empty name.
std::vector<std::string_view> splitKeyColumns(std::string_view text)
{
    std::vector<std::string_view> names;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        names.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return names;
        }
        start = end + 1;
    }
}

// Finds a record by its id, not its place, so a record deleted meanwhile yields nullopt.
std::optional<size_t> rowIndexOf(const TableData& data, uint64_t rowId)
{
    // Most often the record just appended.
    if (!data.rows.empty() && data.rows.back().id == rowId) {
        return data.rows.size() - 1;
    }
    const auto it = std::find_if(data.rows.begin(), data.rows.end(), [&](const Row& row) { return row.id == rowId; });
    if (it == data.rows.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(it - data.rows.begin());
}

// The first case-insensitive match wins; create refuses names that differ only in case.
std::optional<size_t> findField(const TableData& data, std::string_view name)
{
    for (size_t i = 0; i < data.fields.size(); ++i) {
        if (equalsIgnoringCase(data.fields[i].name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

// An empty auto-increment cell of a new record takes the next number: one
// above both the table's counter and every number already used, so that it
// is unique whatever the counter of a table from elsewhere meant.
void assignAutoIncrements(TableData& data, std::vector<Value>& cells)
{
    for (size_t i = 0; i < data.fields.size(); ++i) {
        if (data.fields[i].type != FieldType::AutoIncrement || !isEmpty(cells[i])) {
            continue;
        }
        // Example: counter 10 and used numbers 3 and 14 give 15 to the cell and to the counter.
        int64_t highest = data.paradox.autoIncrement;
        for (const Row& row : data.rows) {
            if (const auto* used = std::get_if<int64_t>(&row.cells[i])) {
                highest = std::max(highest, *used);
            }
        }
        data.paradox.autoIncrement = static_cast<int32_t>(highest + 1);
        cells[i] = highest + 1;
    }
}

// A table named without extension for an explicit type gets that type's
// extension: ("UserInputs", dBASE) is UserInputs.dbf.
std::string withExtension(TableType type, std::string_view fileName)
{
    std::string name(fileName);
    if (type != TableType::ByExtension && fileExtension(name).empty()) {
        name += type == TableType::Paradox ? ".db" : ".dbf";
    }
    return name;
}

TableFormat formatFor(TableType type, std::string_view fileName)
{
    switch (type) {
    case TableType::Paradox: return TableFormat::Paradox;
    case TableType::Dbase: return TableFormat::Dbase;
    case TableType::ByExtension: break;
    }
    return formatFromExtension(fileName);
}

} // namespace

// --- Field -------------------------------------------------------------------

const FieldDef& Field::definition() const
{
    return table_->fieldDef(index_);
}

const Value& Field::value() const
{
    const Table& table = *table_;
    table.requireOpen();
    // While editing or inserting, currentCells is the buffer, so values set but not yet posted are
    // seen here.
    return table.currentCells().empty() ? kEmptyValue : table.currentCells()[index_];
}

bool Field::isNull() const { return isEmpty(value()); }
std::string Field::asText() const { return cellText(definition(), value()); }
double Field::asFloat() const { return cellNumber(definition(), value()); }
int64_t Field::asInteger() const { return cellInteger(definition(), value()); }

void Field::set(Value value)
{
    Table& table = *table_;
    // Setting needs Edit or Insert state; checkCell runs before the store, so a rejected value
    // leaves the buffer as it was.
    if (table.state_ != Table::State::Edit && table.state_ != Table::State::Insert) {
        throw TableError(table.describe() + ": a record must be edited or inserted before column " + name()
                         + " is set");
    }
    checkCell(*table.data_, definition(), value);
    table.buffer_.cells[index_] = std::move(value);
}

void Field::setText(std::string_view text) { set(cellFromText(definition(), text)); }
void Field::setFloat(double value) { set(cellFromNumber(definition(), value)); }
void Field::setInteger(int64_t value) { set(cellFromInteger(definition(), value)); }
void Field::setNull() { set(Value{}); }

// --- Table -------------------------------------------------------------------

Table::Table() = default;

void Table::create(const std::filesystem::path& dir, std::string_view fileName, TableType type,
                   const std::vector<FieldDef>& fields)
{
    const std::string name = withExtension(type, fileName);
    TableData data;
    data.format = formatFor(type, name);
    data.fields = physicalFields(data.format, fields);
    for (size_t i = 0; i < data.fields.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (equalsIgnoringCase(data.fields[i].name, data.fields[j].name)) {
                throw TableError(name + ": the column " + data.fields[i].name + " appears twice");
            }
        }
    }
    // Resolving the case makes an existing file spelled in another case get replaced instead of
    // gaining a twin.
    const std::filesystem::path path = resolveCaseInsensitive(dir, name);
    data.paradox.tableName = path.stem().string();
    // A new lineage makes Tables opened on an earlier version ignore this cache entry in
    // latestData, so their next post meets the stamp check.
    data.lineage = TableCache::instance().newLineage();
    if (TableCache::instance().isHeld(path)) {
        writeWorkingFile(path, encodeTable(data));
    } else {
        replaceFile(path, encodeTable(data));
    }
    TableCache::instance().store(path, std::make_shared<const TableData>(std::move(data)));
}

void Table::setFilter(std::string_view expression)
{
    // Parsing here makes a malformed expression throw at once; column names are resolved only at
    // open, and an empty expression clears the filter.
    if (!expression.empty()) {
        parseFilter(expression);
    }
    filterExpression_ = expression;
}

void Table::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

void Table::open(const std::filesystem::path& dir, std::string_view fileName, TableType type)
{
    // Closing first means any throw below leaves the table closed, not half-opened.
    close();
    const std::string name = withExtension(type, fileName);
    const TableFormat format = formatFor(type, name);
    // One stat tells that the exact name exists and which version it is.
    std::filesystem::path path = dir / name;
    std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp) {
        // When the exact name is absent, stamp stays empty and the cache loads the case-resolved
        // path on its own.
        path = resolveCaseInsensitive(dir, name);
    }
    LoadedTable loaded = TableCache::instance().load(path, format, stamp);
    const std::shared_ptr<const TableData>& data = loaded.data;
    std::vector<ResolvedFilterTerm> filter;
    if (!filterExpression_.empty()) {
        for (const FilterTerm& term : parseFilter(filterExpression_)) {
            const auto column = findField(*data, term.column);
            if (!column) {
                throw TableError(path.filename().string() + ": the filter names the missing column " + term.column);
            }
            // Filter values are case-folded once here; passesFilter folds each cell's text the
            // same way.
            filter.push_back({*column, foldCase(term.value)});
        }
    }
    // Members change only after everything that can throw, so a failed open keeps the cleared
    // state.
    path_ = std::move(path);
    data_ = std::move(loaded.data);
    stamp_ = loaded.stamp;
    filter_ = std::move(filter);
    applyFilter();
    state_ = State::Browse;
    position_ = 0;
    bof_ = true;
    eof_ = recordCount() == 0;
    scrolled();
}

Table::~Table()
{
    try {
        close();
    } catch (const TableError&) {
        // Nothing can be told here; what was posted is in the file.
    }
}

void Table::close()
{
    // The flag is cleared before flushing, so a throwing flushFile is not tried again by a later
    // close or the destructor.
    const bool flush = unflushed_;
    unflushed_ = false;
    state_ = State::Inactive;
    data_.reset();
    filter_.clear();
    filteredRows_.clear();
    filtered_ = false;
    buffer_ = Row{};
    position_ = 0;
    eof_ = bof_ = true;
    if (flush) {
        // path_ is kept after close, for this flush and for messages.
        flushFile(path_);
    }
}

TableFormat Table::format() const
{
    requireOpen();
    return data_->format;
}

std::string Table::describe() const
{
    return path_.filename().string();
}

void Table::requireOpen() const
{
    if (state_ == State::Inactive) {
        throw TableError("the table " + (path_.empty() ? std::string() : describe() + " ") + "is not open");
    }
}

void Table::requireBrowseOrPost()
{
    // A pending edit is posted before any move; if post throws, the position stays where it was.
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert) {
        post();
    }
}

void Table::requireWritable() const
{
    requireOpen();
    if (readOnly_) {
        throw TableError(describe() + ": the table is read-only");
    }
    if (const auto reason = writeRefusal(*data_)) {
        throw TableError(describe() + ": " + *reason);
    }
}

// --- Positions ---------------------------------------------------------------

size_t Table::recordCount() const
{
    if (state_ == State::Inactive) {
        return 0;
    }
    return filtered_ ? filteredRows_.size() : data_->rows.size();
}

size_t Table::recordNumber() const
{
    return recordCount() == 0 ? 0 : position_ + 1;
}

// No bounds check: callers pass positions below recordCount.
size_t Table::rowOfPosition(size_t position) const
{
    return filtered_ ? filteredRows_[position] : position;
}

std::optional<size_t> Table::positionOfRow(size_t row) const
{
    if (!filtered_) {
        return row < data_->rows.size() ? std::optional<size_t>(row) : std::nullopt;
    }
    // filteredRows_ is built in ascending row order, which this binary search relies on.
    const auto it = std::lower_bound(filteredRows_.begin(), filteredRows_.end(), row);
    if (it == filteredRows_.end() || *it != row) {
        return std::nullopt;
    }
    return static_cast<size_t>(it - filteredRows_.begin());
}

bool Table::passesFilter(const Row& row) const
{
    for (const ResolvedFilterTerm& term : filter_) {
        const FieldDef& field = data_->fields[term.column];
        // Binary columns never match a filter term.
        if (field.type == FieldType::Binary || foldCase(cellText(field, row.cells[term.column])) != term.foldedValue) {
            return false;
        }
    }
    return true;
}

void Table::applyFilter()
{
    filtered_ = !filter_.empty();
    filteredRows_.clear();
    if (!filtered_) {
        return;
    }
    // Reference tables are reopened with the same filter again and again.
    std::string key;
    for (const ResolvedFilterTerm& term : filter_) {
        key += std::to_string(term.column) + '=' + term.foldedValue + '\0';
    }
    filteredRows_ = data_->filterResults.get(key, [this] {
        std::vector<size_t> rows;
        for (size_t r = 0; r < data_->rows.size(); ++r) {
            if (passesFilter(data_->rows[r])) {
                rows.push_back(r);
            }
        }
        return rows;
    });
}

const std::vector<Value>& Table::currentCells() const
{
    static const std::vector<Value> kNoCells;
    if (state_ == State::Edit || state_ == State::Insert) {
        return buffer_.cells;
    }
    if (recordCount() == 0) {
        return kNoCells;
    }
    return data_->rows[rowOfPosition(position_)].cells;
}

void Table::scrolled()
{
    if (afterScroll_) {
        afterScroll_(*this);
    }
}

void Table::setPosition(size_t position)
{
    position_ = position;
    eof_ = bof_ = false;
    scrolled();
}

void Table::first()
{
    requireBrowseOrPost();
    // first sets bof even when records exist; eof only when the table is empty.
    position_ = 0;
    bof_ = true;
    eof_ = recordCount() == 0;
    scrolled();
}

void Table::last()
{
    requireBrowseOrPost();
    const size_t count = recordCount();
    position_ = count == 0 ? 0 : count - 1;
    // last always sets eof; bof only when the table is empty.
    eof_ = true;
    bof_ = count == 0;
    scrolled();
}

void Table::next() { moveBy(1); }
void Table::prior() { moveBy(-1); }

void Table::moveBy(int64_t distance)
{
    requireBrowseOrPost();
    const auto count = static_cast<int64_t>(recordCount());
    if (count == 0) {
        eof_ = bof_ = true;
        return;
    }
    // One step past either end is enough to set eof or bof, and keeps huge
    // distances from overflowing.
    const auto position = static_cast<int64_t>(position_);
    // Example: five records at position 3; distance 10 clamps to 2, target 5, position 4 with eof;
    // distance -100 clamps to -4, target -1, position 0 with bof.
    const int64_t target = position + std::clamp<int64_t>(distance, -position - 1, count - position);
    const int64_t clamped = std::clamp<int64_t>(target, 0, count - 1);
    const bool moved = clamped != static_cast<int64_t>(position_);
    position_ = static_cast<size_t>(clamped);
    eof_ = target > count - 1;
    bof_ = target < 0;
    // next on the last record sets eof without calling the scroll handler, since the position
    // stays.
    if (moved) {
        scrolled();
    }
}

void Table::moveTo(size_t recordNumber)
{
    requireBrowseOrPost();
    const size_t count = recordCount();
    if (count == 0) {
        eof_ = bof_ = true;
        return;
    }
    // Record numbers are 1-based and clamped: 0 goes to the first record, one past the count to
    // the last.
    setPosition(std::clamp<size_t>(recordNumber, 1, count) - 1);
}

// --- Searching ---------------------------------------------------------------

bool Table::locate(std::string_view keyColumns, std::string_view value, LocateOptions options)
{
    return locate(keyColumns, std::vector<std::string>{std::string(value)}, options);
}

bool Table::locate(std::string_view keyColumns, const std::vector<std::string>& values, LocateOptions options)
{
    requireBrowseOrPost();
    std::optional<size_t> position;
    // Unknown columns and a count mismatch give false, but errors from posting above still
    // propagate.
    try {
        std::vector<size_t> columns;
        for (const std::string_view name : splitKeyColumns(keyColumns)) {
            columns.push_back(fieldIndex(name));
        }
        if (columns.size() != values.size()) {
            throw TableError(describe() + ": " + std::to_string(columns.size()) + " key columns but "
                             + std::to_string(values.size()) + " values");
        }
        position = findFirst(columns, values, options.partialKey);
    } catch (const TableError&) {
        return false;
    }
    if (!position) {
        return false;
    }
    setPosition(*position);
    return true;
}

std::optional<size_t> Table::findFirst(const std::vector<size_t>& columns, const std::vector<std::string>& values,
                                       bool partialKey) const
{
    std::vector<std::string> keys;
    for (size_t i = 0; i < columns.size(); ++i) {
        // searchKey turns each typed value into the column's comparable key form.
        keys.push_back(searchKey(data_->fields[columns[i]], values[i]));
    }
    if (!partialKey) {
        std::string key;
        for (const std::string& part : keys) {
            appendKeyPart(key, part);
        }
        // An exact search uses the per-column-set index built on first use, and returns the first
        // listed row that the filter lets through.
        if (const auto* rows = data_->indexes.get(*data_, columns).find(key)) {
            for (const uint32_t row : *rows) {
                if (const auto position = positionOfRow(row)) {
                    return position;
                }
            }
        }
        return std::nullopt;
    }
    // A partial key scans the visible records in order, matching text and memo columns by prefix
    // ("Sm" finds "Smith") and other types exactly.
    for (size_t position = 0; position < recordCount(); ++position) {
        const Row& row = data_->rows[rowOfPosition(position)];
        bool matches = true;
        for (size_t i = 0; i < columns.size() && matches; ++i) {
            const FieldDef& field = data_->fields[columns[i]];
            const std::string cell = cellKey(field, row.cells[columns[i]]);
            matches = field.type == FieldType::Text || field.type == FieldType::Memo ? cell.starts_with(keys[i]) : cell == keys[i];
        }
        if (matches) {
            return position;
        }
    }
    return std::nullopt;
}

// --- Columns -----------------------------------------------------------------

size_t Table::fieldCount() const
{
    requireOpen();
    return data_->fields.size();
}

const FieldDef& Table::fieldDef(size_t index) const
{
    requireOpen();
    if (index >= data_->fields.size()) {
        throw TableError(describe() + ": there is no column " + std::to_string(index + 1) + " (the table has "
                         + std::to_string(data_->fields.size()) + ")");
    }
    return data_->fields[index];
}

size_t Table::fieldIndex(std::string_view name) const
{
    requireOpen();
    if (const auto index = findField(*data_, name)) {
        return *index;
    }
    throw TableError(describe() + ": the table has no column " + std::string(name));
}

bool Table::hasField(std::string_view name) const
{
    // A closed table answers false here instead of throwing.
    return state_ != State::Inactive && findField(*data_, name).has_value();
}

Field Table::field(std::string_view name) { return Field(*this, fieldIndex(name)); }

Field Table::field(size_t index)
{
    // Called only to throw for a closed table or an index out of range.
    fieldDef(index);
    return Field(*this, index);
}

std::string Table::textAt(size_t row, size_t field) const
{
    const FieldDef& definition = fieldDef(field);
    // row is a position in the filtered view, not a row index.
    if (row >= recordCount()) {
        throw TableError(describe() + ": there is no record " + std::to_string(row + 1));
    }
    return cellText(definition, data_->rows[rowOfPosition(row)].cells[field]);
}

// --- Changing ----------------------------------------------------------------

void Table::insert() { append(); }

void Table::append()
{
    requireWritable();
    requireBrowseOrPost();
    // A fresh buffer has id 0 and every cell empty.
    buffer_ = Row{0, std::vector<Value>(data_->fields.size()), {}};
    state_ = State::Insert;
}

void Table::edit()
{
    requireWritable();
    // A second edit while editing or inserting does nothing; on an empty table edit starts an
    // insert.
    if (state_ != State::Browse) {
        return;
    }
    if (recordCount() == 0) {
        append();
        return;
    }
    buffer_ = data_->rows[rowOfPosition(position_)];
    state_ = State::Edit;
}

// Other Table objects of this process store every write in the cache, so
// its entry (when it shares our lineage) is the newest version of the file.
// Timestamps alone could not tell two writes within one clock tick apart.
std::shared_ptr<const TableData> Table::latestData() const
{
    LoadedTable newest{data_, stamp_};
    if (auto cached = TableCache::instance().peek(path_); cached && cached->data->lineage == data_->lineage) {
        newest = std::move(*cached);
    }
    const std::optional<FileStamp> now = fileStamp(path_);
    if (now && *now != newest.stamp) {
        throw TableError(describe() + ": the table was changed by another program since it was opened; open it again");
    }
    return newest.data;
}

std::shared_ptr<TableData> Table::changeableData()
{
    std::shared_ptr<const TableData> latest = latestData();
    // Dropping our own reference lets the cache hand over its object for change in place; data_
    // stays null on success, which appendBuffer reads as "changed in place", and is restored on
    // failure before a copy is made.
    if (latest == data_) {
        data_.reset();
        if (auto own = TableCache::instance().takeUnshared(path_, latest)) {
            return own;
        }
        data_ = latest;
    }
    return std::make_shared<TableData>(*latest);
}

void Table::writeAppended(const FilePatch& patch)
{
    constexpr auto flushInterval = std::chrono::seconds(1);
    const auto now = std::chrono::steady_clock::now();
    // Every post flushes with EveryPost; otherwise at most one flush a second, and unflushed_
    // leaves the rest to close.
    const bool flushNow = durability_ == Durability::EveryPost || now - lastFlush_ >= flushInterval;
    patchFile(path_, patch, flushNow);
    if (flushNow) {
        lastFlush_ = now;
    }
    unflushed_ = !flushNow;
}

void Table::commit(std::shared_ptr<TableData> changed, bool appended)
{
    prepareForWrite(*changed);
    TableCache& cache = TableCache::instance();
    const bool held = cache.isHeld(path_);
    // For a held path nothing is written here; the change goes to the cache only. An append
    // without a patch falls back to rewriting the whole file.
    if (!held) {
        if (const auto patch = appended ? appendPatch(*changed) : std::nullopt) {
            writeAppended(*patch);
        } else {
            writeTable(path_, *changed);
        }
    }
    data_ = std::move(changed);
    stamp_ = cache.store(path_, data_, !held);
    // The filter list is rebuilt because row indexes changed with the new data.
    applyFilter();
}

// Appends the record being inserted and writes it; returns its row id. A
// failure leaves the table as it was.
uint64_t Table::appendBuffer()
{
    std::shared_ptr<TableData> changed = changeableData();
    const bool own = !data_;
    // Saved so a failed write can restore the counter too.
    const int32_t autoIncrement = changed->paradox.autoIncrement;
    assignAutoIncrements(*changed, buffer_.cells);
    const uint64_t rowId = changed->appendRow(buffer_.cells).id;
    // Index and filter caches describe the old rows and would give wrong positions.
    changed->indexes.clear();
    changed->filterResults.clear();
    try {
        commit(changed, true);
    } catch (...) {
        // A copied snapshot left data_ untouched, so only data changed in place needs undoing and
        // storing back into the cache it was taken from.
        if (own) {
            // The data changed in place: take the record out again.
            changed->eraseRow(*rowIndexOf(*changed, rowId));
            changed->paradox.autoIncrement = autoIncrement;
            changed->indexes.clear();
            changed->filterResults.clear();
            data_ = std::move(changed);
            stamp_ = TableCache::instance().store(path_, data_, !TableCache::instance().isHeld(path_));
        }
        throw;
    }
    return rowId;
}

void Table::positionOnRow(std::optional<uint64_t> rowId)
{
    const size_t count = recordCount();
    // Positions by row id when the record still exists and passes the filter; otherwise the old
    // position is kept, clamped to the new count.
    const std::optional<size_t> row = rowId ? rowIndexOf(*data_, *rowId) : std::nullopt;
    if (const auto position = row ? positionOfRow(*row) : std::nullopt) {
        position_ = *position;
    } else {
        position_ = count == 0 ? 0 : std::min(position_, count - 1);
    }
    eof_ = bof_ = count == 0;
}

std::optional<uint64_t> Table::currentRowId() const
{
    if (recordCount() == 0) {
        return std::nullopt;
    }
    return data_->rows[rowOfPosition(position_)].id;
}

void Table::post()
{
    requireOpen();
    if (state_ == State::Browse) {
        return;
    }
    const bool inserted = state_ == State::Insert;
    uint64_t rowId = buffer_.id;
    if (inserted) {
        rowId = appendBuffer();
    } else {
        // An edit copies the newest data instead of taking it over, since only one row's cells
        // change.
        auto changed = std::make_shared<TableData>(*latestData());
        const auto row = rowIndexOf(*changed, rowId);
        // Another Table of this process may have deleted the row since it was loaded.
        if (!row) {
            throw TableError(describe() + ": the record being edited was deleted meanwhile");
        }
        changed->rows[*row].cells = buffer_.cells;
        commit(std::move(changed), false);
    }
    state_ = State::Browse;
    buffer_ = Row{};
    positionOnRow(rowId);
    // Only an insert moves the cursor to another record; an edit stays on the same one.
    if (inserted) {
        scrolled();
    }
}

void Table::cancel()
{
    requireOpen();
    state_ = State::Browse;
    buffer_ = Row{};
}

bool Table::deleteRecord()
{
    requireWritable();
    // The record being inserted is not in the file yet: deleting it drops
    // it, and the record that was current before stays.
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    // Any pending edit is discarded, not posted, before the delete.
    cancel();
    // beforeDelete_ may veto the deletion by returning false.
    if (recordCount() == 0 || (beforeDelete_ && !beforeDelete_(*this))) {
        return false;
    }
    const uint64_t rowId = *currentRowId();
    auto changed = std::make_shared<TableData>(*latestData());
    // A row already gone from the newest data is still committed, so the file holds that version.
    if (const auto row = rowIndexOf(*changed, rowId)) {
        changed->eraseRow(*row);
    }
    commit(std::move(changed), false);
    // The same position index now names the following record, or the new last record when the
    // deleted one was last.
    positionOnRow(std::nullopt);
    scrolled();
    return true;
}

void Table::refresh()
{
    requireBrowseOrPost();
    const std::optional<uint64_t> rowId = currentRowId();
    // Loads through the cache, so changes made by other programs are picked up, and the cursor
    // returns to the same record by id.
    LoadedTable latest = TableCache::instance().load(path_, data_->format);
    data_ = std::move(latest.data);
    stamp_ = latest.stamp;
    applyFilter();
    positionOnRow(rowId);
}

// --- Bookmarks ---------------------------------------------------------------

Table::Bookmark Table::bookmark() const
{
    requireOpen();
    if (state_ == State::Edit) {
        // While editing, the buffer's id is the record's; while inserting, the bookmark names the
        // record current before the insert.
        return Bookmark{buffer_.id};
    }
    // An empty table gives UINT64_MAX, which gotoBookmark looks up like any other id.
    return Bookmark{currentRowId().value_or(UINT64_MAX)};
}

bool Table::gotoBookmark(const Bookmark& mark)
{
    requireBrowseOrPost();
    const auto row = rowIndexOf(*data_, mark.rowId);
    const auto position = row ? positionOfRow(*row) : std::nullopt;
    // False when the marked record was deleted or is hidden by the filter; the position then
    // stays.
    if (!position) {
        return false;
    }
    setPosition(*position);
    return true;
}

} // namespace verdalis
