// The operating system's side of a record file: an open file, its size, and
// windows of it mapped into memory. One implementation per platform.
#pragma once

#include <cstdint>

namespace kelmar {

constexpr int kNoFile = -1;

// Opens a regular file for reading, or for reading and writing; creates it when
// asked. Returns the descriptor, or kNoFile.
int open_file(const char* name, bool writable, bool create);

// The file's size in bytes, or -1 when it cannot be read.
int64_t file_size(int fd);

// Makes the file bytes long. No window of it may be mapped meanwhile.
bool resize_file(int fd, int64_t bytes);

// Offsets of mapped windows are multiples of this.
int64_t mapping_granularity();

// Maps bytes of the file from offset (a multiple of mapping_granularity()),
// readable and writable. Shared: changes reach the file; otherwise they stay in
// this process. Returns nullptr on failure.
unsigned char* map_window(int fd, int64_t offset, int64_t bytes, bool shared);
void unmap_window(unsigned char* window, int64_t bytes);
// Starts writing a shared window's changes to the file.
bool flush_window(unsigned char* window, int64_t bytes);

bool close_file(int fd);

} // namespace kelmar
