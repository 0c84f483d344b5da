/*
 * Drives the What-if tab: it reads the chosen input and range from the edits, runs one calculation
 * per value through runSweep on the form and batch state, and hands the points to the charts and
 * the SweepTable. The advisor path runs PracticeAdvisor and lists its best outcomes. Each run sits
 * inside a RunGuard, which sets running_, disables the rest of the form, and on destruction
 * restores both the controls and the results on screen. Because the window handles messages
 * between calculations, running_ makes the handlers and recommendedRate return at once during a
 * run. The advice list is kept in two parallel records: practiceOfRow_ maps each list line to an
 * index in listed_, or to nothing for the current assessment and the headings.
 */
#include "whatif/whatif_tab.h"

#include "whatif/advice_lists.h"
#include "whatif/saved_inputs.h"
#include "whatif/sweep_charts.h"
#include "reports/print_results_dlg.h"
#include "ui/application.h"
#include "util/number_format.h"
#include "util/number_text.h"
#include "util/text_trim.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace verdalis::whatif {

namespace {

inline constexpr std::string_view noAssessment =
    "What-if: there is no assessment on screen; choose a calculation and enter or get a record first.";
// The window answers the user after every point of a sweep, and after this
// many practices of the advisor (each is quicker than a point).
inline constexpr size_t practicesBetweenEvents = 20;

// A sweep's first and last value and the distance between values, as they go into the From, To and
// Step edits.
struct Range {
    double from, to, step;
};

// The usual range of each input; the N rate's runs to twice the crop's
// need when that is known.
Range usualRange(SweepInput input, std::optional<double> recommended, std::optional<double> bmpAcres)
{
    switch (input) {
    case SweepInput::NRate: {
        // Twice the need, rounded to tens, at least 10: a need of 137 gives round(27.4) * 10 =
        // 270, so the range is 0 to 270 by 10; an unknown need gives 0 to 300.
        const double to = recommended ? std::max(10.0, std::round(2 * *recommended / 10) * 10) : 300;
        return {0, to, 10};
    }
    case SweepInput::SoilTestP: return {0, 200, 10};
    case SweepInput::Slope: return {0, 20, 1};
    case SweepInput::BmpAcres: {
        // Ten steps over the field's acres: 45 acres gives 0 to 45 by 4.5; acres that are unknown,
        // zero or negative fall back to 100, by 10.
        const double acres = bmpAcres && *bmpAcres > 0 ? *bmpAcres : 100;
        return {0, acres, acres / 10};
    }
    case SweepInput::SoilLoss: return {0, 12, 1};
    }
    // Reached only for a value outside the enumerators handled above.
    return {0, 10, 1};
}

// The practice's figures, and with a current assessment to compare with,
// how far each is below it.
std::string adviceLine(const PracticeOutcome& outcome, const PracticeOutcome* current)
{
    std::string line = outcome.practice.label + ":";
    if (outcome.nitrogen) {
        line += "  Total N lost " + shortestSingleDecimal(outcome.nitrogen->Total_N_Lost) + " lbs";
        if (current != nullptr && current->nitrogen) {
            // The saving is the current figure minus this practice's, written after a minus sign:
            // 42.5 now and 40 here gives (-2.5).
            line += " (-" + shortestSingleDecimal(current->nitrogen->Total_N_Lost - outcome.nitrogen->Total_N_Lost) + ")";
        }
    }
    if (outcome.phosphorus.TotalPRating) {
        line += "  Total P Rating " + shortestSingleDecimal(*outcome.phosphorus.TotalPRating) + " "
                + outcome.phosphorus.RatingWord;
        if (current != nullptr && current->phosphorus.TotalPRating) {
            line += " (-" + shortestSingleDecimal(*current->phosphorus.TotalPRating - *outcome.phosphorus.TotalPRating)
                    + ")";
        }
    }
    return line;
}

} // namespace

