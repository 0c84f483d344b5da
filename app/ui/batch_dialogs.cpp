/*
 * Passes every dialog call to the program's dialogs, except messages and questions while a list
 * run is on.
 */
#include "ui/batch_dialogs.h"

namespace verdalis::ui {

Answer BatchDialogs::message(MessageKind kind, std::string_view text, MessageButtons buttons)
{
    if (!batch_.listRunning()) {
        return shown_.message(kind, text, buttons);
    }
    // A Yes/No question gets Yes and collects no message.
    if (buttons == MessageButtons::YesNo) {
        return Answer::Yes;
    }
    batch_.collect(text);
    return Answer::Ok;
}

void BatchDialogs::noteOutsideRun(MessageKind kind, std::string_view text)
{
    if (!batch_.listRunning()) {
        shown_.message(kind, text, MessageButtons::Ok);
    }
}

} // namespace verdalis::ui
