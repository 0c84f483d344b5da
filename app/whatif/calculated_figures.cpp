#include "whatif/calculated_figures.h"

#include "comparison/comparison_summary.h"
#include "assessment/main_form_texts.h"

namespace verdalis::whatif {

namespace {

// Whether the nitrogen results stand: a refusal before the methods, or a
// failure of the nitrogen method itself, leaves none.
bool nitrogenFinished(const assessment::TForm1& form, const ui::BatchState& batch, const CalculatedFigures& figures)
{
    if (!comparison::includesZorv(form.record.calculationType)) {
        return false;
    }
    return figures.failure.empty() ||
           (!batch.FailedMethods.empty() && batch.FailedMethods.find(assessment::texts::zorvMethod) == std::string::npos);
}

} // namespace

CalculatedFigures calculateCollecting(assessment::TForm1& form, ui::BatchState& batch)
{
    batch.clearMessage();
    CalculatedFigures figures;
    try {
        form.CalculateBtnClick();
        if (batch.BatchMessagePending) {
            figures.failure = batch.recordMessage();
        }
    } catch (const std::exception& error) {
        figures.failure = error.what();
    }
    if (nitrogenFinished(form, batch, figures)) {
        figures.nitrogen = form.record.nitrogen;
    }
    figures.phosphorus = form.record.phosphorus;
    return figures;
}

} // namespace verdalis::whatif
