// The lines at the head of a printed or PDF results report: the program and
// its version with the date, and the field the report is about, so that a
// report handed to a farmer says whose field it describes.
#pragma once

#include "assessment/main_form.h"
#include "ui/clock.h"

#include <string>
#include <vector>

namespace verdalis::program {

std::vector<std::string> reportTitleBlock(assessment::TForm1& form, const ui::LocalDateTime& now);

} // namespace verdalis::program
