/*
 * Reads a whole table into memory once: column names, a numeric flag for each column, and each
 * cell's text, null state and number. It then writes that snapshot as CSV, JSON or an XLSX
 * workbook. Both exportTable overloads share readContents. The file overload writes XLSX through
 * libxlsxwriter and streams CSV or JSON into a truncated file, while the stream overload refuses
 * XLSX before reading the table. Write failures come out as ExportError.
 */
#include "cli/table_export.h"

#include "tables/csv_writer.h"
#include "tables/table.h"
#include "util/json_text.h"

#include <xlsxwriter.h>

#include <fstream>
#include <memory>

namespace verdalis::cli {

namespace {

namespace fs = std::filesystem;

// A spreadsheet's sheet names hold at most 31 characters.
constexpr size_t sheetNameLength = 31;

// The name comes from the field definition, and numeric decides whether JSON and XLSX write the
// values as numbers.
struct Column {
    std::string name;
    bool numeric = false;
};

// text is always filled; number is set only for non-null cells of numeric columns and otherwise
// stays 0.
struct Cell {
    bool empty = true;
    std::string text;
    double number = 0;
};

struct TableContents {
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;
};

// Fields of these six types count as numeric, and every other type is written as text.
bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Short:
    case FieldType::Money:
    case FieldType::AutoIncrement:
    case FieldType::Bcd: return true;
    default: return false;
    }
}

// Opens the table by folder and file name, copies the field definitions, then walks the records
// from first to eof. Each row gets exactly one cell per column, which the writers rely on when
// they index a row by column.
TableContents readContents(const fs::path& file)
{
    Table table;
    table.open(file.parent_path(), file.filename().string());
    TableContents contents;
    for (size_t index = 0; index < table.fieldCount(); ++index) {
        contents.columns.push_back({table.fieldDef(index).name, isNumeric(table.fieldDef(index).type)});
    }
    for (table.first(); !table.eof(); table.next()) {
        std::vector<Cell>& row = contents.rows.emplace_back();
        for (size_t index = 0; index < contents.columns.size(); ++index) {
            const Field field = table.field(index);
            Cell& cell = row.emplace_back();
            cell.empty = field.isNull();
            cell.text = field.asText();
            // asFloat is called only for non-null numeric cells, so null cells keep number at 0
            // and are never passed to the XLSX number writer.
            if (!cell.empty && contents.columns[index].numeric) {
                cell.number = field.asFloat();
            }
        }
    }
    return contents;
}

void writeCsv(const TableContents& contents, std::ostream& out)
{
    std::vector<std::string> fields;
    for (const Column& column : contents.columns) {
        fields.push_back(column.name);
    }
    // The header line comes first, then one line per record in table order.
    out << csvLine(fields);
    for (const auto& row : contents.rows) {
        fields.clear();
        for (const Cell& cell : row) {
            fields.push_back(cell.text);
        }
        out << csvLine(fields);
    }
}

void writeJson(const TableContents& contents, std::ostream& out)
{
    out << "[";
    for (size_t row = 0; row < contents.rows.size(); ++row) {
        // Each object starts on its own line, indented two spaces, with ",\n" between objects. Two
        // rows give "[\n  {...},\n  {...}\n]\n", and no rows give "[]\n".
        out << (row == 0 ? "\n  {" : ",\n  {");
        for (size_t index = 0; index < contents.columns.size(); ++index) {
            const Column& column = contents.columns[index];
            const Cell& cell = contents.rows[row][index];
            out << (index == 0 ? "" : ", ") << jsonString(column.name) << ": ";
            // The cell text of a number is its shortest exact decimal, which JSON reads as it is.
            out << (cell.empty ? "null" : column.numeric ? cell.text : jsonString(cell.text));
        }
        out << "}";
    }
    out << (contents.rows.empty() ? "]\n" : "\n]\n");
}

void writeXlsx(const TableContents& contents, const std::string& sheetName, const fs::path& file)
{
    // workbook_new returns null when the file cannot be created, and nothing is written in that
    // case.
    lxw_workbook* workbook = workbook_new(file.c_str());
    if (workbook == nullptr) {
        throw ExportError(file.string() + ": cannot be written");
    }
    // Row 0 holds the column names, so record i goes to sheet row i + 1.
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
    for (size_t index = 0; index < contents.columns.size(); ++index) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(index), contents.columns[index].name.c_str(), nullptr);
    }
    for (size_t row = 0; row < contents.rows.size(); ++row) {
        const auto sheetRow = static_cast<lxw_row_t>(row + 1);
        for (size_t index = 0; index < contents.columns.size(); ++index) {
            const Cell& cell = contents.rows[row][index];
            const auto sheetColumn = static_cast<lxw_col_t>(index);
            // Null cells are skipped, which leaves a blank cell rather than an empty string.
            if (cell.empty) {
                continue;
            }
            if (contents.columns[index].numeric) {
                worksheet_write_number(sheet, sheetRow, sheetColumn, cell.number, nullptr);
            } else {
                worksheet_write_string(sheet, sheetRow, sheetColumn, cell.text.c_str(), nullptr);
            }
        }
    }
    // libxlsxwriter writes the file when the workbook is closed, so write errors appear only here
    // and are reported with the library's error text.
    if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) {
        throw ExportError(file.string() + ": cannot be written (" + lxw_strerror(error) + ")");
    }
}

} // namespace

// Names must match exactly, so "CSV" gives nullopt.
std::optional<ExportFormat> exportFormatNamed(std::string_view name)
{
    if (name == "csv") {
        return ExportFormat::Csv;
    }
    if (name == "json") {
        return ExportFormat::Json;
    }
    if (name == "xlsx") {
        return ExportFormat::Xlsx;
    }
    return std::nullopt;
}

// Any format other than Csv and Json falls to the default and gets ".xlsx".
std::string_view extensionOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Csv: return ".csv";
    case ExportFormat::Json: return ".json";
    default: return ".xlsx";
    }
}

void exportTable(const fs::path& table, ExportFormat format, const fs::path& file)
{
    const TableContents contents = readContents(table);
    if (format == ExportFormat::Xlsx) {
        // The sheet is named after the table file's stem, cut to the spreadsheet limit: a
        // 40-character stem keeps its first 31 characters.
        writeXlsx(contents, table.stem().string().substr(0, sheetNameLength), file);
        return;
    }
    // Binary mode writes the writers' line endings unchanged, and trunc replaces any existing
    // file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    format == ExportFormat::Csv ? writeCsv(contents, out) : writeJson(contents, out);
    // Flushing before the check lets buffered write failures set the stream state here, instead of
    // being lost when the stream is destroyed.
    out.flush();
    if (!out) {
        throw ExportError(file.string() + ": cannot be written");
    }
}

void exportTable(const fs::path& table, ExportFormat format, std::ostream& out)
{
    // XLSX is rejected before the table is opened, so nothing is read in that case.
    if (format == ExportFormat::Xlsx) {
        throw ExportError("a workbook is written to a file: name it with --output");
    }
    const TableContents contents = readContents(table);
    format == ExportFormat::Csv ? writeCsv(contents, out) : writeJson(contents, out);
}

} // namespace verdalis::cli
