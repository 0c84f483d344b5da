#include "tables/decimal_text.h"

#include <array>
#include <charconv>

namespace verdalis {

std::string decimalText(double value)
{
    // The longest fixed form of a double: 309 integer digits, or "0." and
    // 324 fraction digits for the smallest subnormal, plus the sign.
    std::array<char, 340> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

} // namespace verdalis
