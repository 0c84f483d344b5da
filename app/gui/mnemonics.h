// Alt-key mnemonics of a window's push buttons. A letter presses one
// button only: no two buttons showing at the same time share it (buttons on
// pages not shown, or hidden, have none until they show). A letter the
// window asks for is kept; the others are picked in reading order from the
// first letters of the caption's words, then from its other letters.
#pragma once

#include "ui/buttons.h"

#include <QString>

#include <unordered_map>

namespace verdalis::gui {

// The caption each showing button of the window shows in Qt: an '&' before
// its mnemonic letter, and a literal '&' doubled. A button left without a
// free letter shows its caption without a mnemonic.
std::unordered_map<const ui::Button*, QString> mnemonicCaptions(ui::Form& form);

// The caption as Qt shows it without a mnemonic: a literal '&' doubled.
QString withoutMnemonic(const std::string& caption);

} // namespace verdalis::gui
