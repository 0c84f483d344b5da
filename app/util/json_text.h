// A text as a JSON string literal: quoted, with quotes, backslashes and
// control characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace verdalis {

std::string jsonString(std::string_view text);

} // namespace verdalis
