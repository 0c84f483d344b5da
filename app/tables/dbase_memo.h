// The memo files beside dBASE and FoxPro tables. A record names a memo by
// its block number in the memo file: ten digits of text in dBASE and
// FoxPro 2, a 4-byte little-endian number in Visual FoxPro.
//   .dbt of dBASE III: 512-byte blocks; a memo runs to the first 0x1A.
//   .dbt of dBASE IV and 7: the block size at offset 20; a memo block
//     starts with FF FF 08 00 and the memo's length counting these 8 bytes.
//   .fpt of FoxPro: the block size big-endian at offset 6; a memo block
//     starts with its type and its length, both 4-byte big-endian.
#pragma once

#include "tables/byte_io.h"

#include <cstdint>
#include <optional>
#include <string>

namespace verdalis {

enum class MemoFileKind { Dbase3, Dbase4, FoxPro };

class MemoFile {
public:
    MemoFile(std::string_view bytes, std::string fileName, MemoFileKind kind);

    // The memo starting at `block`; nothing for block 0 (no memo). Raises
    // TableError naming `column` when the block is not a memo.
    std::optional<std::string> memo(uint32_t block, const std::string& column) const;

private:
    ByteReader in_;
    MemoFileKind kind_;
    size_t blockSize_;
};

} // namespace verdalis
