// What the table fuzz targets do with a file the reader accepted: read
// every cell as text and write the table again, which must not fail in any
// other way than a TableError. An input may carry the memo file beside the
// table after the marker kMemoMarker.
#pragma once

#include "tables/cell_value.h"
#include "tables/table_data.h"
#include "tables/table_error.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace verdalis::fuzzing {

inline constexpr std::string_view kMemoMarker = "\nMEMOFILE\n";

struct FuzzInput {
    std::string_view table;
    std::optional<std::string_view> memo;
};

inline FuzzInput splitInput(std::string_view bytes)
{
    const size_t marker = bytes.find(kMemoMarker);
    if (marker == std::string_view::npos) {
        return {bytes, std::nullopt};
    }
    return {bytes.substr(0, marker), bytes.substr(marker + kMemoMarker.size())};
}

inline void exerciseReader(std::string_view bytes, const std::function<TableData(std::string_view)>& read,
                           const std::function<std::string(const TableData&)>& write)
{
    try {
        const TableData data = read(bytes);
        size_t total = 0;
        for (const Row& row : data.rows) {
            for (size_t i = 0; i < data.fields.size(); ++i) {
                total += cellText(data.fields[i], row.cells[i]).size();
            }
        }
        read(write(data));
        (void)total;
    } catch (const TableError&) {
    }
}

} // namespace verdalis::fuzzing
