// Copy, cut, paste and delete of the rows selected in the Record View grid.
// Copied records stay in memory for the rest of the run (not the system
// clipboard), one text row each: the text of every column in column order,
// joined by commas, a value holding a comma, a double quote or blanks at
// its ends in double quotes (with its own quotes doubled), so that the
// quote-aware field splitting gives it back whole.
#pragma once

#include "records/record_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace verdalis::records {

std::string clipboardRow(const std::vector<std::string>& values);
std::vector<std::string> clipboardValues(std::string_view row);

class RecordClipboard {
public:
    // Nothing is owned; everything must outlive the clipboard. Wires the
    // four speed buttons above the grid.
    RecordClipboard(assessment::TForm1& form, RecordTable& records, ui::Dialogs& dialogs);

    // Replaces the clipboard by the selected records, in table order; the
    // current record stays and nothing is loaded.
    void CopySelectedRecords1Click();
    // Copies, then deletes without asking.
    void CutSelectedRecords1Click();
    // Adds one record per clipboard row to the table in the grid, without
    // loading them. A row that a column refuses is not added: its message
    // names the column, and the next row follows.
    void PasteSelectedRecords1Click();
    // Deletes the selected records after asking (unless cutting); the
    // selection is emptied afterwards.
    void DeleteSelectedRecords1Click();

    const std::vector<std::string>& rows() const { return rows_; }

private:
    void pasteRow(size_t number, const std::string& row);
    void clearSelection();

    assessment::TForm1& form_;
    RecordTable& records_;
    ui::Dialogs& dialogs_;
    std::vector<std::string> rows_;
    bool confirmDelete_ = true;
};

} // namespace verdalis::records
