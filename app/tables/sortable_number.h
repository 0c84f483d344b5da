// The number encodings of Paradox records, which dBASE 7 shares: big-endian
// bytes that sort as the numbers do. Whole numbers are two's complement
// with the sign bit flipped; doubles have the sign bit set when positive and
// every bit inverted when negative. All-zero bytes are an empty value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace verdalis {

// Big-endian unsigned value of `raw` (at most 8 bytes).
uint64_t bigEndian(std::string_view raw);
void putBigEndian(std::string& out, uint64_t value, size_t size);
// Little-endian unsigned value of `raw` (at most 8 bytes).
uint64_t littleEndian(std::string_view raw);

bool allZero(std::string_view raw);

int64_t decodeWhole(std::string_view raw);
uint64_t encodeWhole(int64_t value, size_t size);

double decodeDouble(std::string_view raw);
uint64_t encodeDouble(double value);

} // namespace verdalis
