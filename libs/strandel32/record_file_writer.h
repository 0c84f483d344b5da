// A record file written once, from its first record to its last: the end file and
// the knot file.
//
// Their records go out through a buffer with plain writes instead of through a mapped
// window of the record-file library. A new page of a mapped file costs a fault that
// allocates, zeroes and then dirties it, several times what writing the same bytes
// costs; the bytes in the file are the same either way. A file that is changed in
// place afterwards is better made through the library: the faults that make written
// pages writable again cost more still.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace strandel {

class RecordFileWriter {
public:
    RecordFileWriter() = default;
    ~RecordFileWriter() { close(); }
    RecordFileWriter(const RecordFileWriter&) = delete;
    RecordFileWriter& operator=(const RecordFileWriter&) = delete;

    // Empties (or creates) the file. False: it cannot be opened for writing.
    bool openEmptied(const std::string& path, uint32_t recordSize);

    // The next count records, zero-filled, contiguous and writable until the next
    // call; they reach the file with the records around them. nullptr once a write
    // has failed: the file then holds only the records written before.
    uint8_t* append(size_t count = 1);

    // Writes the records not yet written and closes the file. False: a write failed.
    bool close();

private:
    bool writeHeld();

    std::FILE* file_ = nullptr;
    uint32_t recordSize_ = 0;
    std::vector<uint8_t> buffer_;  // whole records
    size_t heldBytes_ = 0;
    bool failed_ = false;
};

} // namespace strandel
