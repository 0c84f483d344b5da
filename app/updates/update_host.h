// What the update commands ask of the rest of the program: the table viewer
// and the version shown in the caption (the main window's), and the user
// table, which is backed up before a download and reopened afterwards (the
// record module's).
#pragma once

namespace verdalis::updates {

class UpdateHost {
public:
    virtual ~UpdateHost() = default;
    // Closes the table viewer's table, if one is open, and hides the viewer.
    virtual void closeTableViewer() = 0;
    // Reads the version number and date again and shows them in the caption.
    virtual void refreshVersion() = 0;
};

class UserTableBackup {
public:
    virtual ~UserTableBackup() = default;
    // Closes the user table and copies UserInputs.dbf over UserInputs.dbf.bak.
    virtual void closeAndBackUp() = 0;
    // Opens the user table again without loading a record.
    virtual void reopen() = 0;
};

} // namespace verdalis::updates
