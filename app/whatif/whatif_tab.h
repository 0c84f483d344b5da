// The What-if tab beside the Main tab: a sweep of one input of the
// assessment on screen, charted (total N lost and the Total P Rating over
// its bands, the current value marked) and listed value by value; and the
// practice advisor's best practices, one of which the user can apply to the
// inputs as if the BMPs had been entered by hand.
#pragma once

#include "whatif/input_sweep.h"
#include "whatif/practice_advisor.h"
#include "assessment/main_form.h"
#include "assessment/main_form_services.h"

#include <optional>
#include <vector>

namespace verdalis::whatif {

class WhatIfTab {
public:
    // Nothing is owned. Fills the input choice and wires the buttons.
    WhatIfTab(assessment::TForm1& form, const assessment::MainFormServices& services,
              phosphorus::BmpChoice& bmpChoice);

    void SweepBtnClick();
    void AdviseBtnClick();
    // Applies the practice chosen in the advisor's list.
    void ApplyBtnClick();

    // The practices the advisor's list shows, in its order.
    const std::vector<PracticeOutcome>& listedPractices() const { return listed_; }

private:
    // False after the message when no calculation type is chosen.
    bool hasAssessment();
    // The number in the edit, or nothing after the message naming it.
    std::optional<double> numberIn(const ui::Edit& edit, std::string_view field);
    // The value the input has on screen, to mark on the charts.
    std::optional<double> currentValue(SweepInput input) const;
    void showSweep(SweepInput input, const std::vector<SweepPoint>& points);

    assessment::TForm1& form_;
    ui::Dialogs& dialogs_;
    ui::Application& application_;
    ui::BatchState& batch_;
    PracticeAdvisor advisor_;
    std::vector<PracticeOutcome> listed_;
};

} // namespace verdalis::whatif
