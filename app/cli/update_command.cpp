/*
 * Runs an update without a display. A dialogs object that prints every message to err and answers
 * questions from the options is plugged into an UpdateRun, together with headless application,
 * process and clock services. INITDownload does the work. Afterwards the command reports the check
 * result, the hand-over to the updater, or a failure, and maps success to exit status 0 and
 * failure to 1.
 */
#include "cli/update_command.h"

#include "cli/headless_services.h"
#include "ui/clock.h"
#include "updates/spawned_processes.h"
#include "updates/update_run.h"
#include "updates/update_texts.h"

namespace verdalis::cli {

namespace {

namespace fs = std::filesystem;

// Messages are printed; questions take the answers of the options.
class CommandLineDialogs : public ui::Dialogs {
public:
    CommandLineDialogs(std::ostream& err, std::optional<std::string> password)
        : err_(err), password_(std::move(password))
    {
    }

    // Every message is printed first. Ok-only messages answer Ok. Other questions are accepted,
    // except the private-files question when no password was given, which gets Cancel or No
    // depending on the button set.
    ui::Answer message(ui::MessageKind, std::string_view text, ui::MessageButtons buttons) override
    {
        err_ << text << "\n";
        if (buttons == ui::MessageButtons::Ok) {
            return ui::Answer::Ok;
        }
        const bool declined = text == updates::texts::privateQuestion && !password_;
        if (buttons == ui::MessageButtons::OkCancel) {
            return declined ? ui::Answer::Cancel : ui::Answer::Ok;
        }
        return declined ? ui::Answer::No : ui::Answer::Yes;
    }
    // Text input and file choices always come back empty and printing does nothing, so only the
    // password question can receive an answer.
    std::optional<std::string> inputQuery(std::string_view, std::string_view, std::string_view) override
    {
        return std::nullopt;
    }
    // The password is returned as given, or nullopt when the option was absent.
    std::optional<std::string> passwordQuery(std::string_view, std::string_view) override { return password_; }
    std::optional<std::string> openFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    void print(const ui::Printout&, std::string_view) override {}

private:
    std::ostream& err_;
    std::optional<std::string> password_;
};

} // namespace

int runUpdate(const UpdateOptions& options, std::ostream& out, std::ostream& err)
{
    CommandLineDialogs dialogs(err, options.password);
    HeadlessApplication application;
    updates::SpawnedProcesses processes;
    ui::SystemClock clock;
    updates::UpdateRun run({.dialogs = dialogs,
                            .application = application,
                            .processes = processes,
                            .clock = clock,
                            .programDir = options.programDir,
                            .onProgressLine = [&out](const std::string& line) { out << line << "\n" << std::flush; }});

    // A check runs silently, and fromFolder is set exactly when a folder option was given.
    updates::RunOptions runOptions{.force = options.force,
                                   .runUpdater = true,
                                   .fromFolder = options.folder.has_value(),
                                   .silent = options.check};
    if (options.folder) {
        // The folder is made absolute against the current working directory before the run uses
        // it.
        runOptions.updateFolder = fs::absolute(*options.folder);
    }
    const fs::path settings = options.programDir / updates::settingsFileName;
    const bool ran = run.INITDownload(settings, runOptions);
    // The check line is printed only after a completed run. When both kinds of update are found,
    // public updates take precedence over private ones in the message.
    if (ran && options.check) {
        out << (run.NewUpdatesFound          ? "New updates are available.\n"
                : run.NewPrivateUpdatesFound ? "New private updates are available.\n"
                                             : "No new updates.\n");
    }
    // A hand-over is reported whether or not the run completed, before any failure line.
    if (run.handedOver()) {
        out << "The SoftwareUpdater installs the program package; the program ends.\n";
    }
    if (!ran) {
        // A check keeps quiet about failures, as the daily check at start-up does; say at least that it failed.
        err << "verdalis-cli update: the update run did not complete"
            << (options.check ? " (a check shows no messages; run without --check to see why)" : "") << ".\n";
    }
    return ran ? 0 : 1;
}

} // namespace verdalis::cli
