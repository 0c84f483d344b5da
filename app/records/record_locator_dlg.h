// The search dialog of the user table: a column (or the first two columns
// together) and the beginning of the value to look for. SearchItems makes
// the first record that matches current, which loads it.
#pragma once

#include "ui/controls.h"

namespace verdalis {
class Table;
}

namespace verdalis::ui {
class Dialogs;
}

namespace verdalis::records {

class TRecordLocatorDlg : public ui::Form {
public:
    // The dialogs are not owned and must outlive the form.
    explicit TRecordLocatorDlg(ui::Dialogs& dialogs);

    // Empties the entry and the column list.
    void ClearItems();
    // Every column name of the table in column order, then the first two
    // joined by ", ".
    void GetFieldNames(Table& table);
    // Moves to the first record whose chosen column begins with the entry,
    // ignoring case (for the combined entry: both columns with both parts
    // of the entry); true when one is found. The refusals are always shown,
    // "not found" only with report set.
    bool SearchItems(Table& table, bool report);

    ui::Label* FieldNameLBL;
    ui::ComboBox* FieldNameCB;
    ui::Label* RecordItemLBL;
    ui::Edit* RecordItemED;

private:
    bool searchCombined(Table& table, const std::string& columns, const std::string& entry);

    ui::Dialogs& dialogs_;
};

} // namespace verdalis::records
