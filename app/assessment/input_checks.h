// The number inputs of the Main tab that CALCULATE refuses before a method
// runs: a text that is no number, and a value that no field can have (acres
// of 0 or less; a negative rate, yield, slope, soil loss or soil test).
// Empty boxes are left to the methods, which name what is missing.
#pragma once

#include "assessment/main_form_controls.h"

#include <optional>
#include <string>

namespace verdalis::assessment {

// The first refusal, a message naming the field ("Field Acres must be
// greater than 0.", "Field Acres: 'abc' is not a number."), or nothing when
// the inputs the chosen methods read can be calculated with.
std::optional<std::string> impossibleInput(const MainFormControls& form, bool zorv, bool tamb);

} // namespace verdalis::assessment
