#include "gui/reading_order.h"

#include <algorithm>
#include <functional>

namespace verdalis::gui {

namespace {

using ui::ControlKind;

bool takesFocus(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::RichText:
    case ControlKind::Grid:
    case ControlKind::PageControl: return true;
    default: return false;
    }
}

bool holdsControls(ControlKind kind)
{
    return kind == ControlKind::Panel || kind == ControlKind::GroupBox || kind == ControlKind::TabSheet;
}

bool reachedByKeyboard(const ui::Control& control)
{
    if (takesFocus(control.kind())) {
        return true;
    }
    return holdsControls(control.kind())
           && std::ranges::any_of(control.children(), [](const auto& child) { return reachedByKeyboard(*child); });
}

// The extent of a control along one axis.
struct Span {
    int begin;
    int end;
};
using SpanOf = std::function<Span(const ui::Control&)>;

Span vertical(const ui::Control& control)
{
    return {control.top(), control.top() + control.height()};
}

Span horizontal(const ui::Control& control)
{
    return {control.left(), control.left() + control.width()};
}

// The controls cut into bands along one axis wherever a gap crosses the
// whole set, in band order; a single band when no gap does.
std::vector<std::vector<ui::Control*>> bands(std::vector<ui::Control*> controls, const SpanOf& spanOf)
{
    std::ranges::stable_sort(controls, {}, [&](const ui::Control* control) { return spanOf(*control).begin; });
    std::vector<std::vector<ui::Control*>> result;
    int bandEnd = 0;
    for (ui::Control* control : controls) {
        const Span span = spanOf(*control);
        if (result.empty() || span.begin >= bandEnd) {
            result.emplace_back();
            bandEnd = span.end;
        }
        result.back().push_back(control);
        bandEnd = std::max(bandEnd, span.end);
    }
    return result;
}

// Rows first, then the columns of each row, then the rows of each column,
// as long as a gap cuts the set; what no gap cuts is read by top, then left.
void appendInReadingOrder(std::vector<ui::Control*> controls, std::vector<ui::Control*>& ordered)
{
    for (const SpanOf& spanOf : {SpanOf(vertical), SpanOf(horizontal)}) {
        auto cut = bands(controls, spanOf);
        if (cut.size() > 1) {
            for (auto& band : cut) {
                appendInReadingOrder(std::move(band), ordered);
            }
            return;
        }
    }
    std::ranges::stable_sort(controls, {}, [](const ui::Control* control) {
        return std::pair(control->top(), control->left());
    });
    ordered.insert(ordered.end(), controls.begin(), controls.end());
}

void appendFocusable(ui::Control& container, std::vector<ui::Control*>& result)
{
    std::vector<ui::Control*> children;
    for (const auto& child : container.children()) {
        if (reachedByKeyboard(*child)) {
            children.push_back(child.get());
        }
    }
    if (container.kind() != ControlKind::PageControl) {
        std::vector<ui::Control*> ordered;
        appendInReadingOrder(std::move(children), ordered);
        children = std::move(ordered);
    }
    for (ui::Control* child : children) {
        if (takesFocus(child->kind())) {
            result.push_back(child);
        }
        appendFocusable(*child, result);
    }
}

} // namespace

std::vector<ui::Control*> readingOrder(ui::Control& root)
{
    std::vector<ui::Control*> result;
    appendFocusable(root, result);
    return result;
}

} // namespace verdalis::gui
