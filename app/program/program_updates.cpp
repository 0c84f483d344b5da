/*
 * Connects the update module to the program. updateServices gathers the update run's services: the
 * program folder taken from the executable path, a password prompt shown in the password dialog,
 * and a callback that releases the main form's program lists. The constructor builds the run from
 * one such set and the commands from another, then wires the command handlers. The remaining
 * methods let an update close the table viewer, refresh the version shown in the caption, close
 * and back up the user table, and open it again.
 */
#include "program/program_updates.h"

#include "util/case_insensitive_path.h"

#include <filesystem>

namespace verdalis::program {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view userTableName = "UserInputs.dbf";

updates::UpdateServices updateServices(const assessment::MainFormServices& services, const UpdateForms& forms)
{
    return {.dialogs = services.dialogs,
            .application = services.application,
            .processes = services.processes,
            .clock = services.clock,
            .programDir = assessment::programDirsOf(services.executablePath).ProgramDir,
            .productCode = "Verdalis",
            .askPassword = [&forms = forms, &application = services.application] {
                return forms.password.ask(application);
            },
            .releaseProgramLists = [&form = forms.mainForm] { form.FreeProgramLists(); }};
}

} // namespace

ProgramUpdates::ProgramUpdates(const assessment::MainFormServices& services, UpdateForms forms)
    : forms_(forms), run_(updateServices(services, forms_)),
      commands_(run_,
                {forms_.mainForm.ExitBtn, forms_.mainForm.DownloadBtn, forms_.mainForm.LoadingLBL,
                 forms_.mainForm.ForceAutomaticDownload1, forms_.location, forms_.checking}, *this, *this,
                updateServices(services, forms_))
{
    commands_.wireHandlers();
}

void ProgramUpdates::closeTableViewer()
{
    // The viewer is closed and hidden only if it has a table open.
    if (forms_.tableViewer.TableOpen()) {
        forms_.tableViewer.CloseTable();
        forms_.tableViewer.hide();
    }
}

void ProgramUpdates::refreshVersion()
{
    forms_.mainForm.showVersionInCaption();
}

void ProgramUpdates::closeAndBackUp()
{
    forms_.records.closeTable();
    const fs::path userTables = forms_.mainForm.values.UserTablesDir;
    // The table name is matched with resolveCaseInsensitive in UserTablesDir.
    const fs::path table = resolveCaseInsensitive(userTables, userTableName);
    // With no table there, nothing is copied. Otherwise the backup takes the full name plus
    // ".bak", as in UserInputs.dbf.bak, and replaces any earlier backup.
    if (fs::exists(table)) {
        fs::copy_file(table, table.string() + ".bak", fs::copy_options::overwrite_existing);
    }
}

void ProgramUpdates::reopen()
{
    // Opens the user table again after closeAndBackUp closed it.
    forms_.records.OpenATable();
}

} // namespace verdalis::program
