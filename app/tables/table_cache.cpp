#include "tables/table_cache.h"

#include "tables/table_error.h"
#include "tables/table_format.h"

#include <cassert>

namespace verdalis {
namespace {

// An absolute path without "." or ".." components or doubled separators is
// its own normal form; the common case skips the costlier normalising.
bool isPlainAbsolute(const std::string& path)
{
    return path.starts_with('/') && path.find("//") == std::string::npos && path.find("/.") == std::string::npos;
}

std::string cacheKey(const std::filesystem::path& path)
{
    if (isPlainAbsolute(path.native())) {
        return path.native();
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal().string();
}

} // namespace

TableCache& TableCache::instance()
{
    // Never destroyed: freeing every cell of the tables a list run read
    // (tens of megabytes for a long list) would only delay the exit.
    static TableCache* const cache = new TableCache;
    return *cache;
}

std::list<TableCache::Entry>::iterator TableCache::find(const std::string& key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            return it;
        }
    }
    return entries_.end();
}

void TableCache::insertFront(Entry entry)
{
    const auto existing = find(entry.key);
    if (existing != entries_.end()) {
        entries_.erase(existing);
    }
    entries_.push_front(std::move(entry));
    if (entries_.size() > kCapacity + held_.size()) {
        // The least recently used entry that is not held.
        for (auto it = entries_.end(); it != entries_.begin();) {
            --it;
            if (!held_.contains(it->key)) {
                entries_.erase(it);
                break;
            }
        }
    }
    assert(checkInvariants());
}

std::optional<LoadedTable> TableCache::peek(const std::filesystem::path& path)
{
    const std::string key = cacheKey(path);
    const std::lock_guard lock(mutex_);
    const auto it = find(key);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    return LoadedTable{it->data, it->stamp};
}

uint64_t TableCache::newLineage()
{
    const std::lock_guard lock(mutex_);
    return ++lineageCount_;
}

LoadedTable TableCache::load(const std::filesystem::path& path, TableFormat format, std::optional<FileStamp> stamp,
                             unsigned threads)
{
    const std::string key = cacheKey(path);
    if (!stamp) {
        stamp = fileStamp(path);
    }
    if (!stamp) {
        throw TableError(path.string() + ": the table does not exist");
    }
    {
        const std::lock_guard lock(mutex_);
        const auto it = find(key);
        if (it != entries_.end() && it->stamp == *stamp && it->format == format) {
            entries_.splice(entries_.begin(), entries_, it);
            return {it->data, it->stamp};
        }
    }
    const FileBytes bytes = readFileBytes(path, threads);
    // The file may change between the stat and the read; the stamp is taken
    // again so that the entry never claims a version it did not parse. A
    // writer may replace the file with one of the same size, so the whole
    // stamp must match, not the size alone.
    const std::optional<FileStamp> readStamp = fileStamp(path);
    TableData decoded = decodeTable(format, bytes.view(), path, threads);
    decoded.lineage = newLineage();
    auto data = std::make_shared<const TableData>(std::move(decoded));
    const std::lock_guard lock(mutex_);
    ++parseCount_;
    if (readStamp && *readStamp == *stamp && readStamp->size == bytes.size()) {
        insertFront(Entry{key, *readStamp, format, data});
        return {data, *readStamp};
    }
    // Changed while it was read: the next load parses it again.
    return {data, FileStamp{}};
}

FileStamp TableCache::store(const std::filesystem::path& path, std::shared_ptr<const TableData> data, bool inFile)
{
    const std::optional<FileStamp> stamp = fileStamp(path);
    const std::lock_guard lock(mutex_);
    if (!stamp) {
        return {};
    }
    insertFront(Entry{cacheKey(path), *stamp, data->format, std::move(data), !inFile});
    return *stamp;
}

std::shared_ptr<TableData> TableCache::takeUnshared(const std::filesystem::path& path,
                                                    std::shared_ptr<const TableData>& data)
{
    const std::string key = cacheKey(path);
    const std::lock_guard lock(mutex_);
    const auto it = find(key);
    // Two holders: the entry and the caller.
    if (it == entries_.end() || it->data != data || data.use_count() != 2) {
        return nullptr;
    }
    entries_.erase(it);
    return std::const_pointer_cast<TableData>(std::move(data));
}

void TableCache::hold(const std::filesystem::path& path)
{
    const std::lock_guard lock(mutex_);
    held_.insert(cacheKey(path));
}

bool TableCache::isHeld(const std::filesystem::path& path) const
{
    const std::string key = cacheKey(path);
    const std::lock_guard lock(mutex_);
    return held_.contains(key);
}

std::optional<LoadedTable> TableCache::release(const std::filesystem::path& path)
{
    const std::string key = cacheKey(path);
    const std::lock_guard lock(mutex_);
    held_.erase(key);
    const auto it = find(key);
    if (it == entries_.end() || !it->unwritten) {
        return std::nullopt;
    }
    LoadedTable unwritten{it->data, it->stamp};
    // Until the caller writes it, the file is older than the data.
    entries_.erase(it);
    return unwritten;
}

void TableCache::clear()
{
    const std::lock_guard lock(mutex_);
    // Held tables keep their changes only here.
    std::erase_if(entries_, [this](const Entry& entry) { return !held_.contains(entry.key); });
}

size_t TableCache::size() const
{
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

size_t TableCache::parseCount() const
{
    const std::lock_guard lock(mutex_);
    return parseCount_;
}

bool TableCache::checkInvariants() const
{
    if (entries_.size() > kCapacity + held_.size()) {
        return false;
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!it->data || it->data->format != it->format) {
            return false;
        }
        for (auto later = std::next(it); later != entries_.end(); ++later) {
            if (later->key == it->key) {
                return false;
            }
        }
    }
    return true;
}

} // namespace verdalis
