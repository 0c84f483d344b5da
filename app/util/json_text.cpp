/*
 * Turns a text into a quoted JSON string literal, escaping it byte by byte.
 */
#include "util/json_text.h"

#include <cstdio>

namespace verdalis {

std::string jsonString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char character : text) {
        switch (character) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (static_cast<unsigned char>(character) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", character);
                quoted += escaped;
            } else {
                quoted += character;
            }
        }
    }
    return quoted + "\"";
}

} // namespace verdalis
