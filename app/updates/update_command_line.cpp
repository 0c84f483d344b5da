/*
 * Runs an update from the command line. parseOptions turns the arguments into options. Dialog and
 * application classes without a display then answer the run's questions, and runUpdateCommand
 * hands them to an UpdateRun whose progress lines go to out. The run is driven through
 * INITDownload with the settings file in the program folder. Afterwards the run's result flags
 * decide what is printed and the exit status.
 */
#include "updates/update_command_line.h"

#include "ui/clock.h"
#include "updates/spawned_processes.h"
#include "updates/update_run.h"
#include "updates/update_texts.h"

#include <optional>

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

// Distinct from status 1, which is a run that did not complete.
constexpr int usageStatus = 2;

struct UpdateOptions {
    std::string programDir = {};
    std::optional<std::string> folder = {};
    bool force = false;
    bool check = false;
    std::optional<std::string> password = {};
};

std::optional<UpdateOptions> parseOptions(const std::vector<std::string>& arguments, const std::string& programDir)
{
    UpdateOptions options{.programDir = programDir};
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // A value option as the last argument has no value, falls through to the else branch and
        // fails the whole parse.
        const bool hasValue = index + 1 < arguments.size();
        if (argument == "--force") {
            options.force = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--program-dir" && hasValue) {
            options.programDir = arguments[++index];
        } else if (argument == "--folder" && hasValue) {
            options.folder = arguments[++index];
        } else if (argument == "--password" && hasValue) {
            options.password = arguments[++index];
        } else {
            return std::nullopt;
        }
    }
    // A check reads from the server only, so --check together with --folder is refused.
    if (options.check && options.folder) {
        return std::nullopt;
    }
    return options;
}

// Messages are printed; questions take the answers of the options.
class CommandLineDialogs : public ui::Dialogs {
public:
    CommandLineDialogs(std::ostream& err, std::optional<std::string> password)
        : err_(err), password_(std::move(password))
    {
    }

    ui::Answer message(ui::MessageKind, std::string_view text, ui::MessageButtons buttons) override
    {
        err_ << text << "\n";
        if (buttons == ui::MessageButtons::Ok) {
            return ui::Answer::Ok;
        }
        // Only the private-files question is declined, and only when no password was given; every
        // other question gets OK or Yes.
        const bool declined = text == texts::privateQuestion && !password_;
        // OkCancel questions get Ok or Cancel; any other button set gets Yes or No.
        if (buttons == ui::MessageButtons::OkCancel) {
            return declined ? ui::Answer::Cancel : ui::Answer::Ok;
        }
        return declined ? ui::Answer::No : ui::Answer::Yes;
    }
    std::optional<std::string> inputQuery(std::string_view, std::string_view, std::string_view) override
    {
        return std::nullopt;
    }
    // The password comes from --password, or nothing when it was not given.
    std::optional<std::string> passwordQuery(std::string_view, std::string_view) override { return password_; }
    std::optional<std::string> openFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    void print(const ui::Printout&, std::string_view) override {}

private:
    std::ostream& err_;
    std::optional<std::string> password_;
};

class CommandLineApplication : public ui::Application {
public:
    void processMessages() override {}
    ui::Cursor cursor() const override { return cursor_; }
    void setCursor(ui::Cursor cursor) override { cursor_ = cursor; }
    void beep() override {}
    // Termination is only recorded, for the run to read through terminated().
    void terminate() override { terminated_ = true; }
    bool terminated() const override { return terminated_; }
    void setTitle(std::string title) override { title_ = std::move(title); }
    const std::string& title() const override { return title_; }
    void runWhenIdle(std::function<void()>) override {}
    // Forms cannot be shown, so every modal form reports Cancel.
    ui::ModalResult runModal(ui::Form&) override { return ui::ModalResult::Cancel; }

private:
    ui::Cursor cursor_ = ui::Cursor::Default;
    bool terminated_ = false;
    std::string title_;
};

} // namespace

int runUpdateCommand(const std::vector<std::string>& arguments, const std::string& defaultProgramDir,
                     std::ostream& out, std::ostream& err)
{
    const auto options = parseOptions(arguments, defaultProgramDir);
    if (!options) {
        err << updateUsage;
        return usageStatus;
    }
    CommandLineDialogs dialogs(err, options->password);
    CommandLineApplication application;
    SpawnedProcesses processes;
    ui::SystemClock clock;
    UpdateRun run({.dialogs = dialogs,
                   .application = application,
                   .processes = processes,
                   .clock = clock,
                   .programDir = options->programDir,
                   .onProgressLine = [&out](const std::string& line) { out << line << "\n" << std::flush; }});

    // The updater switch is always on, and --check makes the run silent.
    RunOptions runOptions{.force = options->force, .runUpdater = true, .fromFolder = options->folder.has_value(),
                          .silent = options->check};
    if (options->folder) {
        // A relative folder is resolved against the current working directory.
        runOptions.updateFolder = fs::absolute(*options->folder);
    }
    const fs::path settings = fs::path(options->programDir) / settingsFileName;
    const bool ran = run.INITDownload(settings, runOptions);
    // The result is printed only for a check that ran; public updates take precedence over private
    // ones in the message.
    if (ran && options->check) {
        out << (run.NewUpdatesFound          ? "New updates are available.\n"
                : run.NewPrivateUpdatesFound ? "New private updates are available.\n"
                                             : "No new updates.\n");
    }
    // Printed whenever the run handed over to the updater, with or without --check.
    if (run.handedOver()) {
        out << "The SoftwareUpdater installs the program package; the program ends.\n";
    }
    if (!ran) {
        // A check keeps quiet about failures, as the daily check at start-up does; say at least that it failed.
        err << "verdalis-cli update: the update run did not complete"
            << (options->check ? " (a check shows no messages; run without --check to see why)" : "") << ".\n";
    }
    // Options that do not parse already returned 2 above.
    return ran ? 0 : 1;
}

} // namespace verdalis::updates
