// The desktop program put together: the Qt application service, the
// program's windows with the shell's parts, and a window for each form.
// The dialogs, processes and clock come from outside, so that tests can
// run the real windows on scripted answers.
#pragma once

#include "gui/qt_application.h"
#include "gui/qt_pdf_writer.h"
#include "program/program_entry.h"
#include "program/program_parts.h"

namespace verdalis::gui {

class DesktopProgram {
public:
    DesktopProgram(ui::Dialogs& dialogs, ui::Processes& processes, ui::Clock& clock, std::string executablePath);
    ~DesktopProgram();

    // Creates the windows and shows the main window; false when the program
    // is to end at once (another copy runs).
    bool start();

    QtApplication& application() { return application_; }
    assessment::TForm1& mainForm() { return *windows_.Form1; }
    program::DialogForms& dialogForms() { return windows_.dialogs; }
    FormView& mainView() { return *application_.viewOf(mainForm()); }

private:
    QtApplication application_;
    QtPdfWriter pdfWriter_;
    ui::BatchState batch_;
    ui::BatchDialogs batchDialogs_;
    program::ProgramParts parts_;
    assessment::MainFormServices services_;
    program::ProgramWindows windows_;
};

} // namespace verdalis::gui
