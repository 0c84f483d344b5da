// CALCULATE: clears the log and the report, writes the version lines and
// runs the methods the calculation type names.
#include "assessment/main_form.h"

#include "assessment/input_checks.h"
#include "assessment/main_form_texts.h"

namespace verdalis::assessment {

namespace {

inline constexpr int logFontHalfPoints = 20; // 10 pt
inline constexpr int linesBetweenMethods = 3;

} // namespace

void TForm1::CalculateBtnClick()
{
    auto& log = CalcRichEdit;
    log.clear();
    log.setWordWrap(true);
    rtf::CharFormat format = log.insertionFormat();
    format.fontHalfPoints = logFontHalfPoints;
    log.setInsertionFormat(format);

    switch (record.calculationType) {
    case CalculationType::Zorv:
        calculateWithVersionLines(true, false);
        break;
    case CalculationType::Tamb:
        calculateWithVersionLines(false, true);
        break;
    case CalculationType::ZorvAndTamb:
        calculateWithVersionLines(true, true);
        break;
    case CalculationType::None:
        break;
    }
}

void TForm1::calculateWithVersionLines(bool zorv, bool tamb)
{
    if (const std::optional<std::string> refusal = impossibleInput(*this, zorv, tamb)) {
        // No result of an earlier calculation may stand beside the refusal.
        ResetZorvCalculationOutputs();
        ResetTambCalculationOutputs();
        parts_.report.clear();
        services_.batch.report(services_.dialogs, *refusal);
        return;
    }
    if (tamb && record.nutrients.count <= 0
        && !services_.batchDialogs.confirm(texts::noNutrientSources)) {
        return;
    }
    parts_.report.clear();
    parts_.report.addLine(std::string(texts::versionLine) + values.VersionNumberText);
    parts_.report.addLine({});
    if (zorv) {
        runMethod(texts::zorvMethod, [this] { parts_.methods.calculateZorv(); });
    }
    if (zorv && tamb) {
        for (int line = 0; line < linesBetweenMethods; ++line) {
            AddToCalcRichEdit(" ");
        }
    }
    if (tamb) {
        runMethod(texts::tambMethod, [this] { parts_.methods.calculateTamb(); });
    }
}

void TForm1::runMethod(std::string_view name, const std::function<void()>& calculate)
{
    // A list run tells which method of the record failed by the messages it
    // collected while it ran.
    ui::BatchState& batch = services_.batch;
    const int collectedBefore = batch.CollectedMessages;
    calculate();
    if (batch.listRunning() && batch.CollectedMessages != collectedBefore) {
        batch.noteFailedMethod(name);
    }
}

} // namespace verdalis::assessment
