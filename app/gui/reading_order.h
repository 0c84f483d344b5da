// The order in which the keyboard focus moves through a window's controls:
// the way a person reads the window. A group's controls are read together;
// controls side by side in a row are read left to right and rows top to
// bottom, and where the window is laid out in columns, each column is read
// to its end before the next one.
#pragma once

#include "ui/control.h"

#include <vector>

namespace verdalis::gui {

// The controls below root that take the keyboard focus, in reading order.
// Containers are not listed; a page control is listed before the contents
// of its pages.
std::vector<ui::Control*> readingOrder(ui::Control& root);

} // namespace verdalis::gui
