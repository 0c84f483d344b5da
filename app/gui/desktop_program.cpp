/*
 * Assembles the desktop program. The constructor wires the shared services from the parts the
 * program owns, start builds the windows and gives each form a Qt view, and the destructor removes
 * the views before the windows go.
 */
#include "gui/desktop_program.h"

#include "gui/main_window_shortcuts.h"

namespace verdalis::gui {

// Members are built in declaration order, so application_, pdfWriter_, batch_ and batchDialogs_
// already exist when services_ takes references to them.
DesktopProgram::DesktopProgram(ui::Dialogs& dialogs, ui::Processes& processes, ui::Clock& clock,
                               std::string executablePath)
    : batchDialogs_(dialogs, batch_), parts_(dialogs),
      services_{dialogs, application_, processes, clock, batch_, batchDialogs_, std::move(executablePath), pdfWriter_}
{
}

DesktopProgram::~DesktopProgram()
{
    // The views go before the forms they show.
    application_.detachForms();
}

bool DesktopProgram::start()
{
    windows_ = program::createProgramWindows(services_, parts_.parts());
    parts_.attach(windows_);
    // The windows are created first; if creating them ended the application, no form gets a view.
    if (application_.terminated()) {
        return false;
    }
    application_.attachForm(*windows_.Form1);
    // The shortcuts need the main form's view, which was made just before.
    addMainWindowShortcuts(mainView().window(), *windows_.Form1);
    for (ui::Form* dialog : windows_.dialogs.all()) {
        application_.attachForm(*dialog);
    }
    application_.attachForm(windows_.updates->dialog());
    windows_.Form1->show();
    return true;
}

} // namespace verdalis::gui
