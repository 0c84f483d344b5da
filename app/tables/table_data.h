// A table as held in memory: its columns, its records in table order and
// what each format keeps in its header. Both format readers produce it and
// both writers take it; tables opened from the same unchanged file share one
// instance through the table cache.
#pragma once

#include "tables/field_def.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace verdalis {

class KeyIndex;

enum class TableFormat { Paradox, Dbase };

// One cell. Which alternative a column holds follows its type:
//   Text                          std::string (UTF-8)
//   Integer, Short, AutoIncrement int64_t
//   Date                          int64_t day number (see calendar.h)
//   Time                          int64_t milliseconds since midnight
//   Float, Money, Bcd             double
//   Memo                          std::string (UTF-8)
//   Binary                        std::string, a description such as
//                                 "(BLOb, 120 bytes)"; lookups never match it
//   Timestamp                     double milliseconds since 0000-12-31 00:00 (day 0)
//   Logical                       bool
// std::monostate is an empty cell.
using Value = std::variant<std::monostate, std::string, int64_t, double, bool>;

inline bool isEmpty(const Value& value)
{
    return std::holds_alternative<std::monostate>(value)
        || (std::holds_alternative<std::string>(value) && std::get<std::string>(value).empty());
}

struct Row {
    // Stable for the life of the process: bookmarks name rows by it.
    uint64_t id = 0;
    std::vector<Value> cells;
    // The stored bytes of the keptAsStored columns, by column index; empty
    // for other columns, and empty as a whole in a new record, whose kept
    // columns are written empty.
    std::vector<std::string> kept;
};

struct ParadoxHeader {
    uint8_t fileVersionId = 0x0C;
    uint8_t blockSizeKb = 4;
    uint16_t keyFieldCount = 0;
    // As the header holds it; 0 in tables before version 4, which have none.
    uint16_t codePage = 1252;
    uint8_t sortOrder = 0;
    std::string sortOrderName = "ascii";
    int32_t autoIncrement = 0;
    std::string tableName;
};

// A record that another program marked deleted, kept in its place so that
// undelete and record numbers still find it.
struct DeletedRecord {
    // The number of live records before it.
    size_t liveBefore = 0;
    std::string bytes;
};

struct DbaseHeader {
    // The Windows-1252 code page mark; other readers take it as 1252 too.
    uint8_t languageDriver = 0x03;
    // The header as read, up to the first record; empty for a new table.
    // Written back with the record count and date brought up to date, so
    // that headers of other programs (FoxPro, dBASE 7) stay as they were.
    std::string storedHeader;
    std::vector<DeletedRecord> deleted;
};

// Key indexes built on demand over a TableData that never changes; a copy of
// the data starts without them.
class KeyIndexCache {
public:
    KeyIndexCache() = default;
    KeyIndexCache(const KeyIndexCache&) {}
    KeyIndexCache& operator=(const KeyIndexCache&) { return *this; }

    // The index over the given columns, built on first use.
    const KeyIndex& get(const struct TableData& data, const std::vector<size_t>& columns) const;
    // Forgets every index, after the data changed in place.
    void clear()
    {
        const std::lock_guard lock(mutex_);
        indexes_.clear();
    }

private:
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::shared_ptr<const KeyIndex>> indexes_;
};

// The rows that pass each filter used on a TableData that never changes
// (by the filter's resolved terms); a copy of the data starts without them.
class FilterResultCache {
public:
    FilterResultCache() = default;
    FilterResultCache(const FilterResultCache&) {}
    FilterResultCache& operator=(const FilterResultCache&) { return *this; }

    // The rows for `key`, computed by `compute` on first use.
    template <typename Compute>
    std::vector<size_t> get(const std::string& key, Compute&& compute) const
    {
        {
            const std::lock_guard lock(mutex_);
            if (const auto it = results_.find(key); it != results_.end()) {
                return it->second;
            }
        }
        std::vector<size_t> rows = compute();
        const std::lock_guard lock(mutex_);
        results_.emplace(key, rows);
        return rows;
    }
    void clear()
    {
        const std::lock_guard lock(mutex_);
        results_.clear();
    }

private:
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::vector<size_t>> results_;
};

struct TableData {
    TableFormat format = TableFormat::Dbase;
    // Data that descends from one reading of a file, through changes made by
    // this process, shares a lineage and so its row ids. Set by the cache.
    uint64_t lineage = 0;
    std::vector<FieldDef> fields;
    std::vector<Row> rows;
    // The code page of the text on disk (see code_page.h).
    uint16_t codePage = 1252;
    uint64_t nextRowId = 0;
    ParadoxHeader paradox;
    DbaseHeader dbase;
    KeyIndexCache indexes;
    FilterResultCache filterResults;

    bool isKeyed() const { return format == TableFormat::Paradox && paradox.keyFieldCount > 0; }

    Row& appendRow(std::vector<Value> cells, std::vector<std::string> kept = {})
    {
        rows.push_back(Row{nextRowId++, std::move(cells), std::move(kept)});
        return rows.back();
    }

    // Removes a live record; the deleted records kept after it stay after
    // the same live records.
    void eraseRow(size_t index)
    {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
        for (DeletedRecord& record : dbase.deleted) {
            if (record.liveBefore > index) {
                --record.liveBefore;
            }
        }
    }
};

} // namespace verdalis
