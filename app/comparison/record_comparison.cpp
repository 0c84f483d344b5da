/*
 * Compares two saved records, or one saved record and the calculation on screen, when the main
 * form's compare button is pressed. The candidates are offered in the selection dialog, and the
 * two chosen sides must name the same field. For each saved side, locating its record reloads the
 * form, the methods its type needs are recalculated, and the figures are captured, with headings
 * written into the printed report along the way. The summary then refills the calculation log,
 * relabels the result labels with the differences, and adds a frame and a chart to the report.
 */
#include "comparison/record_comparison.h"

#include "comparison/comparison_texts.h"
#include "assessment/main_form_texts.h"
#include "nitrogen/calculate_zorv.h"
#include "phosphorus/calculate_tamb.h"
#include "records/record_table.h"
#include "reports/print_results_dlg.h"
#include "util/field_split.h"
#include "util/number_text.h"
#include "util/text_case.h"

#include <algorithm>

namespace verdalis::comparison {

namespace {

inline constexpr std::string_view recordNameColumn = "RecordName";
// The columns naming the field, in the order the two sides are compared.
inline constexpr std::string_view identityColumns[] = {"TractNum", "FieldNum", "MappingUnt", "County"};
inline constexpr int logFontHalfPoints = 18; // 9 pt

// A header counts only while it is visible, so a hidden label with matching text does not make the
// current calculation a candidate.
bool headerReads(const ui::Label& header, std::string_view text)
{
    return header.visible() && equalsIgnoringCase(header.caption(), text);
}

// Only Zorv paired with Tamb, in either order, counts as mixed; ZorvAndTamb with either single
// method passes.
bool mixedSingleMethods(assessment::CalculationType first, assessment::CalculationType second)
{
    using assessment::CalculationType;
    return (first == CalculationType::Tamb && second == CalculationType::Zorv) ||
           (first == CalculationType::Zorv && second == CalculationType::Tamb);
}

} // namespace

// The words may appear anywhere in the item, in any ASCII letter case.
bool isCurrentCalculation(std::string_view item)
{
    return toLowerAscii(item).find(texts::currentCalculationWords) != std::string::npos;
}

RecordComparison::RecordComparison(assessment::TForm1& form, const assessment::MainFormServices& services,
                                   ComparisonParts parts)
    : form_(form), dialogs_(services.dialogs), application_(services.application), parts_(parts)
{
    // The handler captures this, so this object must stay alive while the button can be clicked.
    form_.CompareRecsBtn.onClick = [this] { CompareRecsBtnClick(); };
}

std::vector<std::string> RecordComparison::candidates() const
{
    std::vector<std::string> offered;
    if (headerReads(form_.ZorvHeaderlbl, assessment::texts::zorvResults) ||
        headerReads(form_.TambHeaderlbl, assessment::texts::tambRating)) {
        offered.emplace_back(texts::currentCalculation);
    }
    for (const std::string& entry : form_.values.RecordNameList) {
        // Entries are split on '='; the second part is the type and the first part is the offered
        // name.
        if (equalsIgnoringCase(GetField(entry, 2, '='), texts::comparableType)) {
            offered.push_back(GetField(entry, 1, '='));
        }
    }
    return offered;
}

void RecordComparison::CompareRecsBtnClick()
{
    // With no saved records nothing opens, even when the current calculation could be offered.
    if (form_.values.RecordNameList.empty()) {
        return;
    }
    auto& dialog = parts_.dialog;
    dialog.clearLists();
    for (const std::string& item : candidates()) {
        dialog.ListBox1->addItem(item);
    }
    if (dialog.showModal(application_) != ui::ModalResult::Ok) {
        return;
    }
    if (dialog.GetNumSelectedRecs() != 2) {
        dialogs_.error(texts::wrongCount);
        return;
    }
    std::vector<std::string> chosen;
    dialog.GetSelectedRecords(chosen);
    // The first chosen item is the before side and the second the after side.
    compare(chosen[0], chosen[1]);
}

std::optional<std::vector<std::string>> RecordComparison::fieldIdentity(const std::string& item)
{
    if (isCurrentCalculation(item)) {
        // These boxes follow the same order as identityColumns, so a position-by-position
        // comparison with a saved record lines up.
        return std::vector<std::string>{form_.TractNumBox.text(), form_.FieldNumBox.text(), form_.SoilMapUnitBox.text(),
                                        form_.CountyBox.text()};
    }
    Table& table = parts_.records.Table1();
    if (!table.locate(recordNameColumn, item)) {
        dialogs_.error(texts::recordNotFound(item));
        return std::nullopt;
    }
    std::vector<std::string> identity;
    for (const std::string_view column : identityColumns) {
        // A missing column reads as empty text, so two sides that both lack it still match on it.
        identity.push_back(table.hasField(column) ? table.field(column).asText() : std::string());
    }
    return identity;
}

bool RecordComparison::CheckRecordInputs(const std::string& first, const std::string& second)
{
    auto& records = parts_.records;
    // The flag is set while the table cursor moves, so that reading identities does not load
    // records into the form. The catch clears it before rethrowing, so an exception cannot leave
    // it set.
    records.SuppressRecordLoad = true;
    std::optional<std::vector<std::string>> firstIdentity;
    std::optional<std::vector<std::string>> secondIdentity;
    try {
        firstIdentity = fieldIdentity(first);
        // The second side is looked up only when the first was found, since a missing record has
        // already shown its own message.
        if (firstIdentity) {
            secondIdentity = fieldIdentity(second);
        }
    } catch (...) {
        records.SuppressRecordLoad = false;
        throw;
    }
    records.SuppressRecordLoad = false;
    // The sides match when all four values agree in any letter case. A missing record also gives
    // false here, so the different-field message follows the not-found one.
    return firstIdentity && secondIdentity &&
           std::ranges::equal(*firstIdentity, *secondIdentity,
                              [](const std::string& a, const std::string& b) { return equalsIgnoringCase(a, b); });
}

bool RecordComparison::compare(const std::string& before, const std::string& after)
{
    if (!CheckRecordInputs(before, after)) {
        dialogs_.error(texts::differentField);
        return false;
    }
    auto& report = parts_.report;
    ComparedSide beforeSide;
    ComparedSide afterSide;
    // A current-calculation after side is captured first, before locating the before record
    // replaces the form's inputs. The after heading is inserted near the top of the existing
    // report, and the before heading is appended for the record calculated next.
    if (isCurrentCalculation(after)) {
        afterSide = capture(after);
        addBlankLines();
        addHeading(texts::beforeHeading);
        insertHeading(texts::afterHeading);
        if (!locateRecord(before)) {
            return false;
        }
        calculateSections();
        addBlankLines();
        beforeSide = capture(before);
    } else {
        // A current-calculation before side keeps the existing report under an inserted heading,
        // and is captured before the after record is loaded.
        if (isCurrentCalculation(before)) {
            insertHeading(texts::beforeHeading);
            beforeSide = capture(before);
        } else {
            // With two saved records, the report restarts from the version line.
            report.ClearRichEdit();
            report.AddToRichEdit(std::string(assessment::texts::versionLine) + form_.values.VersionNumberText,
                                 rtf::styles::plain, colors::black);
            addHeading(texts::beforeHeading);
            if (!locateRecord(before)) {
                return false;
            }
            calculateSections();
            beforeSide = capture(before);
        }
        addBlankLines();
        // The after record is located before its heading is added, so a missing record leaves only
        // the before section in the report.
        if (!locateRecord(after)) {
            return false;
        }
        addHeading(texts::afterHeading);
        calculateSections();
        afterSide = capture(after);
    }
    // The type check comes after both calculations because each side's type is known only once its
    // record is in the form.
    if (mixedSingleMethods(beforeSide.type, afterSide.type)) {
        dialogs_.error(texts::mixedTypes);
        return false;
    }
    showSummary(beforeSide, afterSide);
    return true;
}

bool RecordComparison::locateRecord(const std::string& name)
{
    // The move loads the record into the inputs.
    if (!parts_.records.Table1().locate(recordNameColumn, name)) {
        dialogs_.error(texts::recordNotFound(name));
        return false;
    }
    // Refreshing the grid makes it show the record just located.
    form_.DBGrid1.refresh();
    return true;
}

void RecordComparison::calculateSections()
{
    // The type is read from the record now in the form, so it belongs to the side just located.
    const assessment::CalculationType type = form_.record.calculationType;
    if (includesZorv(type)) {
        parts_.zorv.CalculateZorv();
    }
    if (includesTamb(type)) {
        parts_.tamb.CalculateTamb();
    }
}

ComparedSide RecordComparison::capture(const std::string& name) const
{
    ComparedSide side{.name = name, .type = form_.record.calculationType};
    if (includesZorv(side.type)) {
        side.totalNLost = form_.record.nitrogen.Total_N_Lost;
    }
    if (includesTamb(side.type)) {
        side.particulateP = form_.record.PartPValue;
        // Sediment is read back from the soil-loss box text, so it is whatever that box shows
        // after the calculation, and textToNumber's errors pass up.
        side.sediment = textToNumber(form_.SoilLossED.text());
    }
    return side;
}

void RecordComparison::addHeading(std::string_view heading)
{
    parts_.report.AddToRichEdit(heading, rtf::styles::boldUnderline, colors::navy);
}

void RecordComparison::insertHeading(std::string_view heading)
{
    // Note the argument order: position and colour come before the style, unlike in AddToRichEdit.
    parts_.report.InsertToRichEdit(heading, 1, colors::navy, rtf::styles::boldUnderline);
}

void RecordComparison::addBlankLines()
{
    for (int line = 0; line < 2; ++line) {
        parts_.report.AddToRichEdit(" ", rtf::styles::plain, colors::black);
    }
}

void RecordComparison::showSummary(const ComparedSide& before, const ComparedSide& after)
{
    auto& log = form_.CalcRichEdit;
    log.clear();
    // Turning off word wrap keeps the padded figures in their columns; 18 half-points gives a
    // 9-point font.
    log.setWordWrap(false);
    rtf::CharFormat format = log.insertionFormat();
    format.fontHalfPoints = logFontHalfPoints;
    format.style = rtf::styles::plain;
    log.setInsertionFormat(format);

    // A non-numeric acres box raises here, after the log was cleared but before any summary line
    // is written.
    const double acres = acresFactor(form_.AcresBox.text());
    // The form's record type is that of the last side loaded: the after record, or the before
    // record when the after side is the current calculation.
    const assessment::CalculationType type = form_.record.calculationType;
    for (const LogLine& line : summaryLines(before, after, type, acres)) {
        form_.AddToCalcRichEdit(line.text, line.style);
    }
    if (includesZorv(type)) {
        const ResultLabel label = nitrogenLabel(before, after);
        form_.ZorvHeaderlbl.setCaption(std::string(texts::nitrogenHeading));
        form_.TotNLostLbl.setCaption(label.caption);
        form_.TotNLostLbl.setHint(label.hint);
        form_.TotNLostLbl.setShowHint(true);
        // The answer label is emptied because the difference now sits in TotNLostLbl.
        form_.TotNLostAnsLbl.setCaption({});
    }
    if (includesTamb(type)) {
        form_.ResetTambCalculationOutputs();
        const ResultLabel label = phosphorusLabel(before, after, acres);
        form_.TambHeaderlbl.setCaption(std::string(texts::phosphorusHeading));
        form_.PartPAssessLBL.setCaption(label.caption);
        form_.PartPAssessLBL.setHint(label.hint);
        form_.PartPAssessLBL.setShowHint(true);
        form_.TambHeaderlbl.show();
        form_.PartPAssessLBL.show();
    }

    auto& report = parts_.report;
    addBlankLines();
    std::vector<std::string> logLines;
    // The frame is built from the log's lines as displayed, so it mirrors exactly what
    // summaryLines wrote.
    for (size_t line = 0; line < log.lineCount(); ++line) {
        logLines.push_back(log.line(line));
    }
    for (const std::string& line : framedLines(logLines)) {
        report.AddToRichEdit(line, rtf::styles::bold, colors::black);
    }
    // Under the frame in the printed report.
    showChart(comparisonChart(before, after, type, acres));
}

void RecordComparison::showChart(ui::BarChartData chart)
{
    // The per-method charts are hidden so that only the comparison chart shows.
    form_.NitrogenChart.hide();
    form_.PhosphorusChart.hide();
    form_.ComparisonChart.setData(chart);
    form_.ComparisonChart.show();
    // The chart is taken by value so it can be shown on the form and then moved into the report.
    parts_.report.addReportChart(std::move(chart));
}

} // namespace verdalis::comparison
