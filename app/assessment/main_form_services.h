// The services the main window runs on: real ones in the program, scripted
// ones in tests.
#pragma once

#include "ui/pdf_writer.h"
#include "ui/application.h"
#include "ui/batch_dialogs.h"
#include "ui/batch_state.h"
#include "ui/clock.h"
#include "ui/dialogs.h"
#include "ui/processes.h"

#include <string>

namespace verdalis::assessment {

struct MainFormServices {
    ui::Dialogs& dialogs;
    ui::Application& application;
    ui::Processes& processes;
    ui::Clock& clock;
    ui::BatchState& batch;
    // The dialogs of the operations that know batch mode, over `dialogs`:
    // while a list run is on they collect instead of showing.
    ui::BatchDialogs& batchDialogs;
    // The full path of the running executable.
    std::string executablePath;
    // Writes the results report when it is saved as PDF.
    ui::PdfWriter& pdfWriter;
    // The folder of the working tables; empty for the program folder.
    std::string workingDir = {};
};

} // namespace verdalis::assessment
