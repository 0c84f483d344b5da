// The column values a save writes into the user table, and the check that
// each one fits its column before the table is touched: a save either
// writes every value or none.
#pragma once

#include "tables/field_def.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace verdalis::records {

// Empties the column.
struct EmptyValue {};

struct SavedValue {
    std::string_view column;
    // The input as the user knows it ("Field Slope"), for messages.
    std::string_view field;
    std::variant<std::string, double, EmptyValue> value;
};

// Why the column cannot hold the value, naming the field and the reason
// ("Field Slope: '2.5' is not a whole number"); nothing when it fits. Text
// is checked against the column's size in characters and against
// Windows-1252, the code page of the user table; numbers against the
// column's type.
std::optional<std::string> refusalOf(const FieldDef& column, const SavedValue& saved);

// The message of a value the table engine refused after the checks above
// passed it, in the same form.
std::string engineRefusal(const SavedValue& saved);

} // namespace verdalis::records
