/*
 * Turns grid rows into comma-joined text rows and back, and runs the four record buttons over the
 * grid's selected rows. Copy reads each selected row's cells by row index into rows_, which keeps
 * them until the next copy. Delete moves to each selected record and deletes it inside
 * withoutRecordLoad. Cut is a copy followed by a delete with confirmDelete_ off for that call, and
 * paste appends one record per stored row.
 */
#include "records/record_clipboard.h"

#include "records/record_texts.h"
#include "tables/table_error.h"
#include "util/field_split.h"
#include "util/number_text.h"

#include <algorithm>
#include <set>

namespace verdalis::records {

namespace {

// A blank here is any character up to and including a space, so tabs and control characters count
// too. For example, " 12" and "a,b" are quoted, while "12" is not.
bool needsQuotes(std::string_view value)
{
    return value.find_first_of(",\"") != std::string_view::npos ||
           (!value.empty() && (value.front() <= ' ' || value.back() <= ' '));
}

std::string inQuotes(std::string_view value)
{
    std::string text = "\"";
    for (const char c : value) {
        text += c;
        if (c == '"') {
            text += '"';
        }
    }
    return text + "\"";
}

// Text shorter than two characters, or not enclosed in quotes, comes back unchanged. Inside, a
// doubled quote collapses to one, so "a""b" gives a"b, while a lone inner quote is kept.
std::string unquoted(std::string_view field)
{
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
        return std::string(field);
    }
    std::string text;
    for (size_t index = 1; index + 1 < field.size(); ++index) {
        text += field[index];
        if (field[index] == '"' && field[index + 1] == '"') {
            ++index;
        }
    }
    return text;
}

} // namespace

std::string clipboardRow(const std::vector<std::string>& values)
{
    std::string row;
    for (size_t index = 0; index < values.size(); ++index) {
        if (index > 0) {
            row += ',';
        }
        row += needsQuotes(values[index]) ? inQuotes(values[index]) : values[index];
    }
    return row;
}

std::vector<std::string> clipboardValues(std::string_view row)
{
    std::vector<std::string> fields = SplitFields(row, ',', true);
    std::vector<std::string> values;
    for (size_t index = 1; index < fields.size(); ++index) {
        values.push_back(unquoted(fields[index]));
    }
    return values;
}

RecordClipboard::RecordClipboard(assessment::TForm1& form, RecordTable& records, ui::Dialogs& dialogs)
    : form_(form), records_(records), dialogs_(dialogs)
{
    form_.CopySelectedRecordsBtn.onClick = [this] { CopySelectedRecords1Click(); };
    form_.CutSelectedRecordsBtn.onClick = [this] { CutSelectedRecords1Click(); };
    form_.PasteSelectedRecordsBtn.onClick = [this] { PasteSelectedRecords1Click(); };
    form_.DeleteSelectedRecordsBtn.onClick = [this] { DeleteSelectedRecords1Click(); };
}

void RecordClipboard::CopySelectedRecords1Click()
{
    const std::set<int>& selected = form_.DBGrid1.selectedRows();
    Table& table = records_.Table1();
    if (selected.empty() || !table.isOpen()) {
        return;
    }
    // Read in place, so the cursor never moves and nothing is loaded.
    std::vector<std::string> copied;
    // A std::set iterates in ascending order, so the clipboard holds rows in table order, whatever
    // order they were selected in.
    for (const int row : selected) {
        std::vector<std::string> values;
        for (size_t column = 0; column < table.fieldCount(); ++column) {
            values.push_back(table.textAt(static_cast<size_t>(row), column));
        }
        copied.push_back(clipboardRow(values));
    }
    rows_ = std::move(copied);
}

void RecordClipboard::CutSelectedRecords1Click()
{
    CopySelectedRecords1Click();
    // The flag is restored on both paths so that a later plain delete asks again.
    confirmDelete_ = false;
    try {
        DeleteSelectedRecords1Click();
    } catch (...) {
        confirmDelete_ = true;
        throw;
    }
    confirmDelete_ = true;
}

void RecordClipboard::DeleteSelectedRecords1Click()
{
    const std::set<int> selected = form_.DBGrid1.selectedRows();
    Table& table = records_.Table1();
    if (selected.empty() || !table.isOpen()) {
        return;
    }
    if (confirmDelete_ && !dialogs_.confirm(texts::confirmDeleteSelected(selected.size()))) {
        return;
    }
    try {
        // From the last row up, so that the rows still to go keep their numbers.
        records_.withoutRecordLoad([&] {
            for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
                // Grid rows count from 0 and records from 1. With rows 2 and 5 selected, record 6
                // is deleted first, then record 3.
                table.moveTo(static_cast<size_t>(*row) + 1);
                table.deleteRecord();
            }
        });
    } catch (...) {
        // The selection is emptied even when a delete throws part way through.
        clearSelection();
        throw;
    }
    clearSelection();
}

void RecordClipboard::PasteSelectedRecords1Click()
{
    // Pasting does not empty rows_, so the same rows can be pasted again.
    if (rows_.empty() || !records_.Table1().isOpen()) {
        return;
    }
    records_.withoutRecordLoad([&] {
        for (size_t number = 0; number < rows_.size(); ++number) {
            // number is the row's 1-based place in the clipboard, used only to name it in a
            // refusal.
            pasteRow(number + 1, rows_[number]);
        }
    });
    form_.DBGrid1.refresh();
}

void RecordClipboard::pasteRow(size_t number, const std::string& row)
{
    Table& table = records_.Table1();
    const std::vector<std::string> values = clipboardValues(row);
    table.append();
    try {
        // Values beyond the table's columns are dropped, and columns without a value are left
        // untouched. An empty value is skipped as well, so it never reaches setText.
        for (size_t column = 0; column < std::min(values.size(), table.fieldCount()); ++column) {
            if (!values[column].empty()) {
                table.field(column).setText(values[column]);
            }
        }
        table.post();
    } catch (const TableError& error) {
        table.cancel();
        dialogs_.error(texts::pasteRefused(number, error.what()));
    } catch (const ConversionError& error) {
        table.cancel();
        dialogs_.error(texts::pasteRefused(number, error.what()));
    }
}

void RecordClipboard::clearSelection()
{
    auto& grid = form_.DBGrid1;
    // Iterates over a copy, because unselecting a row changes the grid's own set.
    for (const int row : std::set<int>(grid.selectedRows())) {
        grid.setRowSelected(row, false);
    }
    grid.refresh();
}

} // namespace verdalis::records
