// The run of the phosphorus rating, its output channels and the ways it ends.
#include "phosphorus/calculate_tamb.h"

#include "phosphorus/tamb_texts.h"
#include "util/number_format.h"
#include "util/text_case.h"

namespace verdalis::phosphorus {

namespace {

// The nitrogen section comes first in the report when both methods run.
inline constexpr int blankLinesAfterNitrogen = 3;

} // namespace

TambCalculation::TambCalculation(assessment::TForm1& form, Services services, const TableLookups& lookups,
                                 NutrientSourceFacts& sources, reports::TPrintResultsDlg& report)
    : form_(form), services_(services), lookups_(lookups), sources_(sources), report_(report)
{
}

// Header and inputs are written before the try, so a failed check still reports them. Each later
// step reads the Run fields earlier ones set, so their order matters. Ended stops the remaining
// steps quietly; any other exception, such as ConversionError, leaves this method.
void TambCalculation::CalculateTamb()
{
    form_.ResetTambCalculationOutputs();
    form_.CalcRichEdit.show();
    // In the combined run three blank report lines separate this section from the nitrogen one
    // before it.
    if (record().calculationType == assessment::CalculationType::ZorvAndTamb) {
        for (int line = 0; line < blankLinesAfterNitrogen; ++line) {
            report(" ");
        }
    }
    reportHeader();
    reportInputs();
    try {
        checkInputs();
        form_.TambHeaderlbl.show();
        logLine(texts::tambRating, rtf::styles::boldUnderline);

        Run run;
        surfaceSoilTest(run);
        bmpFactors(run);
        particulateP(run);
        chooseRunoffMethod(run);
        solubleP(run);
        leachateP(run);
        runoffFraction(run);
        sourceP(run);
        totalPRating(run);
    } catch (const Ended&) {
        // The message is out; what was shown so far stays.
    }
}

void TambCalculation::report(std::string_view line)
{
    report_.AddToRichEdit(line, rtf::styles::plain, colors::black);
}

void TambCalculation::detail(std::string_view line)
{
    if (services_.batch.DetailedCalculations) {
        report(line);
    }
}

void TambCalculation::logLine(std::string_view line, rtf::FontStyle style, Color colour)
{
    form_.AddToCalcRichEdit(line, style, colour);
}

// The index gets at most two decimals and is right-aligned in 7 columns, so 3.5 follows the
// caption as "    3.5"; the log gets the line in bold as shown, the report in upper case.
void TambCalculation::showComponent(ui::Label& label, std::string_view caption, float index, bool blankLineAfter)
{
    label.setCaption(std::string(caption) + alignRight(formatNumber("0.##", index), 7));
    label.show();
    logLine(label.caption(), rtf::styles::bold);
    report(toUpperAscii(label.caption()));
    if (blankLineAfter) {
        report(" ");
    }
}

void TambCalculation::failInputCheck(const std::string& text)
{
    services_.batch.reportAsWritten(services_.dialogs, text);
    throw Ended{};
}

void TambCalculation::failShown(std::string_view text)
{
    services_.dialogs.error(text);
    throw Ended{};
}

void TambCalculation::failCollected(std::string_view text)
{
    services_.batch.report(services_.dialogs, text);
    throw Ended{};
}

// A hidden edit is neither empty nor filled here, so checks built on these skip controls the
// current inputs do not show.
bool TambCalculation::shownAndEmpty(const ui::Edit& edit)
{
    return edit.visible() && edit.text().empty();
}

bool TambCalculation::shownAndFilled(const ui::Edit& edit)
{
    return edit.visible() && !edit.text().empty();
}

// Unlike the soil-test report this ignores visibility: a hidden edit that still holds text wins
// over the map unit's factor.
std::string TambCalculation::weightVolumeFactor(const ui::Edit& edit)
{
    const std::string& entered = edit.text();
    return entered.empty() ? record().mapUnit.WV_Factor : entered;
}

// Unused key pairs stay empty, so one-key and two-key lookups go through the same call.
std::string TambCalculation::tableValue(std::string_view table, std::string_view column, std::string_view keyField1,
                                        std::string_view keyValue1, std::string_view keyField2,
                                        std::string_view keyValue2, std::string_view keyField3,
                                        std::string_view keyValue3)
{
    return lookups_.GetTableValue(table, column, keyField1, keyValue1, keyField2, keyValue2, keyField3, keyValue3);
}

} // namespace verdalis::phosphorus
