// Any bytes as a server listing: every line is split and its date read the
// way an update run reads it; nothing may crash.
#include "updates/listing_line.h"
#include "updates/safe_names.h"
#include "util/short_date.h"
#include "util/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view listing(reinterpret_cast<const char*>(data), size);
    const verdalis::ShortDateFormat format;
    const auto today = [] { return verdalis::CalendarDate{2026, 12, 13}; };
    for (const auto line : verdalis::splitLines(listing)) {
        if (verdalis::updates::isFolderLine(line)) {
            continue;
        }
        const auto fields = verdalis::updates::splitListingLine(line);
        (void)fields.sizeInBytes();
        (void)format.tryParseDateTime(fields.dateTimeText(), today);
        (void)verdalis::updates::isPlainFileName(fields.name);
    }
    return 0;
}
