/*
 * Splits one DOS-style listing line into date, time, size and name, and converts the size and date
 * fields for callers. splitListingLine peels three blank-separated fields off the front with
 * takeField and keeps the trimmed remainder as the name. sizeInBytes and dateTimeText then work
 * only on the stored strings.
 */
#include "updates/listing_line.h"

#include "util/field_split.h"
#include "util/text_case.h"
#include "util/text_trim.h"

#include <charconv>

namespace verdalis::updates {

namespace {

// Only space and tab count as blanks, so other whitespace stays inside a field.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Takes the next blank-separated field off the front of rest.
std::string takeField(std::string_view& rest)
{
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start])) {
        ++start;
    }
    size_t end = start;
    while (end < rest.size() && !isBlank(rest[end])) {
        ++end;
    }
    std::string field(rest.substr(start, end - start));
    // Drops the leading blanks and the field itself; when the line has no more fields, the field
    // is empty and rest ends up empty.
    rest.remove_prefix(end);
    return field;
}

} // namespace

std::optional<uint64_t> ListingLine::sizeInBytes() const
{
    uint64_t value = 0;
    const char* first = size.data();
    const char* last = size.data() + size.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be digits: "123K" leaves end short of last and "<DIR>" fails at once, so
    // both give nothing.
    if (size.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

std::string ListingLine::dateTimeText() const
{
    std::string text = date + " " + time;
    // The text is changed only when FieldCount reports three dash-separated fields, as for
    // "03-15-24 10:30AM".
    if (FieldCount(text, '-') == 3) {
        text = ReplaceOutsideQuotes(text, '-', '/');
    }
    return text;
}

bool isFolderLine(std::string_view line)
{
    // The whole line is lowercased and searched, so "<DIR>" matches, and so does a name that holds
    // "<dir>".
    return toLowerAscii(line).find("<dir>") != std::string::npos;
}

ListingLine splitListingLine(std::string_view line)
{
    std::string_view rest = trimText(line);
    ListingLine fields;
    fields.date = takeField(rest);
    fields.time = takeField(rest);
    fields.size = takeField(rest);
    fields.name = std::string(trimText(rest));
    return fields;
}

} // namespace verdalis::updates
