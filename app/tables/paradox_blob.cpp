/*
 * Reads the values of Paradox memo-kind cells and BCD cells from their raw bytes. blobValue
 * decodes the place and length at the end of the cell. It returns the leader itself when the value
 * fits there; otherwise it follows the place into the memo file, either to a block of the value's
 * own or to a slot of a shared block. blobLength reads only the stated length. bcdText unpacks the
 * 32 digits into signed decimal text. Failures are raised through the ByteReader passed in.
 */
#include "tables/paradox_blob.h"

#include "tables/sortable_number.h"

namespace verdalis {
namespace {

// The low byte of the place is the slot; the rest is the block's offset in the memo file.
constexpr uint32_t kSlotMask = 0xFF;
constexpr uint32_t kOwnBlock = 0xFF;
constexpr uint8_t kSingleValueBlock = 2;
constexpr uint8_t kSharedBlock = 3;
// A block of its own starts with 9 header bytes before the value.
constexpr size_t kSingleValueHeader = 9;
// Graphics carry 8 more bytes before the picture, counted in the length.
constexpr size_t kGraphicExtraHeader = 8;
constexpr size_t kSharedBlockHeader = 12;
constexpr size_t kSlotEntrySize = 5;
// Shared-block slot entries give positions and lengths in units of 16 bytes.
constexpr size_t kSharedUnit = 16;
constexpr uint8_t kBcdPositive = 0x80;
constexpr uint8_t kBcdScaleMask = 0x3F;
constexpr size_t kBcdDigits = 32;

uint32_t littleEndian32(std::string_view bytes)
{
    return static_cast<uint32_t>(littleEndian(bytes.substr(0, 4)));
}

} // namespace

std::string blobValue(const ByteReader& table, const std::optional<ByteReader>& memoFile, std::string_view cell,
                      bool isGraphic, const std::string& column)
{
    if (cell.size() < kBlobPointerSize) {
        table.fail("column " + column + " is too short for a memo cell");
    }
    // Everything before the 10-byte place is the leader, e.g. a 40-byte cell has a 30-byte leader.
    const size_t leaderSize = cell.size() - kBlobPointerSize;
    const std::string_view pointer = cell.substr(leaderSize);
    const uint32_t place = littleEndian32(pointer);
    const size_t length = littleEndian32(pointer.substr(4));
    if (length == 0) {
        return {};
    }
    // With a 30-byte leader and a stated length of 20, the value is the cell's first 20 bytes and
    // the memo file is not read.
    if (length <= leaderSize) {
        return std::string(cell.substr(0, length));
    }
    if (!memoFile) {
        table.fail("column " + column + " keeps its values in a memo file (.MB) beside the table, which is missing");
    }
    const ByteReader& memo = *memoFile;
    // E.g. place 0x1205 gives block 0x1200 and slot 5.
    const size_t block = place & ~kSlotMask;
    const uint32_t slot = place & kSlotMask;
    const uint8_t blockType = memo.u8(block);
    if (slot == kOwnBlock) {
        if (blockType != kSingleValueBlock) {
            memo.fail("column " + column + " points to block type " + std::to_string(blockType) + " at " + std::to_string(block));
        }
        const size_t header = kSingleValueHeader + (isGraphic ? kGraphicExtraHeader : 0);
        // The graphic's 8 extra bytes are skipped and not returned, so the value is 8 bytes
        // shorter than the stated length.
        const size_t dataLength = isGraphic && length > kGraphicExtraHeader ? length - kGraphicExtraHeader : length;
        return std::string(memo.span(block + header, dataLength));
    }
    if (blockType != kSharedBlock) {
        memo.fail("column " + column + " points to block type " + std::to_string(blockType) + " at " + std::to_string(block));
    }
    // Slot entries follow the 12-byte block header, 5 bytes each. Entry byte 0 is the start in
    // units from the block, byte 1 the number of units used, and byte 4 the bytes used in the last
    // unit.
    const size_t entry = block + kSharedBlockHeader + slot * kSlotEntrySize;
    const size_t start = block + size_t{memo.u8(entry)} * kSharedUnit;
    // E.g. 3 units with 5 bytes in the last give (3 - 1) * 16 + 5 = 37 bytes.
    const size_t storedLength = (size_t{memo.u8(entry + 1)} - 1) * kSharedUnit + memo.u8(entry + 4);
    // A unit count of zero is refused, because the formula above does not give a real length for
    // it.
    if (memo.u8(entry + 1) == 0 || storedLength != length) {
        memo.fail("column " + column + ": slot " + std::to_string(slot) + " of block " + std::to_string(block)
                  + " holds " + std::to_string(storedLength) + " bytes, the record says " + std::to_string(length));
    }
    return std::string(memo.span(start, length));
}

size_t blobLength(std::string_view cell, bool isGraphic)
{
    // No size check is made here; readFields admits memo-kind columns only when they are at least
    // 11 bytes wide, so the place is inside the cell.
    const size_t length = littleEndian32(cell.substr(cell.size() - kBlobPointerSize + 4));
    return isGraphic && length > kGraphicExtraHeader ? length - kGraphicExtraHeader : length;
}

std::optional<std::string> bcdText(const ByteReader& table, std::string_view cell, int decimals,
                                   const std::string& column)
{
    // A leading byte of zero marks an empty cell. The cell must hold kBcdSize bytes, since 16
    // digit bytes are read after this one.
    const auto head = static_cast<uint8_t>(cell[0]);
    if (head == 0) {
        return std::nullopt;
    }
    // The low six bits hold the scale, which must equal the column's decimals.
    if ((head & kBcdScaleMask) != decimals) {
        table.fail("column " + column + " holds a BCD number with " + std::to_string(head & kBcdScaleMask)
                   + " decimals, the column has " + std::to_string(decimals));
    }
    // A clear sign bit means negative.
    const bool negative = (head & kBcdPositive) == 0;
    // Negative numbers store every digit inverted.
    const uint8_t flip = negative ? 0x0F : 0x00;
    std::string digits;
    for (size_t i = 0; i < kBcdDigits; ++i) {
        // Two digits per byte, high nibble first.
        const auto byte = static_cast<uint8_t>(cell[1 + i / 2]);
        const uint8_t nibble = static_cast<uint8_t>(((i % 2 == 0 ? byte >> 4 : byte) & 0x0F) ^ flip);
        if (nibble > 9) {
            table.fail("column " + column + " holds a BCD number with the digit value " + std::to_string(nibble));
        }
        digits += static_cast<char>('0' + nibble);
    }
    const size_t integerDigits = kBcdDigits - static_cast<size_t>(decimals);
    std::string whole = digits.substr(0, integerDigits);
    // Strips leading zeros but keeps one digit: "000120" becomes "120" and "000000" becomes "0".
    // With 32 decimals the integer part is empty and becomes "0" below.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.empty() ? 0 : whole.size() - 1));
    if (whole.empty()) {
        whole = "0";
    }
    std::string text = (negative ? "-" : "") + whole;
    // E.g. 2 decimals: 30 integer digits, then the last two after the point. Trailing zeros stay,
    // as in "-12.50".
    if (decimals > 0) {
        text += "." + digits.substr(integerDigits);
    }
    return text;
}

} // namespace verdalis