// Disables what would change the inputs while the window answers between
// calculations, and puts the results on screen back afterwards: a run
// leaves the figures of its last calculation behind.
class WhatIfTab::RunGuard {
public:
    // busy_ shows the hourglass for the guard's lifetime; calculatedBefore_ records whether the
    // results view was showing, which decides in putBackResults whether to recalculate or to
    // clear.
    explicit RunGuard(WhatIfTab& tab)
        : tab_(tab), busy_(tab.application_), calculatedBefore_(tab.form_.CalcRichEdit.visible())
    {
        // Set first, so that clicks handled while messages are processed find a run going on and
        // return.
        tab_.running_ = true;
        assessment::TForm1& form = tab_.form_;
        // The page control itself stays enabled, and of its pages only the What-if page does; that
        // page's own run and input controls are disabled next.
        for (const auto& child : form.children()) {
            if (child.get() != &form.PageControl1) {
                disable(*child);
            }
        }
        for (ui::TabSheet* page : form.PageControl1.pages()) {
            if (page != &form.TS_WhatIf) {
                disable(*page);
            }
        }
        for (ui::Control* control : std::initializer_list<ui::Control*>{&form.WhatIfSweepBtn, &form.WhatIfAdviseBtn,
                                                                         &form.WhatIfApplyBtn, &form.WhatIfInputCB}) {
            disable(*control);
        }
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    ~RunGuard()
    {
        putBackResults();
        // Each control gets back the state it had when disabled, so one that was already disabled
        // stays so; the results are put back before any control is enabled again.
        for (auto& [control, enabled] : disabled_) {
            control->setEnabled(enabled);
        }
        tab_.running_ = false;
    }

private:
    void disable(ui::Control& control)
    {
        if (control.kind() == ui::ControlKind::Timer || control.kind() == ui::ControlKind::PopupMenu) {
            return; // a disabled timer stops
        }
        // The earlier state is kept before disabling, for the destructor to restore.
        disabled_.emplace_back(&control, control.enabled());
        control.setEnabled(false);
    }

    void putBackResults()
    {
        assessment::TForm1& form = tab_.form_;
        // With results on screen before the run, they are calculated again from the form's inputs
        // through calculateCollecting; otherwise the outputs are cleared.
        if (calculatedBefore_) {
            // The user's own calculation again, silently, so that the Main
            // tab and the report show it.
            SavedInputs saved(form, tab_.batch_);
            const ui::BatchState::ListRun listRun(tab_.batch_);
            calculateCollecting(form, tab_.batch_);
            return;
        }
        // The record is copied before the two resets and written back after them, so the form ends
        // with the record it had before the clearing, and the results view is hidden as it was.
        const assessment::AssessmentRecord user = form.record;
        form.ResetZorvCalculationOutputs();
        form.ResetTambCalculationOutputs();
        form.CalcRichEdit.hide();
        form.record = user;
    }

    WhatIfTab& tab_;
    const ui::HourglassCursor busy_;
    const bool calculatedBefore_;
    std::vector<std::pair<ui::Control*, bool>> disabled_;
};

WhatIfTab::WhatIfTab(assessment::TForm1& form, const assessment::MainFormServices& services,
                     phosphorus::BmpChoice& bmpChoice, reports::TPrintResultsDlg& printResults)
    : form_(form), dialogs_(services.dialogs), application_(services.application), batch_(services.batch),
      advisor_(form, services.batch, bmpChoice)
{
    // The first input starts with the range 0 to 300 by 10, the same as usualRange gives for the N
    // rate when no need is known.
    form_.WhatIfInputCB.clearItems();
    form_.WhatIfInputCB.addItems(inputNames());
    form_.WhatIfInputCB.setItemIndex(0);
    form_.WhatIfFromED.setText("0");
    form_.WhatIfToED.setText("300");
    form_.WhatIfStepED.setText("10");
    form_.WhatIfPointsGrid.setSource(&table_);
    // The handlers capture this, so the tab has to outlive the form's controls that call them.
    form_.WhatIfInputCB.onChange = [this] { InputCBChange(); };
    form_.WhatIfSweepBtn.onClick = [this] { SweepBtnClick(); };
    form_.WhatIfAdviseBtn.onClick = [this] { AdviseBtnClick(); };
    form_.WhatIfApplyBtn.onClick = [this] { ApplyBtnClick(); };
    // The report asks through this callback each time it prints, so it gets the charts of the last
    // sweep, or none before one.
    printResults.whatIfCharts = [this] { return sweepCharts(); };
}

std::optional<double> WhatIfTab::numberIn(const ui::Edit& edit, std::string_view field)
{
    const std::string text(trimText(edit.text()));
    double value = 0;
    // Text that does not parse is reported with the field's name and the trimmed text, and nothing
    // is returned so the caller stops.
    if (!tryTextToNumber(text, value)) {
        dialogs_.error(std::string(field) + ": '" + text + "' is not a number.");
        return std::nullopt;
    }
    return value;
}

std::optional<double> WhatIfTab::currentValue(SweepInput input) const
{
    const ui::Edit* edit = nullptr;
    switch (input) {
    case SweepInput::NRate: edit = &form_.NAppRateBox; break;
    case SweepInput::SoilTestP: edit = &form_.SoilTestP1ED; break;
    case SweepInput::Slope: edit = &form_.SlopeED; break;
    case SweepInput::SoilLoss: edit = &form_.SoilLossED; break;
    // BMP acres are read from the record rather than from an edit.
    case SweepInput::BmpAcres: return form_.record.bmp.BMPAcres;
    }
    double value = 0;
    // An edit that does not parse marks no current value, without a message.
    return tryTextToNumber(trimText(edit->text()), value) ? std::optional<double>(value) : std::nullopt;
}

bool WhatIfTab::hasAssessment()
{
    if (form_.record.calculationType == assessment::CalculationType::None) {
        dialogs_.error(noAssessment);
        return false;
    }
    return true;
}

void WhatIfTab::showProgress(const std::string& text)
{
    form_.WhatIfProgressLBL.setCaption(text);
    application_.processMessages();
}

std::optional<double> WhatIfTab::recommendedRate()
{
    // No assessment means no rate; inside a run, a second RunGuard would clear running_ when it
    // ended, so none is made.
    if (form_.record.calculationType == assessment::CalculationType::None || running_) {
        return std::nullopt;
    }
    // A rate far above any crop's need, and none.
    const RunGuard run(*this);
    // The guard also puts the user's results back after these two calculations, at 0 and 500.
    return rateMeetingNeed(runSweep(form_, batch_, SweepInput::NRate, {0, 500}));
}

void WhatIfTab::InputCBChange()
{
    const std::optional<SweepInput> input = inputNamed(form_.WhatIfInputCB.text());
    if (!input) {
        return;
    }
    double acres = 0;
    // The Acres edit, when it parses, sets the BMP acres range; otherwise usualRange uses 100.
    const bool acresKnown = tryTextToNumber(trimText(form_.AcresBox.text()), acres);
    // recommendedRate costs two calculations, so only the N rate asks for it.
    const Range range = usualRange(*input, *input == SweepInput::NRate ? recommendedRate() : std::nullopt,
                                   acresKnown ? std::optional<double>(acres) : std::nullopt);
    form_.WhatIfFromED.setText(shortestDecimal(range.from));
    form_.WhatIfToED.setText(shortestDecimal(range.to));
    form_.WhatIfStepED.setText(shortestDecimal(range.step));
}

std::vector<SweepPoint> WhatIfTab::sweepShowingProgress(SweepInput input, const std::vector<double>& values)
{
    std::vector<SweepPoint> points;
    points.reserve(values.size());
    for (size_t index = 0; index < values.size(); ++index) {
        showProgress("Calculating " + std::to_string(index + 1) + " of " + std::to_string(values.size()) + ": "
                     + std::string(inputName(input)) + " " + shortestDecimal(values[index]));
        // Each value is its own runSweep call, so the progress label updates and the window
        // answers between points; front() is the single point of a one-value sweep.
        points.push_back(std::move(runSweep(form_, batch_, input, {values[index]}).front()));
    }
    return points;
}

void WhatIfTab::SweepBtnClick()
{
    if (running_ || !hasAssessment()) {
        return;
    }
    const std::optional<SweepInput> input = inputNamed(form_.WhatIfInputCB.text());
    const std::optional<double> from = numberIn(form_.WhatIfFromED, "What-if From");
    // Each edit is read only if the one before it parsed, so at most one error appears, and a step
    // implies that from and to are set as well.
    const std::optional<double> to = from ? numberIn(form_.WhatIfToED, "What-if To") : std::nullopt;
    const std::optional<double> step = to ? numberIn(form_.WhatIfStepED, "What-if Step") : std::nullopt;
    if (!input || !step) {
        return;
    }
    std::string problem;
    // An empty list means the range was refused, and problem holds the reason shown.
    const std::vector<double> values = sweepValues({.from = *from, .to = *to, .step = *step}, problem);
    if (values.empty()) {
        dialogs_.error("What-if: " + problem);
        return;
    }
    std::vector<SweepPoint> points;
    {
        const RunGuard run(*this);
        points = sweepShowingProgress(*input, values);
    }
    showSweep(*input, std::move(points));
}

void WhatIfTab::showSweep(SweepInput input, std::vector<SweepPoint> points)
{
    const std::optional<double> current = currentValue(input);
    form_.WhatIfNitrogenChart.setData(nitrogenSweepChart(input, points, current));
    form_.WhatIfPhosphorusChart.setData(phosphorusSweepChart(input, points, current));
    // Failures are counted before the points are moved into the table.
    size_t failed = 0;
    for (const SweepPoint& point : points) {
        failed += point.failure.empty() ? 0 : 1;
    }
    // The count is taken here because points is moved from on the next line.
    const size_t count = points.size();
    table_.show(input, std::move(points), current);
    form_.WhatIfPointsGrid.refresh();
    form_.WhatIfProgressLBL.setCaption(std::to_string(count) + " points calculated"
                                       + (failed > 0 ? ", " + std::to_string(failed) + " of them not to the end" : ""));
}

std::vector<ui::LineChartData> WhatIfTab::sweepCharts() const
{
    if (table_.points().empty()) {
        return {};
    }
    // The nitrogen chart first, then the phosphorus chart, and only once a sweep has filled the
    // table.
    return {form_.WhatIfNitrogenChart.data(), form_.WhatIfPhosphorusChart.data()};
}

void WhatIfTab::AdviseBtnClick()
{
    if (running_ || !hasAssessment()) {
        return;
    }
    Advice advice;
    try {
        const RunGuard run(*this);
        advice = advisor_.advise({}, [this](size_t done, size_t total) {
            // With 20 between events, progress shows at done = 0, 20, 40, ... as "Trying practice
            // 1 of N", "21 of N", and so on.
            if (done % practicesBetweenEvents == 0) {
                showProgress("Trying practice " + std::to_string(done + 1) + " of " + std::to_string(total));
            }
        });
    } catch (const std::runtime_error& error) {
        form_.WhatIfProgressLBL.setCaption({});
        dialogs_.error(error.what());
        return;
    }
    // listed_, practiceOfRow_ and the list box are rebuilt together, so line i of the list and
    // practiceOfRow_[i] always match.
    listed_.clear();
    practiceOfRow_.clear();
    form_.WhatIfAdviceLB.clearItems();
    // The current assessment and the headings are added with null, so they map to no practice;
    // each practice line is compared with advice.current.
    addAdviceRow("Now: " + adviceLine(advice.current, nullptr), nullptr);
    addAdviceRow("Cut total N lost most:", nullptr);
    for (const PracticeOutcome* outcome : bestByNitrogen(advice)) {
        addAdviceRow("    " + adviceLine(*outcome, &advice.current), outcome);
    }
    addAdviceRow("Cut the Total P Rating most:", nullptr);
    for (const PracticeOutcome* outcome : bestByPhosphorus(advice)) {
        addAdviceRow("    " + adviceLine(*outcome, &advice.current), outcome);
    }
    form_.WhatIfProgressLBL.setCaption(std::to_string(advice.outcomes.size()) + " practices tried");
}

void WhatIfTab::addAdviceRow(const std::string& text, const PracticeOutcome* outcome)
{
    form_.WhatIfAdviceLB.addItem(text);
    // A practice line gets the index it is about to have in listed_: after the "Now" line and one
    // heading, the first practice is on row 2 and gets index 0.
    practiceOfRow_.push_back(outcome != nullptr ? std::optional<size_t>(listed_.size()) : std::nullopt);
    if (outcome != nullptr) {
        listed_.push_back(*outcome);
    }
}

void WhatIfTab::ApplyBtnClick()
{
    // The assessment as it is and the headings are no practices.
    const int row = form_.WhatIfAdviceLB.itemIndex();
    // No selection (-1), a row past the list, or the current-assessment or heading line.
    if (row < 0 || static_cast<size_t>(row) >= practiceOfRow_.size() || !practiceOfRow_[static_cast<size_t>(row)]) {
        dialogs_.error("What-if: choose a practice of the list first.");
        return;
    }
    // listed_ holds copies of the outcomes, so the practice stays valid for as long as the list
    // shows it.
    const Practice& practice = listed_[*practiceOfRow_[static_cast<size_t>(row)]].practice;
    advisor_.apply(practice);
    form_.WhatIfProgressLBL.setCaption("Applied: " + practice.label + "; CALCULATE on the Main tab shows its figures.");
}

} // namespace verdalis::whatif
