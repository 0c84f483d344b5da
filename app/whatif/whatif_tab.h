// The What-if tab beside the Main tab: a sweep of one input of the
// assessment on screen, charted (total N lost and its parts; the Total P
// Rating and its components over the rating's bands; the current value
// marked) and tabled value by value; and the practice advisor's best
// practices, one of which the user can apply to the inputs as if the BMPs
// had been entered by hand. Runs show their progress and let the window
// answer between calculations; they never change the user's inputs, table
// or files.
#pragma once

#include "whatif/input_sweep.h"
#include "whatif/practice_advisor.h"
#include "whatif/sweep_table.h"
#include "assessment/main_form.h"
#include "assessment/main_form_services.h"
#include "ui/line_chart.h"

#include <optional>
#include <vector>

namespace verdalis::reports {
class TPrintResultsDlg;
}

namespace verdalis::whatif {

class WhatIfTab {
public:
    // Nothing is owned. Fills the input choice, wires the buttons, and
    // offers the sweep's charts to the printed report.
    WhatIfTab(assessment::TForm1& form, const assessment::MainFormServices& services,
              phosphorus::BmpChoice& bmpChoice, reports::TPrintResultsDlg& printResults);

    void SweepBtnClick();
    void AdviseBtnClick();
    // Applies the practice chosen in the advisor's list.
    void ApplyBtnClick();
    // Another input chosen: its usual range.
    void InputCBChange();

    // The practices the advisor's list shows, in its order: those that cut
    // total N lost most, then those that cut the Total P Rating most.
    const std::vector<PracticeOutcome>& listedPractices() const { return listed_; }
    // The charts of the last sweep; empty before one.
    std::vector<ui::LineChartData> sweepCharts() const;

private:
    // False after the message when no calculation type is chosen.
    bool hasAssessment();
    // The number in the edit, or nothing after the message naming it.
    std::optional<double> numberIn(const ui::Edit& edit, std::string_view field);
    // The value the input has on screen, to mark on the charts.
    std::optional<double> currentValue(SweepInput input) const;
    std::vector<SweepPoint> sweepShowingProgress(SweepInput input, const std::vector<double>& values);
    void showSweep(SweepInput input, std::vector<SweepPoint> points);
    // The N rate at which the N applied meets the crop's need, from two
    // calculations; nothing when it cannot be found.
    std::optional<double> recommendedRate();
    void showProgress(const std::string& text);
    // A line of the advisor's list, a practice or (null) none.
    void addAdviceRow(const std::string& text, const PracticeOutcome* outcome);

    // While a run goes on, the user can look but not change the inputs.
    class RunGuard;

    assessment::TForm1& form_;
    ui::Dialogs& dialogs_;
    ui::Application& application_;
    ui::BatchState& batch_;
    PracticeAdvisor advisor_;
    SweepTable table_;
    std::vector<PracticeOutcome> listed_;
    // The index in listed_ of the practice on each line of the list.
    std::vector<std::optional<size_t>> practiceOfRow_;
    bool running_ = false;
};

} // namespace verdalis::whatif
