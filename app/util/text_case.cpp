/*
 * Changes and compares letter case for the ASCII letters A to Z only; every other byte, UTF-8
 * bytes among them, is left as it is.
 */
#include "util/text_case.h"

#include <algorithm>

namespace verdalis {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string toLowerAscii(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
    return result;
}

std::string toUpperAscii(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upperAscii);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Names are mostly asked for as they are written: bytes that are equal
    // need no folding.
    for (size_t i = 0; i < a.size(); ++i) {
        // Folding both sides turns 'A' and 'a' into 'a'; two bytes that differ and are not the
        // upper and lower case of one letter make the texts differ.
        if (a[i] != b[i] && lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

int compareIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Bytes are compared as unsigned after folding, so bytes from 0x80 up order after all
        // ASCII: 'B' against 'a' folds to 98 and 97 and gives 1.
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // When one text is a prefix of the other, the shorter orders first: "ab" against "ABC" gives
    // -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace verdalis
