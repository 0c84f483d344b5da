// A sweep's points as CSV (a header line, one line per point) or as a JSON
// array of objects with the same names.
#pragma once

#include "whatif/input_sweep.h"

#include <ostream>

namespace verdalis::whatif {

// The first column is named after the varied input; a figure a point did
// not reach is empty (CSV) or null (JSON), and "error" says why.
void writeSweepCsv(SweepInput input, const std::vector<SweepPoint>& points, std::ostream& out);
void writeSweepJson(SweepInput input, const std::vector<SweepPoint>& points, std::ostream& out);

} // namespace verdalis::whatif
