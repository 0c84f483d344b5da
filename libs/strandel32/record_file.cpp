/*
 * Wraps one control block of the record-file library. open and openEmptied close any earlier file
 * first. get and create both go through serve, which checks the run and remembers the address the
 * library returned, so that getHeld can answer later requests from the same window. close releases
 * the block once and clears that address.
 */
#include "record_file.h"

#include <algorithm>
#include <cstdio>

namespace strandel {

namespace {

int32_t clampToRecordNumber(int64_t value)
{
    // The library takes 32-bit counts, so negative sizes become 0 and larger ones INT32_MAX; for
    // example, 5000000000 becomes 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

bool isRecordRun(int64_t first, int64_t count)
{
    return first >= 1 && count >= 1 && first <= INT32_MAX && count <= INT32_MAX;
}

} // namespace

bool RecordFile::open(const std::string& path, int64_t bufferRecords, uint32_t recordSize, uint32_t mode)
{
    close();
    open_ = buff_open(&block_, path.c_str(), clampToRecordNumber(bufferRecords), static_cast<int32_t>(recordSize),
                      mode) != 0;
    recordSize_ = recordSize;
    return open_;
}

bool RecordFile::openEmptied(const std::string& path, int64_t bufferRecords, uint32_t recordSize)
{
    close();
    std::FILE* emptied = std::fopen(path.c_str(), "wb");
    if (emptied == nullptr) {
        return false;
    }
    // Opening with "wb" only truncates or creates the file; the library then opens it with the
    // create mode.
    std::fclose(emptied);
    return open(path, bufferRecords, recordSize, kEmptiedFileMode);
}

uint8_t* RecordFile::get(int64_t first, int64_t count)
{
    return serve(get_record, first, count);
}

uint8_t* RecordFile::create(int64_t first, int64_t count)
{
    return serve(new_record, first, count);
}

uint8_t* RecordFile::serve(RecordOperation operation, int64_t first, int64_t count)
{
    void* records = nullptr;
    // Cleared before the checks, so a failed request leaves getHeld no stale window to serve from.
    served_ = nullptr;
    if (!open_ || !isRecordRun(first, count) ||
        operation(&block_, static_cast<int32_t>(first), static_cast<int32_t>(count), &records) == 0) {
        return nullptr;
    }
    servedFirst_ = first;
    served_ = static_cast<uint8_t*>(records);
    return served_;
}

void RecordFile::close()
{
    if (open_) {
        buff_close(&block_);
        open_ = false;
    }
    served_ = nullptr;
}

} // namespace strandel
