/*
 * Converts a CSV record list into a dBASE table with the user table's columns. The header row is
 * mapped to user table columns once. Each later row with any value is appended to the new table,
 * with every cell checked first by records::refusalOf and then by the table itself, and the row is
 * then posted. An unknown or repeated header name, an overlong row or any refused cell stops the
 * conversion with a CsvListError naming the file and line.
 */
#include "cli/csv_list.h"

#include "assessment/user_input_table.h"
#include "records/saved_values.h"
#include "tables/csv_reader.h"
#include "tables/table.h"
#include "util/text_case.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace verdalis::cli {

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file)
{
    // Read whole and in binary, so the CSV reader sees the bytes as stored, line endings included.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CsvListError(file.string() + ": cannot be read");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user table column of each header field, in header order.
std::vector<const FieldDef*> headerColumns(const std::vector<std::string>& header, const std::string& source)
{
    const auto& columns = assessment::userInputColumns();
    std::vector<const FieldDef*> named;
    for (const std::string& name : header) {
        const auto column = std::ranges::find_if(
            columns, [&name](const FieldDef& field) { return equalsIgnoringCase(field.name, name); });
        if (column == columns.end()) {
            throw CsvListError(source + ":1: '" + name + "' is not a column of the user table");
        }
        // Compared by pointer, so "County" and "county" in one header count as the same column.
        if (std::ranges::find(named, &*column) != named.end()) {
            throw CsvListError(source + ":1: the column " + column->name + " appears twice");
        }
        named.push_back(&*column);
    }
    return named;
}

// " (record 'NAME')" for a row that names its record, for messages.
std::string recordNamed(const std::vector<const FieldDef*>& columns, const std::vector<std::string>& fields)
{
    for (size_t index = 0; index < columns.size() && index < fields.size(); ++index) {
        // The front column is RecordName, so the first non-empty value under it names the row.
        if (columns[index] == &assessment::userInputColumns().front() && !fields[index].empty()) {
            return " (record '" + fields[index] + "')";
        }
    }
    return {};
}

// True for a row of only commas and also for a row with no fields at all.
bool holdsNoValue(const std::vector<std::string>& fields)
{
    return std::ranges::all_of(fields, [](const std::string& field) { return field.empty(); });
}

} // namespace

void convertCsvList(const fs::path& csvFile, const fs::path& listFile)
{
    const std::string text = fileText(csvFile);
    const std::string source = csvFile.filename().string();
    try {
        CsvReader reader(text, source);
        std::vector<std::string> fields;
        if (!reader.next(fields)) {
            throw CsvListError(source + ": holds no header row");
        }
        const std::vector<const FieldDef*> columns = headerColumns(fields, source);

        // The copy is created with every user table column, so columns the header leaves out stay
        // empty in it.
        assessment::CreateNewUserInputTable(listFile.parent_path().string(), listFile.filename().string());
        Table list;
        // The run's own copy: a flush per record would cost more than the
        // run (two fdatasyncs a record), and a crash loses nothing of the user's.
        list.setDurability(Durability::WithinASecond);
        list.open(listFile.parent_path(), listFile.filename().string(), TableType::Dbase);
        // Each CSV column's field in the copy, found once rather than per cell.
        // The copy has the user table's columns in their order.
        std::vector<size_t> fieldIndexes;
        for (const FieldDef* column : columns) {
            // The column's position in userInputColumns, which is also its field index in the
            // copy: a header of "County,RecordName" gives 6 and 0.
            fieldIndexes.push_back(static_cast<size_t>(column - assessment::userInputColumns().data()));
        }
        while (reader.next(fields)) {
            if (holdsNoValue(fields)) {
                continue;
            }
            // Fewer values than columns are allowed, and the missing trailing cells stay empty.
            if (fields.size() > columns.size()) {
                throw CsvListError(source + ":" + std::to_string(reader.line()) + ": " + std::to_string(fields.size())
                                   + " values for " + std::to_string(columns.size()) + " columns");
            }
            list.append();
            for (size_t index = 0; index < fields.size(); ++index) {
                const FieldDef& column = *columns[index];
                const records::SavedValue value{column.name, column.name, fields[index]};
                // The column's own rule is tried first; a value it lets through that the table
                // then cannot store becomes the engine's refusal.
                std::optional<std::string> refusal = records::refusalOf(column, value);
                if (!refusal) {
                    try {
                        list.field(fieldIndexes[index]).setText(fields[index]);
                    } catch (const std::exception&) {
                        refusal = records::engineRefusal(value);
                    }
                }
                if (refusal) {
                    // Messages read like "list.csv:5 (record 'North40'): " followed by the
                    // refusal.
                    throw CsvListError(source + ":" + std::to_string(reader.line()) + recordNamed(columns, fields)
                                       + ": " + *refusal);
                }
            }
            list.post();
        }
    } catch (const CsvError& error) {
        throw CsvListError(error.what());
    }
}

} // namespace verdalis::cli
