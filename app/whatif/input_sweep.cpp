#include "whatif/input_sweep.h"

#include "comparison/comparison_summary.h"
#include "assessment/main_form_texts.h"

#include <cmath>

namespace verdalis::whatif {

namespace {

// The most points a sweep takes, so that a tiny step cannot run for hours.
inline constexpr size_t maxPoints = 100000;

// The inputs a sweep writes, and the batch flags it sets, as they were; put
// back when it ends, also by an exception.
class SavedInputs {
public:
    SavedInputs(assessment::TForm1& form, ui::BatchState& batch)
        : form_(form), batch_(batch), record_(form.record), nRate_(form.NAppRateBox.text()),
          soilTestP_(form.SoilTestP1ED.text()), slope_(form.SlopeED.text()), soilLoss_(form.SoilLossED.text()),
          batchBefore_(batch)
    {
    }
    SavedInputs(const SavedInputs&) = delete;
    SavedInputs& operator=(const SavedInputs&) = delete;
    ~SavedInputs()
    {
        form_.record = record_;
        form_.NAppRateBox.setText(nRate_);
        form_.SoilTestP1ED.setText(soilTestP_);
        form_.SlopeED.setText(slope_);
        form_.SoilLossED.setText(soilLoss_);
        batch_ = batchBefore_;
    }

    // Each point starts from the user's record, so no result of the point
    // before can stand in for one this point did not reach.
    void restoreRecord() { form_.record = record_; }

private:
    assessment::TForm1& form_;
    ui::BatchState& batch_;
    const assessment::AssessmentRecord record_;
    const std::string nRate_, soilTestP_, slope_, soilLoss_;
    const ui::BatchState batchBefore_;
};

// Whether the nitrogen results stand: a refusal before the methods, or a
// failure of the nitrogen method itself, leaves none.
bool nitrogenFinished(const assessment::TForm1& form, const ui::BatchState& batch, const SweepPoint& point)
{
    if (!comparison::includesZorv(form.record.calculationType)) {
        return false;
    }
    return point.failure.empty() ||
           (!batch.FailedMethods.empty() && batch.FailedMethods.find(assessment::texts::zorvMethod) == std::string::npos);
}

} // namespace

std::vector<double> sweepValues(const SweepRange& range, std::string& problem)
{
    if (!std::isfinite(range.from) || !std::isfinite(range.to)) {
        problem = "--from and --to must be numbers";
        return {};
    }
    if (!std::isfinite(range.step) || range.step <= 0) {
        problem = "--step must be a number above 0";
        return {};
    }
    if (range.to < range.from) {
        problem = "--to must not be below --from";
        return {};
    }
    // Counted rather than accumulated, so 0.1 steps land on their values.
    const double intervals = std::floor((range.to - range.from) / range.step + 1e-9);
    if (intervals + 1 > static_cast<double>(maxPoints)) {
        problem = "--step gives more than " + std::to_string(maxPoints) + " points";
        return {};
    }
    std::vector<double> values;
    for (size_t index = 0; index <= static_cast<size_t>(intervals); ++index) {
        values.push_back(range.from + static_cast<double>(index) * range.step);
    }
    return values;
}

std::vector<SweepPoint> runSweep(assessment::TForm1& form, ui::BatchState& batch, SweepInput input,
                                 const std::vector<double>& values)
{
    SavedInputs saved(form, batch);
    // As a list run does: every problem of a point is collected as its
    // message, nobody is asked.
    batch.BatchRunning = true;
    std::vector<SweepPoint> points;
    points.reserve(values.size());
    for (const double value : values) {
        saved.restoreRecord();
        setInput(form, input, value);
        batch.clearMessage();
        SweepPoint point;
        point.value = value;
        try {
            form.CalculateBtnClick();
            if (batch.BatchMessagePending) {
                point.failure = batch.recordMessage();
            }
        } catch (const std::exception& error) {
            point.failure = error.what();
        }
        if (nitrogenFinished(form, batch, point)) {
            point.nitrogen = form.record.nitrogen;
        }
        point.phosphorus = form.record.phosphorus;
        points.push_back(std::move(point));
    }
    return points;
}

} // namespace verdalis::whatif
