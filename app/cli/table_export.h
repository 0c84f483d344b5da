// A table's records written for spreadsheets and scripts: CSV with a header
// row, JSON as an array of objects keyed by column, or an XLSX workbook of
// one sheet with a header row. Numeric columns stay numbers in JSON and
// XLSX; empty cells are empty in CSV, null in JSON and blank in XLSX.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace verdalis::cli {

enum class ExportFormat { Csv, Json, Xlsx };

// "csv", "json" or "xlsx"; nothing for another name.
std::optional<ExportFormat> exportFormatNamed(std::string_view name);
// ".csv", ".json", ".xlsx".
std::string_view extensionOf(ExportFormat format);

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes every record of the table file to `file`, replacing it. Raises
// ExportError naming the file when it cannot be written, and the table
// engine's TableError when the table cannot be read.
void exportTable(const std::filesystem::path& table, ExportFormat format, const std::filesystem::path& file);

// The same as text on `out`; XLSX, which is no text, raises ExportError.
void exportTable(const std::filesystem::path& table, ExportFormat format, std::ostream& out);

} // namespace verdalis::cli
