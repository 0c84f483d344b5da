// The update module in the program: its run and its commands on the main
// window and the program's dialogs, with the table viewer, the version in
// the caption and the user table backup served by their owners.
#pragma once

#include "assessment/main_form.h"
#include "assessment/main_form_services.h"
#include "assessment/main_window_parts.h"
#include "records/record_table.h"
#include "reports/password_dlg.h"
#include "reports/view_table_dlg.h"
#include "updates/update_commands.h"

namespace verdalis::program {

struct UpdateForms {
    assessment::TForm1& mainForm;
    updates::TDownloadUpdateLocation& location;
    updates::TCheckForUpdatesMsg& checking;
    reports::TViewTableDlg& tableViewer;
    reports::TPasswordDlg& password;
    records::RecordTable& records;
};

class ProgramUpdates : public assessment::UpdatePart, public updates::UpdateHost, public updates::UserTableBackup {
public:
    ProgramUpdates(const assessment::MainFormServices& services, UpdateForms forms);

    // The window of update runs, for the front end to show.
    ui::Form& dialog() { return run_.dialog(); }

    void initialiseSwitches() override { commands_.initialiseSwitches(); }
    std::string readLastCheckDate() override { return commands_.readLastCheckDate(); }
    void checkForUpdates() override { commands_.CheckForUpdates(); }
    void disconnect() override { run_.CloseFTPSocket(); }

    void closeTableViewer() override;
    void refreshVersion() override;
    void closeAndBackUp() override;
    void reopen() override;

private:
    UpdateForms forms_;
    updates::UpdateRun run_;
    updates::UpdateCommands commands_;
};

} // namespace verdalis::program
