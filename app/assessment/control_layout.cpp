/*
 * Builds a window's controls at fixed positions. Every helper goes through the template place,
 * which adds one control of the asked kind to the parent under the given name and caption, sets
 * its geometry and answers the new control so the caller can go on setting it up. Edits, combo
 * boxes and radio buttons always take their height from the header's constants. Labels and buttons
 * take it from there only when the caller gives none.
 */
#include "assessment/control_layout.h"

namespace verdalis::assessment::layout {

namespace {

// Adds the control first and only then sets its geometry, so each helper below is one call with no
// setup left to the caller; the answered reference is the control the parent now holds.
template <class T>
T& place(ui::Control& parent, std::string name, std::string caption, ui::Geometry geometry)
{
    T& control = parent.add<T>(std::move(name), std::move(caption));
    control.setGeometry(geometry);
    return control;
}

} // namespace

ui::Label& label(ui::Control& parent, std::string name, std::string caption, int left, int top, int width,
                 int height)
{
    return place<ui::Label>(parent, std::move(name), std::move(caption), {left, top, width, height});
}

ui::Edit& edit(ui::Control& parent, std::string name, int left, int top, int width)
{
    return place<ui::Edit>(parent, std::move(name), {}, {left, top, width, boxHeight});
}

ui::ComboBox& comboBox(ui::Control& parent, std::string name, ui::ComboStyle style, int left, int top, int width)
{
    // Edits and combo boxes share boxHeight, so a box of either kind placed at the same top lines
    // up with the other.
    auto& box = place<ui::ComboBox>(parent, std::move(name), {}, {left, top, width, boxHeight});
    // The combo style is set after placing because place knows nothing of combo boxes; the other
    // helpers need no such step.
    box.setStyle(style);
    return box;
}

ui::Button& button(ui::Control& parent, std::string name, std::string caption, int left, int top, int width,
                   int height)
{
    return place<ui::Button>(parent, std::move(name), std::move(caption), {left, top, width, height});
}

ui::RadioButton& radioButton(ui::Control& parent, std::string name, std::string caption, int left, int top,
                             int width)
{
    return place<ui::RadioButton>(parent, std::move(name), std::move(caption), {left, top, width, choiceHeight});
}

ui::GroupBox& groupBox(ui::Control& parent, std::string name, std::string caption, ui::Geometry geometry)
{
    return place<ui::GroupBox>(parent, std::move(name), std::move(caption), geometry);
}

ui::Panel& panel(ui::Control& parent, std::string name, ui::Geometry geometry)
{
    return place<ui::Panel>(parent, std::move(name), {}, geometry);
}

// The hint shows only because showing is switched on here as well; setting the text alone would
// leave it unseen.
void giveHint(ui::Control& control, std::string hint)
{
    control.setHint(std::move(hint));
    control.setShowHint(true);
}

} // namespace verdalis::assessment::layout
