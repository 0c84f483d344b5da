// The practice advisor: every combination of BMPs the BMP table offers, with
// widths and acres affected from small sets of typical values, applied to
// the loaded assessment as a saved record's BMPs are loaded (so the BMP
// dialog's rules hold) and calculated by both methods. The inputs, the
// record and the BMP selection are put back afterwards; nothing is saved.
#pragma once

#include "whatif/calculated_figures.h"
#include "assessment/main_form.h"
#include "ui/batch_state.h"

#include <functional>
#include <string>
#include <vector>

namespace verdalis::phosphorus {
class BmpChoice;
}

namespace verdalis::whatif {

struct AdvisorChoices {
    // The widths, in whole feet, tried for a BMP that needs one.
    std::vector<int> widths{20, 30, 50, 70, 100};
    // The shares of the field acres tried as the acres the BMPs affect,
    // where the nitrogen method asks for them.
    std::vector<double> acreShares{0.5, 1.0};
};

// A BMP selection as a saved record stores it.
struct Practice {
    std::string ids;    // "1,3"
    std::string widths; // "30,-1"
    std::string acres;  // "" when no BMP asks for them
    // The BMP names with their widths and acres, once applied.
    std::string label;
};

struct PracticeOutcome : CalculatedFigures {
    Practice practice;
};

struct Advice {
    // The assessment as entered, with the user's BMPs.
    PracticeOutcome current;
    // Every distinct practice, fewer BMPs first.
    std::vector<PracticeOutcome> outcomes;
};

class PracticeAdvisor {
public:
    // Nothing is owned.
    PracticeAdvisor(assessment::TForm1& form, ui::BatchState& batch, phosphorus::BmpChoice& bmpChoice);

    // Told before each practice is tried: how many were tried, of how many.
    using Progress = std::function<void(size_t tried, size_t total)>;

    // Raises std::runtime_error when the field acres, of which the acres
    // tried are shares, are not a number above 0.
    Advice advise(const AdvisorChoices& choices = {}, const Progress& progress = {});
    // Puts the practice in the inputs as a saved record's BMPs are loaded:
    // what a suggestion becomes when the user takes it.
    void apply(const Practice& practice);

private:
    std::vector<Practice> candidates(const AdvisorChoices& choices) const;
    std::string appliedLabel() const;
    // The user's BMPs back in the BMP dialog.
    void restoreSelection(const assessment::AssessmentRecord& user);

    assessment::TForm1& form_;
    ui::BatchState& batch_;
    phosphorus::BmpChoice& bmpChoice_;
};

} // namespace verdalis::whatif
