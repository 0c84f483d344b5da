// The text of a number as tables show it: positional decimal notation with
// the fewest digits that read back as exactly the same double, never an
// exponent ("100000", "0.0001", "-2.5").
#pragma once

#include <string>

namespace verdalis {

// Non-finite values read "inf", "-inf" and "nan".
std::string decimalText(double value);

} // namespace verdalis
