// The batch state: while a batch run replays records, the operations that
// know batch mode collect their message instead of showing it, and the run
// reads it from here after each record.
#pragma once

#include "ui/dialogs.h"

#include <string>
#include <string_view>

namespace verdalis::ui {

class BatchState {
public:
    // Marks a list run for as long as it lives: the list run, a command-line
    // calculation and the what-if runs start one; nothing else turns batch
    // mode on or off. Ending it puts back the mode it found.
    class ListRun {
    public:
        explicit ListRun(BatchState& batch, bool on = true);
        ~ListRun();
        ListRun(const ListRun&) = delete;
        ListRun& operator=(const ListRun&) = delete;

    private:
        BatchState& batch_;
        bool before_;
    };

    // The one question the rules that differ in batch mode ask.
    bool listRunning() const { return listRunning_; }

    // The last message collected; a later one replaces it.
    std::string BatchMessage;
    bool BatchMessagePending = false;
    // The first message collected since the last clear: the cause, where a
    // later one is often the account of what that cause stopped.
    std::string FirstMessage;
    // How many messages were collected in the run: a step that collected
    // one shows by a changed number.
    int CollectedMessages = 0;
    // The methods whose calculation collected a message, as the driver
    // names them ("Zorv", "Tamb"), joined by " and ".
    std::string FailedMethods;
    // Calculations add their working lines to the report while set.
    bool DetailedCalculations = false;

    // Reports a failure whose text uses "\n" for its line breaks. While a
    // batch runs, the text, with "\r\n" for each line break, becomes the
    // message and the message is pending, whatever showMessages says.
    // Otherwise it is shown in an error box when showMessages is set, and
    // dropped when it is not.
    void report(Dialogs& dialogs, std::string_view text, bool showMessages = true);
    // Reports a failure whose text keeps its line breaks as written: the
    // text becomes the message whether or not a batch runs; while one runs
    // the message is pending, otherwise the text is shown in an error box.
    void reportAsWritten(Dialogs& dialogs, std::string_view text);
    // Collects a message that only a batch run reports; outside one,
    // nothing happens.
    void collect(std::string_view text);
    // Notes a method whose calculation collected a message.
    void noteFailedMethod(std::string_view method);
    // The message of the record: the first one collected and, when another
    // came after it, the last one on the next line.
    std::string recordMessage() const;
    // Forgets the message after the run has dealt with it.
    void clearMessage();

private:
    void noteCollected();

    bool listRunning_ = false;
};

} // namespace verdalis::ui
