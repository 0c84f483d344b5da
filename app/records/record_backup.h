// "Restore Backup" on the Record View tab: the user table as the last
// download of updates backed it up.
#pragma once

#include "records/record_table.h"

namespace verdalis::records {

class BackupRestore {
public:
    // Nothing is owned; everything must outlive it. Wires RestoreBackupBtn.
    BackupRestore(assessment::TForm1& form, RecordTable& records, ui::Dialogs& dialogs);

    // The backup replaces UserInputs.dbf and the table is opened again
    // without loading a record. The copy goes to a file beside the table
    // first and is renamed over it, so that a failed copy leaves the table
    // as it was (open, too) and its error reaches the caller.
    void RestoreBackupBtnClick();

private:
    assessment::TForm1& form_;
    RecordTable& records_;
    ui::Dialogs& dialogs_;
};

} // namespace verdalis::records
