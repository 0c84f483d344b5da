/*
 * Drives the full program without a display for the command line. The constructor wires the shared
 * services around the given working folder. start must succeed before runList, load or calculate,
 * because they use the windows it creates. Each step runs inside an EventDispatcher, and the
 * dialogs a run would raise are answered ahead of time, so nothing waits for a user.
 */
#include "cli/headless_program.h"

#include "records/record_texts.h"
#include "reports/password_dlg.h"
#include "ui/event_dispatcher.h"

namespace verdalis::cli {

namespace {

namespace fs = std::filesystem;

inline constexpr std::string_view executableName = "verdalis-cli";

// The record name of a list run's progress line "Processing NAME...".
std::string recordNameOf(std::string_view progressLine)
{
    // The prefix's length is cut whether or not the line starts with it, and never more than the
    // line holds.
    progressLine.remove_prefix(std::min(progressLine.size(), records::texts::processingPrefix.size()));
    if (progressLine.ends_with(records::texts::processingSuffix)) {
        progressLine.remove_suffix(records::texts::processingSuffix.size());
    }
    return std::string(progressLine);
}

} // namespace

// The executable path is built from the absolute program folder, so it does not depend on the
// current directory later.
HeadlessProgram::HeadlessProgram(const fs::path& programDir, const fs::path& workingDir, std::ostream& messages)
    : dialogs_(messages), parts_(dialogs_),
      services_{.dialogs = dialogs_,
                .application = application_,
                .processes = processes_,
                .clock = clock_,
                .batch = batch_,
                .batchDialogs = batchDialogs_,
                .executablePath = (fs::absolute(programDir) / executableName).string(),
                .pdfWriter = pdfWriter_,
                .workingDir = workingDir.string()}
{
}

bool HeadlessProgram::start()
{
    // Start-up counts only when the dispatcher run ended without error and the main form reports
    // its start-up complete.
    return ui::EventDispatcher(dialogs_).run([this] {
        windows_ = program::createProgramWindows(services_, parts_.parts());
        parts_.attach(windows_);
        application_.idle();
    }) && windows_.Form1->startupComplete();
}

ListRunEnd HeadlessProgram::runList(const fs::path& listPath, const ListRunSettings& settings)
{
    // The question is answered by the options, not asked; the summary of
    // the command says more than "Done".
    const bool detailed = settings.detailedPassword.has_value();
    // Queued answers replace the questions a list run asks; the detailed-calculations answer
    // follows whether a password was given.
    dialogs_.answerSilently(std::string(records::texts::detailedQuestion), detailed ? ui::Answer::Yes : ui::Answer::No);
    dialogs_.answerSilently(std::string(records::texts::done), ui::Answer::Ok);
    if (detailed) {
        // The modal password dialog gets the password and OK, and any other modal form shown is
        // cancelled.
        application_.answerModal([password = *settings.detailedPassword](ui::Form& form) {
            auto* passwordDlg = dynamic_cast<reports::TPasswordDlg*>(&form);
            if (passwordDlg == nullptr) {
                return ui::ModalResult::Cancel;
            }
            passwordDlg->Password->setText(password);
            return ui::ModalResult::Ok;
        });
    }
    windows_.records->setIgnoreMuNameWhenProcessing(settings.ignoreMuName);

    records::ListProcessing& processing = *windows_.listProcessing;
    processing.outputDir = settings.outputDir;
    processing.part = settings.part;
    // The handler holds settings by reference, so it is cleared after the run rather than left
    // pointing at the caller's settings once they are gone.
    processing.onProgress = [&settings](const std::string& line) {
        if (settings.onRecord) {
            settings.onRecord(recordNameOf(line));
        }
    };
    dialogs_.answerOpenFile(fs::absolute(listPath).string());
    const bool ranToItsEnd = ui::EventDispatcher(dialogs_).run([&processing] { processing.ProcessListBtnClick(); });
    processing.onProgress = nullptr;
    // Both the dispatcher run and the processing's own record of its last run must report success.
    return {.ranToItsEnd = ranToItsEnd && processing.lastRun().processed, .posted = processing.lastRun().posted};
}

HeadlessProgram::Calculation HeadlessProgram::load(const std::string& recordName, std::string& reason)
{
    records::RecordTable& records = *windows_.records;
    Table& table = records.Table1();
    // Suppression keeps the cursor move from loading the record, which is then loaded once inside
    // runCollecting, where its errors are caught.
    records.SuppressRecordLoad = true;
    const bool found = table.locate("RecordName", recordName);
    records.SuppressRecordLoad = false;
    if (!found) {
        reason = "no record named '" + recordName + "' in " + table.path().string();
        return Calculation::NotFound;
    }
    return runCollecting([&records] { records.loadListRecord(); }, reason);
}

HeadlessProgram::Calculation HeadlessProgram::calculate(const std::string& recordName, std::ostream& out,
                                                        std::string& reason)
{
    // NotFound and Failed pass straight to the caller with the reason that load set.
    if (const Calculation loaded = load(recordName, reason); loaded != Calculation::Calculated) {
        return loaded;
    }
    if (const Calculation calculated = runCollecting([this] { windows_.Form1->CalculateBtnClick(); }, reason);
        calculated != Calculation::Calculated) {
        return calculated;
    }
    const ui::RichText& report = *windows_.dialogs.PrintResultsDlg->RichEdit1;
    for (size_t line = 0; line < report.lineCount(); ++line) {
        out << report.line(line) << '\n';
    }
    return Calculation::Calculated;
}

HeadlessProgram::Calculation HeadlessProgram::runCollecting(const std::function<void()>& step, std::string& reason)
{
    // An old message is cleared first, so it cannot make this step look failed.
    batch_.clearMessage();
    bool ran = false;
    {
        // The list-run state ends with this scope, before the message is read.
        const ui::BatchState::ListRun listRun(batch_);
        ran = ui::EventDispatcher(dialogs_).run(step);
    }
    if (!ran || batch_.BatchMessagePending) {
        // A step that ran but left a message fails with that message, and one that raised gets the
        // generic text.
        reason = ran ? batch_.BatchMessage : "the calculation ended with an error";
        batch_.clearMessage();
        return Calculation::Failed;
    }
    return Calculation::Calculated;
}

} // namespace verdalis::cli
