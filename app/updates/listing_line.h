// One line of the update server's folder listing, in the DOS style the
// server writes ("03-15-24  10:30AM       123456 TambZorvUpdate.exe"): date,
// time, size in bytes and file name, separated by runs of blanks. Folder
// lines carry "<DIR>" in place of the size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verdalis::updates {

struct ListingLine {
    std::string date;
    std::string time;
    std::string size;
    // Everything after the size, so a name with blanks stays whole.
    std::string name;

    // The size in bytes, when the size field is a whole number.
    std::optional<uint64_t> sizeInBytes() const;
    // The date and time as one text, with the dashes of a three-part date
    // turned into slashes ("03/15/24 10:30AM"), ready for the short date
    // format.
    std::string dateTimeText() const;
};

// Whether the line names a folder ("<dir>" in any case).
bool isFolderLine(std::string_view line);

// The line's fields; missing fields are empty.
ListingLine splitListingLine(std::string_view line);

} // namespace verdalis::updates
