// Record lists kept as comma-separated values, as planners keep field lists
// in spreadsheets: a header row naming user table columns (any of the 47,
// in any order, matched without regard to case), then one record per row.
// Columns the header leaves out stay empty.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace verdalis::cli {

// A list that cannot be taken over; the message names the file, the line,
// the record and the column.
class CsvListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the list of `csvFile` as the dBASE list `listFile`, a table of the
// user table's columns. Raises CsvListError for an unknown or repeated
// column and for a value its column cannot hold; rows without any value
// are skipped.
void convertCsvList(const std::filesystem::path& csvFile, const std::filesystem::path& listFile);

} // namespace verdalis::cli
