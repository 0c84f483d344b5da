// The dialogs of the operations that know batch mode. The program holds
// one, over its own dialogs and batch state, among the main window's
// services; a list run turns it to collecting by starting its ListRun.
// Outside a list run every call goes to the program's dialogs. While one is on, a
// message is not shown but collected as the run's message (the last one
// wins, BatchMessagePending is set), and a question answers Yes without
// being asked; prompts, file dialogs and printing still go to the program's
// dialogs.
#pragma once

#include "ui/batch_state.h"
#include "ui/dialogs.h"

namespace verdalis::ui {

class BatchDialogs : public Dialogs {
public:
    BatchDialogs(Dialogs& shown, BatchState& batch) : shown_(shown), batch_(batch) {}

    Answer message(MessageKind kind, std::string_view text, MessageButtons buttons) override;
    std::optional<std::string> inputQuery(std::string_view caption, std::string_view prompt,
                                          std::string_view defaultValue) override
    {
        return shown_.inputQuery(caption, prompt, defaultValue);
    }
    std::optional<std::string> inputQueryWithSuggestions(std::string_view caption, std::string_view prompt,
                                                         const std::vector<std::string>& suggestions) override
    {
        return shown_.inputQueryWithSuggestions(caption, prompt, suggestions);
    }
    std::optional<std::string> passwordQuery(std::string_view caption, std::string_view prompt) override
    {
        return shown_.passwordQuery(caption, prompt);
    }
    std::optional<std::string> openFile(const FileDialogRequest& request) override
    {
        return shown_.openFile(request);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override
    {
        return shown_.saveFile(request);
    }
    void print(const Printout& printout, std::string_view jobName) override
    {
        shown_.print(printout, jobName);
    }

    // A note that a list run neither shows nor counts as the record's
    // failure: shown outside a run, dropped during one.
    void noteOutsideRun(MessageKind kind, std::string_view text);

    // The state of the run these dialogs collect for.
    BatchState& batch() { return batch_; }

private:
    Dialogs& shown_;
    BatchState& batch_;
};

} // namespace verdalis::ui
