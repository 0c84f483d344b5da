/*
 * Runs the record search when SearchBtn is clicked. The dialog is emptied, filled with the field
 * names of the records table and shown modally. On Ok it searches that table, and the grid is
 * refreshed only when SearchItems answers true.
 */
#include "records/record_search.h"

namespace verdalis::records {

RecordSearch::RecordSearch(assessment::TForm1& form, RecordTable& records, TRecordLocatorDlg& dialog,
                           ui::Application& application)
    : form_(form), records_(records), dialog_(dialog), application_(application)
{
    form_.SearchBtn.onClick = [this] { SearchBtnClick(); };
}

void RecordSearch::SearchBtnClick()
{
    Table& table = records_.Table1();
    dialog_.ClearItems();
    dialog_.GetFieldNames(table);
    // Cancel, or any result other than Ok, leaves the table, the cursor and the grid untouched.
    if (dialog_.showModal(application_) != ui::ModalResult::Ok) {
        return;
    }
    if (dialog_.SearchItems(table, true)) {
        form_.DBGrid1.refresh();
    }
}

} // namespace verdalis::records
