// A sweep: the assessment in the main window's inputs calculated as
// CALCULATE does, once for each value of one input over a range. The
// inputs, the record and the batch state are put back afterwards, so the
// user's assessment is as it was; nothing is saved.
#pragma once

#include "whatif/calculated_figures.h"
#include "whatif/sweep_input.h"
#include "assessment/main_form.h"
#include "ui/batch_state.h"

#include <string>
#include <vector>

namespace verdalis::whatif {

struct SweepRange {
    double from = 0;
    double to = 0;
    double step = 1;
};

// The values from `from` to `to` (included when a step lands on it), or
// nothing after `problem` says which of the three is wrong.
std::vector<double> sweepValues(const SweepRange& range, std::string& problem);

struct SweepPoint : CalculatedFigures {
    double value = 0;
};

// Calculates the loaded assessment at each value. A point that cannot be
// calculated keeps its reason and the sweep goes on.
std::vector<SweepPoint> runSweep(assessment::TForm1& form, ui::BatchState& batch, SweepInput input,
                                 const std::vector<double>& values);

} // namespace verdalis::whatif
