/*
 * Holds the batch-mode flag and the messages collected during a run. ListRun sets the flag for its
 * lifetime and puts back the value it found, so runs can nest or suspend batch mode. Collecting
 * stores the latest message, keeps the first since the last clear, marks it pending and counts it.
 * recordMessage joins the first and the last, and clearMessage resets everything except the count.
 */
#include "ui/batch_state.h"

namespace verdalis::ui {

namespace {

// Every line feed not already preceded by a carriage return gets one.
std::string withCrLf(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\nb" becomes "a\r\nb"; "a\r\nb" stays as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            result += '\r';
        }
        result += text[i];
    }
    return result;
}

} // namespace

BatchState::ListRun::ListRun(BatchState& batch, bool on) : batch_(batch), before_(batch.listRunning_)
{
    // ListRun(batch, false) inside a run switches batch mode off until it ends.
    batch_.listRunning_ = on;
}

BatchState::ListRun::~ListRun()
{
    batch_.listRunning_ = before_;
}

void BatchState::report(Dialogs& dialogs, std::string_view text, bool showMessages)
{
    if (listRunning_) {
        collect(text);
    } else if (showMessages) {
        dialogs.error(text);
    }
}

void BatchState::reportAsWritten(Dialogs& dialogs, std::string_view text)
{
    // The message is stored even outside a run, but it is marked pending only inside one.
    BatchMessage = text;
    if (listRunning_) {
        noteCollected();
    } else {
        dialogs.error(text);
    }
}

void BatchState::collect(std::string_view text)
{
    if (listRunning_) {
        BatchMessage = withCrLf(text);
        noteCollected();
    }
}

void BatchState::noteCollected()
{
    // The first message stays until clearMessage, however many follow.
    if (FirstMessage.empty()) {
        FirstMessage = BatchMessage;
    }
    BatchMessagePending = true;
    // clearMessage leaves this count alone, so it keeps growing across the records of a run.
    ++CollectedMessages;
}

void BatchState::noteFailedMethod(std::string_view method)
{
    if (!FailedMethods.empty()) {
        FailedMethods += " and ";
    }
    FailedMethods += method;
}

std::string BatchState::recordMessage() const
{
    // First "A" then last "B" gives "A\r\nB"; one message alone, or the same one twice, gives just
    // that text.
    if (FirstMessage.empty() || FirstMessage == BatchMessage) {
        return BatchMessage;
    }
    return FirstMessage + "\r\n" + BatchMessage;
}

void BatchState::clearMessage()
{
    BatchMessage.clear();
    BatchMessagePending = false;
    FirstMessage.clear();
    FailedMethods.clear();
}

} // namespace verdalis::ui
