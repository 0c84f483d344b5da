/*
 * Refuses empty, "." and ".." names, and any name holding a slash, backslash, colon, control byte
 * or DEL.
 */
#include "updates/safe_names.h"

namespace verdalis::updates {

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

} // namespace verdalis::updates
