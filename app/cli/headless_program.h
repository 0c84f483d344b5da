// The main program on a program folder without a display: the same windows
// and parts as the desktop program, on headless services, with the two
// commands of verdalis-cli.
#pragma once

#include "cli/headless_services.h"
#include "program/program_entry.h"
#include "program/program_parts.h"

#include <ostream>

namespace verdalis::cli {

class HeadlessProgram {
public:
    // Messages of the program go to `messages`.
    HeadlessProgram(const std::string& programDir, std::ostream& messages);

    // The program entry and the deferred start-up; false (after its
    // messages) when the start-up did not get the user table open.
    bool start();

    // Processes the record list in batch, as "Process List..." does, with
    // each progress line and the error total on `out`. Answers the exit
    // status: 0 when the list was processed.
    int batch(const std::string& listPath, std::ostream& out);
    // Fetches the saved record of this name, calculates it and writes the
    // results report on `out`. Answers the exit status: 0 when calculated.
    int calculate(const std::string& recordName, std::ostream& out);

    // The program's windows and the dialogs it reports through, for the
    // commands that drive a module of their own.
    program::ProgramWindows& windows() { return windows_; }
    ui::Dialogs& dialogs() { return dialogs_; }

private:
    HeadlessDialogs dialogs_;
    HeadlessApplication application_;
    NoProcesses processes_;
    ui::SystemClock clock_;
    ui::BatchState batch_;
    ui::ScriptedPdfWriter pdfWriter_;
    program::ProgramParts parts_;
    assessment::MainFormServices services_;
    program::ProgramWindows windows_;
};

} // namespace verdalis::cli
