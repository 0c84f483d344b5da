// "Search Records": the user picks a column and the beginning of a value
// in the search dialog, and the first record that matches becomes current
// (and is loaded).
#pragma once

#include "records/record_locator_dlg.h"
#include "records/record_table.h"

namespace verdalis::records {

class RecordSearch {
public:
    // Nothing is owned; everything must outlive the search. Wires SearchBtn.
    RecordSearch(assessment::TForm1& form, RecordTable& records, TRecordLocatorDlg& dialog,
                 ui::Application& application);

    void SearchBtnClick();

private:
    assessment::TForm1& form_;
    RecordTable& records_;
    TRecordLocatorDlg& dialog_;
    ui::Application& application_;
};

} // namespace verdalis::records
