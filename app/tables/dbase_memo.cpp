/*
 * Gives the contents of memos kept in a dBASE or FoxPro memo file, found by block number. The
 * constructor reads the block size from the file's header for dBASE IV and FoxPro, and keeps 512
 * otherwise or when the header gives zero. memo() multiplies the block number by that size, then
 * takes the memo's length from a FoxPro or dBASE IV block header, or reads up to the first 0x1A.
 */
#include "tables/dbase_memo.h"

namespace verdalis {
namespace {

constexpr size_t kDbase3BlockSize = 512;
constexpr size_t kDbase4BlockSizeOffset = 20;
constexpr size_t kFoxProBlockSizeOffset = 6;
constexpr char kMemoEnd = 0x1A;
constexpr std::string_view kDbase4BlockMark("\xFF\xFF\x08\x00", 4);
constexpr size_t kDbase4BlockHeader = 8;
constexpr size_t kFoxProBlockHeader = 8;

// Reads four bytes at `offset`, most significant first: 00 00 01 02 gives 258.
uint32_t bigEndian32(const ByteReader& in, size_t offset)
{
    const std::string_view b = in.span(offset, 4);
    return static_cast<uint32_t>(static_cast<uint8_t>(b[0])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(b[1])) << 16
           | static_cast<uint32_t>(static_cast<uint8_t>(b[2])) << 8 | static_cast<uint32_t>(static_cast<uint8_t>(b[3]));
}

} // namespace

MemoFile::MemoFile(std::string_view bytes, std::string fileName, MemoFileKind kind)
    : in_(bytes, std::move(fileName)), kind_(kind), blockSize_(kDbase3BlockSize)
{
    if (kind == MemoFileKind::Dbase4 && in_.size() >= kDbase4BlockSizeOffset + 2) {
        blockSize_ = in_.u16le(kDbase4BlockSizeOffset);
    } else if (kind == MemoFileKind::FoxPro && in_.size() >= kFoxProBlockSizeOffset + 2) {
        blockSize_ = size_t{in_.u8(kFoxProBlockSizeOffset)} << 8 | in_.u8(kFoxProBlockSizeOffset + 1);
    }
    // A zero size would put every block at offset 0.
    if (blockSize_ == 0) {
        blockSize_ = kDbase3BlockSize;
    }
}

std::optional<std::string> MemoFile::memo(uint32_t block, const std::string& column) const
{
    if (block == 0) {
        return std::nullopt;
    }
    // With 64-byte blocks, block 3 starts at byte 192; widening to size_t first keeps the product
    // from wrapping at 32 bits.
    const size_t start = size_t{block} * blockSize_;
    if (start >= in_.size()) {
        in_.fail("column " + column + " names the memo block " + std::to_string(block) + " past the end of the file");
    }
    if (kind_ == MemoFileKind::FoxPro) {
        const uint32_t length = bigEndian32(in_, start + 4);
        return std::string(in_.span(start + kFoxProBlockHeader, length));
    }
    // dBASE IV blocks carry their length; dBASE III ones (and dBASE IV
    // files written by programs that keep the old form) end at 0x1A.
    if (kind_ == MemoFileKind::Dbase4 && in_.span(start, std::min<size_t>(4, in_.size() - start)) == kDbase4BlockMark) {
        const uint32_t length = in_.u32le(start + 4);
        // The length counts the 8-byte header, so a smaller one would underflow the subtraction
        // below.
        if (length < kDbase4BlockHeader) {
            in_.fail("column " + column + ": memo block " + std::to_string(block) + " has the impossible length "
                     + std::to_string(length));
        }
        return std::string(in_.span(start + kDbase4BlockHeader, length - kDbase4BlockHeader));
    }
    // With no 0x1A, find gives npos and the memo runs to the end of the file.
    const std::string_view rest = in_.span(start, in_.size() - start);
    return std::string(rest.substr(0, rest.find(kMemoEnd)));
}

} // namespace verdalis
