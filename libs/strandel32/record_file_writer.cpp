#include "record_file_writer.h"

#include <algorithm>
#include <cstring>

namespace strandel {

namespace {

// Large enough that the writes cost little against the bytes, small enough to stay in
// the second-level cache between writes.
constexpr size_t kBufferBytes = 64 * 1024;

} // namespace

bool RecordFileWriter::openEmptied(const std::string& path, uint32_t recordSize)
{
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        return false;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);  // the records are buffered here already
    recordSize_ = recordSize;
    buffer_.resize(std::max<size_t>(kBufferBytes / recordSize, 1) * recordSize);
    heldBytes_ = 0;
    failed_ = false;
    return true;
}

uint8_t* RecordFileWriter::append(size_t count)
{
    const size_t bytes = count * recordSize_;
    if (file_ == nullptr || failed_ || (heldBytes_ + bytes > buffer_.size() && !writeHeld())) {
        return nullptr;
    }
    if (bytes > buffer_.size()) {
        buffer_.resize(bytes);
    }
    uint8_t* records = buffer_.data() + heldBytes_;
    std::memset(records, 0, bytes);
    heldBytes_ += bytes;
    return records;
}

bool RecordFileWriter::writeHeld()
{
    failed_ = failed_ || std::fwrite(buffer_.data(), 1, heldBytes_, file_) != heldBytes_;
    heldBytes_ = 0;
    return !failed_;
}

bool RecordFileWriter::close()
{
    if (file_ == nullptr) {
        return true;
    }
    const bool written = writeHeld();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return written && closed;
}

} // namespace strandel
