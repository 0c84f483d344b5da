// Any bytes as a package file: reading its entries must never crash nor
// give an entry that reaches past the bytes or leaves its folder.
#include "updates/package_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto entries = verdalis::updates::readPackageEntries(bytes)) {
        for (const auto& entry : *entries) {
            if (entry.offset > size || entry.size > size - entry.offset
                || !verdalis::updates::isRelativeInsideName(entry.name)) {
                std::abort();
            }
        }
    }
    return 0;
}
