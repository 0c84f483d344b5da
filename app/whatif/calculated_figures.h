// One calculation of the loaded assessment as CALCULATE makes it, with every
// problem collected as its message instead of being shown, and the figures
// it reached.
#pragma once

#include "assessment/assessment_record.h"
#include "assessment/main_form.h"
#include "ui/batch_state.h"

#include <optional>
#include <string>

namespace verdalis::whatif {

struct CalculatedFigures {
    // Empty when both methods ran to their end; else why not.
    std::string failure;
    // When the assessment's type includes the nitrogen method and it ran
    // to its end.
    std::optional<assessment::NitrogenResults> nitrogen;
    // As far as the phosphorus rating got; empty without that method.
    assessment::PhosphorusResults phosphorus;
};

// Runs while the batch state says a batch is running, so nobody is asked.
CalculatedFigures calculateCollecting(assessment::TForm1& form, ui::BatchState& batch);

} // namespace verdalis::whatif
