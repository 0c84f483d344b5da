// The process-wide cache of parsed tables. Reference tables are opened,
// searched and closed in every lookup; the cache makes a reopen of an
// unchanged file cost a stat instead of a parse.
//
// Invariants (checked by checkInvariants in debug builds):
//   1. Every entry holds data decoded from, or written to, the file whose
//      size, modification time and inode its stamp records.
//   2. An entry's data is never changed after it was stored; tables that
//      change records work on a copy and store the copy after writing it.
//      The one exception is takeUnshared, which hands an entry's data to
//      the only table that holds it, out of the cache, to be changed.
//   3. The cache holds at most kCapacity entries besides those of held
//      tables; the least recently used one goes first.
//
// A held table (see held_tables.h) keeps its changes in its entry alone:
// the entry then holds data newer than the file, under the file's stamp,
// and stays until the hold ends.
#pragma once

#include "tables/table_data.h"
#include "tables/table_file.h"

#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace verdalis {

// A table as the cache hands it out, with the file version it came from.
struct LoadedTable {
    std::shared_ptr<const TableData> data;
    FileStamp stamp;
};

class TableCache {
public:
    static constexpr size_t kCapacity = 64;

    static TableCache& instance();

    // The table at `path`, parsed (with a new lineage) when it is not cached
    // or its file changed. Raises TableError when the file is missing or
    // cannot be parsed.
    // `stamp` is the file's stamp when the caller has just taken it. A
    // parse of a long dBASE table uses up to `threads` threads.
    LoadedTable load(const std::filesystem::path& path, TableFormat format,
                     std::optional<FileStamp> stamp = std::nullopt, unsigned threads = 1);

    // Records data that was just written to `path`, or with `inFile` false
    // the data of a held table changed in memory only; returns the file
    // version it recorded.
    FileStamp store(const std::filesystem::path& path, std::shared_ptr<const TableData> data, bool inFile = true);

    // When `data` is the cached data of `path` and nothing but the cache and
    // the caller holds it: removes the entry and hands the data over to be
    // changed (the caller stores it again). Otherwise nothing, and `data` is
    // left as it was.
    std::shared_ptr<TableData> takeUnshared(const std::filesystem::path& path,
                                            std::shared_ptr<const TableData>& data);

    // Held tables: their changes stay in the cache until the hold ends.
    void hold(const std::filesystem::path& path);
    bool isHeld(const std::filesystem::path& path) const;
    // Ends the hold; returns the data changed in memory since the file was
    // last written, with the stamp of that file, for the caller to write.
    std::optional<LoadedTable> release(const std::filesystem::path& path);

    // The entry for `path` as it is, without looking at the file: after a
    // write by this process it is the newest data of that file.
    std::optional<LoadedTable> peek(const std::filesystem::path& path);

    // A lineage for data that does not come from load.
    uint64_t newLineage();

    void clear();
    size_t size() const;
    // How many times load had to parse a file; for tests and benchmarks.
    size_t parseCount() const;

private:
    struct Entry {
        std::string key;
        FileStamp stamp;
        TableFormat format;
        std::shared_ptr<const TableData> data;
        // A held table's data that the file does not hold yet.
        bool unwritten = false;
    };

    std::list<Entry>::iterator find(const std::string& key);
    void insertFront(Entry entry);
    bool checkInvariants() const;

    mutable std::mutex mutex_;
    std::list<Entry> entries_; // most recently used first
    std::set<std::string> held_;
    size_t parseCount_ = 0;
    uint64_t lineageCount_ = 0;
};

} // namespace verdalis
