// Exit angles of lines at a knot: atan2 rounded to float, bit for bit as the C
// library's double atan2 rounded to float, at a fraction of the library's cost.
#pragma once

namespace strandel {

// static_cast<float>(std::atan2(dy, dx)) for any dy and dx, signed zeros, infinities
// and NaN included.
float atan2AsFloat(double dy, double dx);

} // namespace strandel
