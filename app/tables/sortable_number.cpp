/*
 * Reads and writes the byte encodings of Paradox numbers as unsigned big-endian integers of up to
 * 8 bytes. Whole numbers of any width up to 8 bytes and doubles are transformed so that comparing
 * their bytes as unsigned values gives numeric order.
 */
#include "tables/sortable_number.h"

#include <bit>

namespace verdalis {
namespace {

constexpr uint64_t kDoubleSignBit = uint64_t{1} << 63;

} // namespace

uint64_t bigEndian(std::string_view raw)
{
    uint64_t value = 0;
    for (const char c : raw) {
        value = value << 8 | static_cast<uint8_t>(c);
    }
    return value;
}

void putBigEndian(std::string& out, uint64_t value, size_t size)
{
    for (size_t i = size; i-- > 0;) {
        out += static_cast<char>(value >> (8 * i));
    }
}

uint64_t littleEndian(std::string_view raw)
{
    uint64_t value = 0;
    for (size_t i = raw.size(); i-- > 0;) {
        value = value << 8 | static_cast<uint8_t>(raw[i]);
    }
    return value;
}

bool allZero(std::string_view raw)
{
    for (const char c : raw) {
        if (c != 0) {
            return false;
        }
    }
    return true;
}

int64_t decodeWhole(std::string_view raw)
{
    // Undoes the flipped sign bit, then sign-extends from the field width: 2 bytes 0x7FFB flip to
    // 0xFFFB, and OR with ~0xFFFF gives -5; 0x8005 flips to 5.
    const size_t bits = raw.size() * 8;
    const uint64_t signBit = uint64_t{1} << (bits - 1);
    const uint64_t flipped = bigEndian(raw) ^ signBit;
    return flipped & signBit ? static_cast<int64_t>(flipped | ~((signBit << 1) - 1)) : static_cast<int64_t>(flipped);
}

uint64_t encodeWhole(int64_t value, size_t size)
{
    const size_t bits = size * 8;
    // A 64-bit width needs its own mask because shifting by 64 is undefined; -5 in 2 bytes masks
    // to 0xFFFB and flips to 0x7FFB.
    const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    return (static_cast<uint64_t>(value) & mask) ^ (uint64_t{1} << (bits - 1));
}

double decodeDouble(std::string_view raw)
{
    const uint64_t stored = bigEndian(raw);
    // A set sign bit marks a stored positive, so only that bit is cleared; otherwise the stored
    // value was fully inverted and is inverted back.
    const uint64_t bits = stored & kDoubleSignBit ? stored & ~kDoubleSignBit : ~stored;
    return std::bit_cast<double>(bits);
}

uint64_t encodeDouble(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    // Inverting a negative double makes larger magnitudes sort lower, and setting the bit on
    // positives puts them all above every negative.
    return bits & kDoubleSignBit ? ~bits : bits | kDoubleSignBit;
}

} // namespace verdalis
