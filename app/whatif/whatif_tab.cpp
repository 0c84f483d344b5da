#include "whatif/whatif_tab.h"

#include "whatif/advice_lists.h"
#include "phosphorus/phosphorus_rating_chart.h"
#include "ui/application.h"
#include "util/number_format.h"
#include "util/number_text.h"
#include "util/text_trim.h"

#include <cmath>

namespace verdalis::whatif {

namespace {

inline constexpr Color lostColor{200, 90, 40};
inline constexpr Color ratingColor{70, 110, 170};
inline constexpr std::string_view noAssessment =
    "What-if: there is no assessment on screen; choose a calculation and enter or get a record first.";
// The bar of the value the input has on screen.
inline constexpr Color currentColor{170, 30, 30};

std::string pointLine(SweepInput input, const SweepPoint& point)
{
    std::string line = std::string(inputName(input)) + " " + shortestDecimal(point.value) + ":";
    if (point.nitrogen) {
        line += "  Total N lost " + shortestSingleDecimal(point.nitrogen->Total_N_Lost) + " lbs";
    }
    if (point.phosphorus.TotalPRating) {
        line += "  Total P Rating " + shortestSingleDecimal(*point.phosphorus.TotalPRating) + " ("
                + point.phosphorus.RatingWord + ")";
    }
    if (!point.failure.empty()) {
        line += "  not calculated: " + point.failure;
    }
    return line;
}

std::string adviceLine(const PracticeOutcome& outcome, const PracticeOutcome& current)
{
    std::string line = outcome.practice.label + ":";
    if (outcome.nitrogen && current.nitrogen) {
        line += "  Total N lost " + shortestSingleDecimal(outcome.nitrogen->Total_N_Lost) + " lbs (-"
                + shortestSingleDecimal(current.nitrogen->Total_N_Lost - outcome.nitrogen->Total_N_Lost) + ")";
    }
    if (outcome.phosphorus.TotalPRating && current.phosphorus.TotalPRating) {
        line += "  Total P Rating " + shortestSingleDecimal(*outcome.phosphorus.TotalPRating) + " "
                + outcome.phosphorus.RatingWord + " (-"
                + shortestSingleDecimal(*current.phosphorus.TotalPRating - *outcome.phosphorus.TotalPRating) + ")";
    }
    return line;
}

} // namespace

WhatIfTab::WhatIfTab(assessment::TForm1& form, const assessment::MainFormServices& services,
                     phosphorus::BmpChoice& bmpChoice)
    : form_(form), dialogs_(services.dialogs), application_(services.application), batch_(services.batch),
      advisor_(form, services.batch, bmpChoice)
{
    form_.WhatIfInputCB.clearItems();
    form_.WhatIfInputCB.addItems(inputNames());
    form_.WhatIfInputCB.setItemIndex(0);
    form_.WhatIfFromED.setText("0");
    form_.WhatIfToED.setText("300");
    form_.WhatIfStepED.setText("10");
    form_.WhatIfSweepBtn.onClick = [this] { SweepBtnClick(); };
    form_.WhatIfAdviseBtn.onClick = [this] { AdviseBtnClick(); };
    form_.WhatIfApplyBtn.onClick = [this] { ApplyBtnClick(); };
}

std::optional<double> WhatIfTab::numberIn(const ui::Edit& edit, std::string_view field)
{
    const std::string text(trimText(edit.text()));
    double value = 0;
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
    case SweepInput::BmpAcres: return form_.record.bmp.BMPAcres;
    }
    double value = 0;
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

void WhatIfTab::SweepBtnClick()
{
    if (!hasAssessment()) {
        return;
    }
    const std::optional<SweepInput> input = inputNamed(form_.WhatIfInputCB.text());
    const std::optional<double> from = numberIn(form_.WhatIfFromED, "What-if From");
    const std::optional<double> to = from ? numberIn(form_.WhatIfToED, "What-if To") : std::nullopt;
    const std::optional<double> step = to ? numberIn(form_.WhatIfStepED, "What-if Step") : std::nullopt;
    if (!input || !step) {
        return;
    }
    std::string problem;
    const std::vector<double> values = sweepValues({.from = *from, .to = *to, .step = *step}, problem);
    if (values.empty()) {
        dialogs_.error("What-if: " + problem);
        return;
    }
    const ui::HourglassCursor busy(application_);
    showSweep(*input, runSweep(form_, batch_, *input, values));
}

void WhatIfTab::showSweep(SweepInput input, const std::vector<SweepPoint>& points)
{
    const std::optional<double> current = currentValue(input);
    ui::BarChartData nitrogen{.title = "Total N lost against " + std::string(inputName(input)),
                              .unit = "lbs", .bars = {}, .bands = {}};
    ui::BarChartData phosphorus{.title = "Total P Rating against " + std::string(inputName(input)),
                                .unit = {}, .bars = {}, .bands = phosphorus::ratingChartBands()};
    auto& list = form_.WhatIfPointsLB;
    list.clearItems();
    for (const SweepPoint& point : points) {
        const bool marked = current && std::abs(*current - point.value) < 1e-9;
        const std::string label = shortestDecimal(point.value) + (marked ? " (now)" : "");
        if (point.nitrogen) {
            nitrogen.bars.push_back({label, point.nitrogen->Total_N_Lost, marked ? currentColor : lostColor});
        }
        if (point.phosphorus.TotalPRating) {
            phosphorus.bars.push_back({label, *point.phosphorus.TotalPRating, marked ? currentColor : ratingColor});
        }
        list.addItem(pointLine(input, point));
    }
    form_.WhatIfNitrogenChart.setData(std::move(nitrogen));
    form_.WhatIfPhosphorusChart.setData(std::move(phosphorus));
}

void WhatIfTab::AdviseBtnClick()
{
    if (!hasAssessment()) {
        return;
    }
    Advice advice;
    try {
        const ui::HourglassCursor busy(application_);
        advice = advisor_.advise();
    } catch (const std::runtime_error& error) {
        dialogs_.error(error.what());
        return;
    }
    listed_.clear();
    auto& list = form_.WhatIfAdviceLB;
    list.clearItems();
    list.addItem("Now: " + adviceLine(advice.current, advice.current));
    for (const PracticeOutcome* outcome : bestByNitrogen(advice)) {
        listed_.push_back(*outcome);
        list.addItem(adviceLine(*outcome, advice.current));
    }
}

void WhatIfTab::ApplyBtnClick()
{
    // The first line is the assessment as it is.
    const int chosen = form_.WhatIfAdviceLB.itemIndex() - 1;
    if (chosen < 0 || static_cast<size_t>(chosen) >= listed_.size()) {
        dialogs_.error("What-if: choose a practice of the list first.");
        return;
    }
    advisor_.apply(listed_[static_cast<size_t>(chosen)].practice);
}

} // namespace verdalis::whatif
