/*
 * Implements the dialogs and the application without a display. Each message is first looked up
 * among the silent answers; otherwise it is written to the message stream with its kind, and the
 * default answer is returned. Input, open-file and modal requests each take the front of their own
 * queue, one entry per call, and fall back to the offered text, no path, or Cancel when that queue
 * is empty. Work queued to run when idle waits until idle() is called.
 */
#include "cli/headless_services.h"

#include "ui/form.h"

#include <utility>

namespace verdalis::cli {

namespace {

// Gives the word written before a message's text; any kind other than the four named ones is
// printed as "message".
std::string_view kindName(ui::MessageKind kind)
{
    switch (kind) {
    case ui::MessageKind::Error: return "error";
    case ui::MessageKind::Warning: return "warning";
    case ui::MessageKind::Information: return "information";
    case ui::MessageKind::Confirmation: return "question";
    default: return "message";
    }
}

} // namespace

ui::Answer HeadlessDialogs::message(ui::MessageKind kind, std::string_view text, ui::MessageButtons buttons)
{
    // A silent answer is neither printed nor used up, so the same text gets the same answer every
    // time it is asked; the std::less<> map lets the string_view be looked up without building a
    // string.
    if (const auto answered = silentAnswers_.find(text); answered != silentAnswers_.end()) {
        return answered->second;
    }
    // A Yes/No question takes Yes and every other button set takes OK; the " [Yes]" mark below
    // shows in the log which answer was taken.
    const ui::Answer answer = buttons == ui::MessageButtons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    messages_ << kindName(kind) << ": " << text;
    if (buttons == ui::MessageButtons::YesNo) {
        messages_ << " [Yes]";
    }
    messages_ << '\n';
    return answer;
}

std::optional<std::string> HeadlessDialogs::inputQuery(std::string_view, std::string_view prompt,
                                                       std::string_view defaultValue)
{
    std::string answer(defaultValue);
    if (!inputAnswers_.empty()) {
        answer = std::move(inputAnswers_.front());
        inputAnswers_.pop_front();
    }
    messages_ << "prompt: " << prompt << " [" << answer << "]\n";
    return answer;
}

std::optional<std::string> HeadlessDialogs::passwordQuery(std::string_view, std::string_view prompt)
{
    messages_ << "password: " << prompt << " [Cancel]\n";
    return std::nullopt;
}

std::optional<std::string> HeadlessDialogs::openFile(const ui::FileDialogRequest&)
{
    if (openAnswers_.empty()) {
        return std::nullopt;
    }
    std::string path = std::move(openAnswers_.front());
    openAnswers_.pop_front();
    return path;
}

std::optional<std::string> HeadlessDialogs::saveFile(const ui::FileDialogRequest&)
{
    return std::nullopt;
}

void HeadlessDialogs::print(const ui::Printout&, std::string_view jobName)
{
    messages_ << "not printed without a display: " << jobName << '\n';
}

void HeadlessApplication::idle()
{
    // The queue is swapped out before it runs, so work that an item queues again waits for the
    // next idle() call instead of growing the vector this loop walks.
    const auto work = std::exchange(idleWork_, {});
    for (const auto& item : work) {
        item();
    }
}

ui::ModalResult HeadlessApplication::runModal(ui::Form& form)
{
    // Queued answers are used in the order they were queued, one per modal form.
    if (modalAnswers_.empty()) {
        return ui::ModalResult::Cancel;
    }
    const ModalAnswer answer = std::move(modalAnswers_.front());
    modalAnswers_.pop_front();
    return answer(form);
}

} // namespace verdalis::cli
