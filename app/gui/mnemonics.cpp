#include "gui/mnemonics.h"

#include "gui/qt_text.h"
#include "gui/reading_order.h"
#include "ui/pages.h"

#include <set>
#include <vector>

namespace verdalis::gui {

namespace {

// The button and every container above it are visible, on the page shown.
bool showsNow(const ui::Control& button)
{
    for (const ui::Control* control = &button; control != nullptr; control = control->parent()) {
        if (control->kind() == ui::ControlKind::Form) {
            return true;
        }
        if (!control->visible()) {
            return false;
        }
        if (control->kind() == ui::ControlKind::TabSheet && control->parent() != nullptr
            && static_cast<const ui::PageControl*>(control->parent())->activePage() != control) {
            return false;
        }
    }
    return true;
}

// The positions of the caption's letters and digits that could be its
// mnemonic, best first: the first letter of each word, then the others.
std::vector<qsizetype> candidatePositions(const QString& caption)
{
    std::vector<qsizetype> wordStarts;
    std::vector<qsizetype> others;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (!caption[at].isLetterOrNumber()) {
            continue;
        }
        const bool startsWord = at == 0 || !caption[at - 1].isLetterOrNumber();
        (startsWord ? wordStarts : others).push_back(at);
    }
    wordStarts.insert(wordStarts.end(), others.begin(), others.end());
    return wordStarts;
}

// The position of the first candidate the predicate accepts whose letter
// is not taken yet, or -1; its letter is taken.
template <class Accept>
qsizetype takeLetter(const QString& caption, std::set<QChar>& taken, Accept accept)
{
    for (const qsizetype at : candidatePositions(caption)) {
        const QChar letter = caption[at].toLower();
        if (accept(letter) && taken.insert(letter).second) {
            return at;
        }
    }
    return -1;
}

QString withMnemonicAt(const QString& caption, qsizetype position)
{
    QString shown;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (at == position) {
            shown += '&';
        }
        shown += caption[at];
        if (caption[at] == '&') {
            shown += '&';
        }
    }
    return shown;
}

} // namespace

QString withoutMnemonic(const std::string& caption)
{
    return toQt(caption).replace("&", "&&");
}

std::unordered_map<const ui::Button*, QString> mnemonicCaptions(ui::Form& form)
{
    std::vector<const ui::Button*> buttons;
    for (const ui::Control* control : readingOrder(form)) {
        if (control->kind() == ui::ControlKind::Button && showsNow(*control)) {
            buttons.push_back(static_cast<const ui::Button*>(control));
        }
    }
    std::set<QChar> taken;
    std::unordered_map<const ui::Button*, qsizetype> positions;
    // The letters asked for first, then the others in reading order.
    for (const ui::Button* button : buttons) {
        if (button->mnemonic() != 0) {
            const QChar wanted = QChar(button->mnemonic()).toLower();
            const qsizetype at =
                takeLetter(toQt(button->caption()), taken, [wanted](QChar letter) { return letter == wanted; });
            if (at >= 0) {
                positions[button] = at;
            }
        }
    }
    for (const ui::Button* button : buttons) {
        if (!positions.contains(button)) {
            positions[button] = takeLetter(toQt(button->caption()), taken, [](QChar) { return true; });
        }
    }
    std::unordered_map<const ui::Button*, QString> captions;
    for (const auto& [button, position] : positions) {
        captions[button] = withMnemonicAt(toQt(button->caption()), position);
    }
    return captions;
}

} // namespace verdalis::gui
