// The main program on a program folder without a display: the same windows
// and parts as the desktop program, on headless services, with what the
// commands of verdalis-cli ask of it.
#pragma once

#include "cli/headless_services.h"
#include "program/program_entry.h"
#include "program/program_parts.h"
#include "records/list_processing.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

namespace verdalis::cli {

// How a list is run without anyone to ask.
struct ListRunSettings {
    // Adds the detailed calculations when it is one of the passwords.
    std::optional<std::string> detailedPassword;
    // Matches stored map units by their symbol only.
    bool ignoreMuName = false;
    // Told the name of each record as its turn comes.
    std::function<void(const std::string& recordName)> onRecord;
    // Where the result table and the logs go; beside the list when unset.
    std::optional<std::filesystem::path> outputDir;
    // The records to run; the whole list when unset.
    std::optional<records::ListPart> part;
};

// How a list run went.
struct ListRunEnd {
    // False when no list was processed or an error ended the run before
    // its end.
    bool ranToItsEnd = false;
    records::ListRunCounts posted;
};

class HeadlessProgram {
public:
    // Messages of the program go to `messages`; the dialogs' working tables
    // go to `workingDir`.
    HeadlessProgram(const std::filesystem::path& programDir, const std::filesystem::path& workingDir,
                    std::ostream& messages);

    // The program entry and the deferred start-up; false (after its
    // messages) when the start-up did not get the user table open.
    bool start();

    // Processes the record list in batch, as "Process List..." does, with
    // its three output files beside the list.
    ListRunEnd runList(const std::filesystem::path& listPath, const ListRunSettings& settings);

    enum class Calculation { Calculated, NotFound, Failed };
    // Fetches the saved record of this name and loads it into the inputs
    // as a list run does (nobody is asked anything); Calculated when it
    // loaded fully. When it does not, `reason` holds why.
    Calculation load(const std::string& recordName, std::string& reason);
    // Loads the saved record of this name, calculates it as a list run
    // does and writes the results report on `out`. When it fails, `reason`
    // holds why.
    Calculation calculate(const std::string& recordName, std::ostream& out, std::string& reason);

    // The program's windows and the dialogs it reports through, for the
    // commands that drive a module of their own.
    program::ProgramWindows& windows() { return windows_; }
    ui::Dialogs& dialogs() { return dialogs_; }
    ui::BatchState& batch() { return batch_; }

private:
    // Runs `step` as a list run does, so every problem of the record is
    // collected as its message instead of being asked about.
    Calculation runCollecting(const std::function<void()>& step, std::string& reason);

    HeadlessDialogs dialogs_;
    HeadlessApplication application_;
    NoProcesses processes_;
    ui::SystemClock clock_;
    ui::BatchState batch_;
    ui::BatchDialogs batchDialogs_{dialogs_, batch_};
    ui::ScriptedPdfWriter pdfWriter_;
    program::ProgramParts parts_;
    assessment::MainFormServices services_;
    program::ProgramWindows windows_;
};

} // namespace verdalis::cli
