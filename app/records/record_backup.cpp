/*
 * Restores the user table from its backup. The backup is found case-insensitively in the user
 * tables folder and read whole into memory. Only then is the table closed, written over and
 * reopened. A missing backup only shows a message, and a failed write reopens the table before the
 * exception propagates.
 */
#include "records/record_backup.h"

#include "records/record_texts.h"
#include "util/atomic_file_write.h"
#include "util/case_insensitive_path.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace verdalis::records {

namespace {

namespace fs = std::filesystem;

// Throws FileWriteError when the file cannot be opened or read. An empty file throws as well,
// because inserting a stream buffer that yields no characters sets failbit on contents.
std::string fileContents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    if (!in || !contents) {
        throw FileWriteError("cannot read " + path.string());
    }
    return contents.str();
}

} // namespace

BackupRestore::BackupRestore(assessment::TForm1& form, RecordTable& records, ui::Dialogs& dialogs)
    : form_(form), records_(records), dialogs_(dialogs)
{
    form_.RestoreBackupBtn.onClick = [this] { RestoreBackupBtnClick(); };
}

void BackupRestore::RestoreBackupBtnClick()
{
    const fs::path folder = form_.values.UserTablesDir;
    const fs::path backup = resolveCaseInsensitive(folder, texts::backupName);
    if (!fs::exists(backup)) {
        dialogs_.showMessage(texts::noBackup);
        return;
    }
    // Read before the table is closed, so a missing or unreadable backup never leaves the table
    // closed.
    const std::string contents = fileContents(backup);
    records_.closeTable();
    try {
        writeFileAtomically(resolveCaseInsensitive(folder, texts::userTableName), contents);
    } catch (...) {
        records_.reopenUserTable();
        throw;
    }
    records_.reopenUserTable();
    form_.DBGrid1.refresh();
    dialogs_.showMessage(texts::backupRestored);
}

} // namespace verdalis::records
