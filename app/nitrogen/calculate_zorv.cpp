/*
 * Computes the nitrogen loss of the chosen crop on the field and writes it into the record's
 * nitrogen results, the report dialog, the form's answer labels, the calculation log and the
 * chart. CalculateZorv runs the steps in order: pastures and crops that take no nitrogen end early
 * with a fixed report; otherwise checkedAcres validates the inputs, cropFactors finds yield, N
 * factor, recommended rate and NUE, reportInputs writes the inputs section, computeLosses derives
 * the chain of losses, then showTotal and showChart present it. A failed check shows a dialog
 * outside a batch list run, and inside one goes to the report and to the batch's collected
 * messages. Each intermediate result is stored as float in the record before the next step reads
 * it.
 */
#include "nitrogen/calculate_zorv.h"

#include "nitrogen/nitrogen_flow_chart.h"
#include "nitrogen/zorv_report.h"
#include "nitrogen/zorv_texts.h"
#include "phosphorus/bmp_lines.h"
#include "reports/print_results_dlg.h"
#include "util/number_format.h"
#include "util/number_text.h"
#include "util/short_date.h"
#include "util/text_case.h"
#include "util/text_trim.h"

#include <algorithm>
#include <chrono>

namespace verdalis::nitrogen {

namespace {

// The crop box marks pastures (and vegetables) with this after the name.
inline constexpr std::string_view pastureMarker = "**";
// Crops that take no nitrogen: a crop name found inside one of these words.
inline constexpr std::string_view agronomicCropWords[] = {"alfalfa", "peanuts"};
// Shares of the excess N lost at the surface and below it.
inline constexpr double surfaceShare = 0.05;
// The two shares add up to 1, so the whole excess is split between surface and subsurface loss.
inline constexpr double subsurfaceShare = 0.95;
// Width of the label column: headings are indented by this many spaces, and BMP lines after the
// first and the NUE line are aligned to it.
inline constexpr size_t inputColumn = 30;
inline constexpr std::string_view ratePattern = "0.##";
inline constexpr std::string_view nuePattern = "0.00";
// BMPs whose reduction the nitrogen loss uses.
inline constexpr std::string_view nitrogenBmpIds[] = {"1", "2", "3"};

// Padded to the same width as the labels in fieldInputLines, so the crop's value lines up with
// theirs.
inline constexpr std::string_view cropInputLabel = "Crop:                         ";

std::string cropNameOf(const std::string& cropText)
{
    // "Fescue Hay**Pasture" gives "Fescue Hay"; without the marker find returns npos and substr
    // keeps the whole text.
    return cropText.substr(0, cropText.find(pastureMarker));
}

bool isAgronomicCrop(const std::string& cropName)
{
    const std::string name = toLowerAscii(cropName);
    // The crop name is searched inside each word, not the reverse: "Alfalfa" or "peanut" match,
    // "Alfalfa Hay" does not. The empty name is excluded because it would be found in every word.
    return !name.empty() && std::ranges::any_of(agronomicCropWords, [&](std::string_view word) {
        return word.find(name) != std::string_view::npos;
    });
}

bool isNitrogenBmp(std::string_view id)
{
    // Exact match only: " 1" or "01" is not a nitrogen BMP.
    return std::ranges::find(nitrogenBmpIds, id) != std::end(nitrogenBmpIds);
}

std::string stamp(const ui::LocalDateTime& now)
{
    using namespace std::chrono;
    // The clock's chrono date and time of day are turned into the calendar types the formatters
    // take; hh_mm_ss drops the milliseconds.
    const CalendarDate date{static_cast<int>(now.date.year()), static_cast<int>(unsigned(now.date.month())),
                            static_cast<int>(unsigned(now.date.day()))};
    const hh_mm_ss<milliseconds> time(now.timeOfDay);
    const CalendarDateTime moment{date, static_cast<int>(time.hours().count()),
                                  static_cast<int>(time.minutes().count()),
                                  static_cast<int>(time.seconds().count())};
    // The short date and the time of day are joined by three spaces.
    return ShortDateFormat().format(date) + "   " + formatTimeOfDay(moment);
}

} // namespace

// Form, lookups, factors and report are held by reference and must outlive the calculation;
// recordColumn may be empty, and every use checks it first.
ZorvCalculation::ZorvCalculation(assessment::TForm1& form, ZorvServices services, const TableLookups& lookups,
                                 NitrogenFactors& factors, reports::TPrintResultsDlg& report,
                                 RecordColumnReader recordColumn)
    : form_(form), services_(services), lookups_(lookups), factors_(factors), report_(report),
      recordColumn_(std::move(recordColumn))
{
}

void ZorvCalculation::CalculateZorv()
{
    form_.ResetZorvCalculationOutputs();
    form_.CalcRichEdit.show();

    const std::string cropText = form_.CropBox.text();
    const std::string cropName = cropNameOf(cropText);
    // A vegetable crop carries the same marker but is not treated as a pasture; it goes on to the
    // full calculation.
    if (cropText.find(pastureMarker) != std::string::npos && !form_.record.zorvCrop.IsVegetableCrop) {
        reportPasture();
        return;
    }
    ZorvReport report(report_);
    // A crop that takes no nitrogen skips the input checks and the chart; its total is set to zero
    // for showTotal.
    if (isAgronomicCrop(cropName)) {
        reportAgronomicCrop(report);
        showTotal();
        return;
    }

    const std::string rateText = form_.NAppRateBox.text();
    // checkedAcres refuses a blank or hidden rate box, so computeLosses only ever runs with a rate
    // read from a visible, non-blank box.
    const double rate = !rateText.empty() && form_.NAppRateBox.visible() ? textToNumber(rateText) : 0;
    const std::optional<double> acres = checkedAcres();
    if (!acres) {
        return;
    }
    const std::optional<CropFactors> factors = cropFactors(cropName);
    if (!factors) {
        return;
    }
    reportInputs(report, *factors);
    computeLosses(report, *factors, rate, *acres);
    showTotal();
    showChart();
}

// A pasture gets no number: the answer label and the log show the not-available text in place of a
// total, no chart is made, and the record's nitrogen results are not written here.
void ZorvCalculation::reportPasture()
{
    services_.batchDialogs.noteOutsideRun(ui::MessageKind::Error, texts::pastureDialog);
    ZorvReport report(report_);
    report.identification(form_.ProducerIDBox.text(), form_.TractNumBox.text(), form_.CountyBox.text());
    report.line(texts::pastureReport);
    form_.TotNLostLbl.show();
    auto& answer = form_.TotNLostAnsLbl;
    answer.setCaption(std::string(texts::notAvailable));
    answer.show();
    form_.AddToCalcRichEdit(std::string(texts::totalNLost) + std::string(texts::notAvailable), rtf::styles::bold);
}

// The record's total is set to 0 so that showTotal, which CalculateZorv calls next, shows a zero
// total.
void ZorvCalculation::reportAgronomicCrop(ZorvReport& report)
{
    report.warning(form_.CropBox.text() + std::string(texts::agronomicCrop) + "\n"
                   + std::string(texts::noNitrogenForAgronomicCrop));
    report.line({});
    report.line({});
    report.line(texts::zeroTotal);
    form_.record.nitrogen.Total_N_Lost = 0;
}

// Checks run in a fixed order (rate, crop, acres, county, map unit, then acres against BMP acres);
// the first failure is reported and ends the check, and on success the parsed field acres are
// returned.
std::optional<double> ZorvCalculation::checkedAcres()
{
    // These flags choose whose identification a batch report carries: fromBoxes takes the form's
    // boxes, fromRecord the record's columns when a reader is set.
    const bool fromBoxes = false;
    const bool fromRecord = true;
    // A detail line is given only when the raw text is not empty: a rate of "  " is refused as
    // blank yet reported with its detail, an empty rate without one.
    auto detailWhen = [](bool holds, std::string_view label, const std::string& value) {
        return holds ? std::string(label) + value : std::string{};
    };
    // Without a reader every column reads as empty, so those checks report no detail.
    auto recordColumn = [this](std::string_view column) { return recordColumn_ ? recordColumn_(column) : ""; };

    const std::string rateText = form_.NAppRateBox.text();
    if (trimText(rateText).empty() || !form_.NAppRateBox.visible()) {
        failCheck(texts::rateMissing, texts::rateMissing, fromBoxes,
                  detailWhen(!rateText.empty(), texts::rateDetail, rateText));
        return std::nullopt;
    }
    if (trimText(form_.CropBox.text()).empty()) {
        const std::string crop = recordColumn("Crop_Zorv");
        failCheck(texts::cropMissing, texts::cropMissingBatch, fromBoxes,
                  detailWhen(!crop.empty(), texts::cropDetail, crop));
        return std::nullopt;
    }
    const std::string acresText = form_.AcresBox.text();
    if (trimText(acresText).empty()) {
        failCheck(texts::acresMissing, texts::acresMissing, fromRecord,
                  detailWhen(!acresText.empty(), texts::acresDetail, acresText));
        return std::nullopt;
    }
    if (form_.CountyBox.text().empty()) {
        const std::string county = recordColumn("County");
        failCheck(texts::countyMissing, texts::countyMissing, fromRecord,
                  detailWhen(!county.empty(), texts::county, county));
        return std::nullopt;
    }
    if (form_.SoilMapUnitBox.text().empty()) {
        const std::string mapUnit = recordColumn("MappingUnt");
        failCheck(texts::mapUnitMissing, texts::mapUnitMissingBatch, fromRecord,
                  detailWhen(!mapUnit.empty(), texts::mapUnitDetail, mapUnit));
        return std::nullopt;
    }
    const double acres = textToNumber(acresText);
    const assessment::BmpValues& bmp = form_.record.bmp;
    // BMP acres are held in single precision; the field acres are compared
    // in the same precision, so that equal texts compare equal.
    if (static_cast<float>(acres) < bmp.BMPAcres && bmp.BMPCount() >= 1) {
        const std::string interactive = std::string(texts::acresBelowBmpAcres) + "\n" + std::string(texts::fieldAcres)
                                        + shortestDecimal(acres) + "\n" + std::string(texts::bmpAcres)
                                        + shortestSingleDecimal(bmp.BMPAcres);
        failCheck(interactive, texts::acresBelowBmpAcres, fromRecord, {});
        return std::nullopt;
    }
    return acres;
}

// Outside a list run only the dialog shows, with the interactive text; in a run the report gets an
// identification, the batch text and any detail, and the message is collected.
void ZorvCalculation::failCheck(std::string_view interactiveText, std::string_view batchText, bool identifyByRecord,
                                const std::string& detail)
{
    if (!services_.batch.listRunning()) {
        services_.dialogs.error(interactiveText);
        return;
    }
    ZorvReport report(report_);
    // A record-identified failure falls back to the form's boxes when no column reader is set.
    if (identifyByRecord && recordColumn_) {
        report.identification(recordColumn_("ProducerID"), recordColumn_("TractNum"), recordColumn_("County"));
    } else {
        report.identification(form_.ProducerIDBox.text(), form_.TractNumBox.text(), form_.CountyBox.text());
    }
    report.line(batchText);
    if (!detail.empty()) {
        report.line(detail);
    }
    // The account alone would leave the record's result row without values
    // and without an error; the batch run marks the row by this message.
    services_.batch.collect(std::string(texts::calculationError) + std::string(batchText));
}

// Yields nullopt only when no producer yield is entered and the table's yield is not positive; in
// that case the failure is reported before returning.
std::optional<ZorvCalculation::CropFactors> ZorvCalculation::cropFactors(const std::string& cropName)
{
    const bool vegetable = form_.record.zorvCrop.IsVegetableCrop;
    CropFactors factors;
    // A vegetable's N factor is 0 because its recommended rate comes from the crop table's
    // application rate, not from yield times factor.
    factors.nFactor = vegetable ? 0.0f : factors_.getNFactor(cropName);
    const std::string producerRye = form_.RYEBox.text();
    if (!producerRye.empty()) {
        // A producer's yield is used as entered, also when it is 0.
        factors.rye = static_cast<float>(textToNumber(producerRye));
    } else {
        factors.rye = factors_.getRYE(cropName);
        // The negated comparison also catches a NaN yield, not only 0 and negative values.
        if (!(factors.rye > 0)) {
            const std::string cropText = form_.CropBox.text();
            services_.batchDialogs.noteOutsideRun(ui::MessageKind::Information, cropText + std::string(texts::zeroRyeDialog) + "\n"
                                                                  + std::string(texts::noCalculationPossible));
            ZorvReport report(report_);
            report.identification(form_.ProducerIDBox.text(), form_.TractNumBox.text(), form_.CountyBox.text());
            report.warning(std::string(texts::noRyeValue) + cropText);
            services_.batch.collect(std::string(texts::calculationError) + std::string(texts::noRyeValue)
                                    + cropText);
            return std::nullopt;
        }
    }
    if (vegetable) {
        factors.recommendedRate = static_cast<float>(
            textToNumber(lookups_.GetTableValue("Crops.DB", "N_App_Rate", "Harlwig_Crop_Name", cropName)));
    } else {
        // A yield of 150 with an N factor of 1.2 gives a recommended rate of 180.
        factors.recommendedRate = static_cast<float>(double(factors.rye) * factors.nFactor);
    }
    // The NUE depends on the SMG, tillage identifier and crop code that the map unit, tillage and
    // crop handlers stored in the record.
    factors.nue = lookups_.GetCropNUE(cropName, form_.record.SMG, form_.CountyBox.text(), form_.values.ZorvTillageId,
                                      form_.record.zorvCrop.ZorvCropCode);
    return factors;
}

// Writes the header line with the county and date stamp, the inputs section, and ends with the
// outputs heading so the amounts of computeLosses follow under it.
void ZorvCalculation::reportInputs(ZorvReport& report, const CropFactors& factors)
{
    report.line(std::string(texts::resultsFor) + form_.CountyBox.text() + "   " + stamp(services_.clock.now()));
    report.line({});
    report.line({});
    report.line(std::string(inputColumn, ' ') + std::string(texts::inputsHeading));
    report.blankLine();
    // The identification and field lines of the inputs section.
    const std::pair<std::string_view, const std::string&> fieldInputLines[] = {
        {"Calendar Year:                ", form_.CroppingYearBox.text()},
        {"County:                       ", form_.CountyBox.text()},
        {"Producer Identifier:          ", form_.ProducerIDBox.text()},
        {"Tract Number:                 ", form_.TractNumBox.text()},
        {"Field Number:                 ", form_.FieldNumBox.text()},
        {"Soil Series:                  ", form_.SoilMapUnitBox.text()},
        {"Field Acres:                  ", form_.AcresBox.text()},
        {"Field Slope:                  ", form_.SlopeED.text()},
    };
    for (const auto& [label, text] : fieldInputLines) {
        report.line(std::string(label) + text);
    }
    const std::string cropText = form_.CropBox.text();
    report.line(std::string(cropInputLabel) + cropText + " : " + form_.TillageZorvBox.text());
    // The crop text and its NUE suffix are padded to inputColumn, so the NUE value starts in the
    // same column as the other input values.
    report.line(alignLeft(cropText + std::string(texts::nueSuffix), inputColumn) + formatNumber(nuePattern, factors.nue));
    const std::string producerRye = form_.RYEBox.text();
    // The producer's yield is shown as typed, the table's yield formatted with ratePattern.
    if (!producerRye.empty()) {
        report.line(std::string(texts::ryeProducer) + producerRye);
    } else {
        report.line(std::string(texts::ryeDatabase) + formatNumber(ratePattern, factors.rye));
    }
    report.line(std::string(texts::nFactor) + formatNumber(ratePattern, factors.nFactor));
    report.line(std::string(texts::nAppRate) + form_.NAppRateBox.text() + std::string(texts::perAcre));
    report.line(std::string(texts::recommendedRate) + formatNumber(ratePattern, factors.recommendedRate)
                + std::string(texts::perAcre));
    const std::string coverCrop = form_.CoverCropBox.text();
    if (!coverCrop.empty()) {
        report.line(std::string(texts::coverCrop) + coverCrop);
    }
    reportBmpInputs(report);
    report.blankLine();
    report.blankLine();
    report.line(std::string(inputColumn, ' ') + std::string(texts::outputsHeading));
    report.blankLine();
}

// Writes nothing without BMPs; the first line carries the BMPs label, each later one is indented
// to inputColumn instead.
void ZorvCalculation::reportBmpInputs(ZorvReport& report)
{
    const assessment::BmpValues& bmp = form_.record.bmp;
    if (bmp.BMPCount() <= 0) {
        return;
    }
    for (size_t index = 0; index < bmp.BMPList.size(); ++index) {
        std::string line = index == 0 ? std::string(texts::bmps) : std::string(inputColumn, ' ');
        line += phosphorus::bmpLineName(bmp.BMPList[index]);
        // A BMP without a width entry at its index, or with an empty width, gets no width text.
        const std::string width =
            index < bmp.BMPWidthList.size() ? phosphorus::bmpLineValue(bmp.BMPWidthList[index]) : std::string{};
        if (!width.empty()) {
            line += std::string(texts::bmpWidth) + width + std::string(texts::feet);
        }
        report.line(line);
    }
    report.line(std::string(texts::bmpAcresAffected) + shortestSingleDecimal(bmp.BMPAcres));
}

// Worked example: rate 100 on 10 acres applies 1000; a recommended rate of 80 needs 800; excess
// 200 splits into 10 surface and 190 subsurface; NUE 0.6 uses 480 and loses 320 after the crop;
// before BMPs 190 + 320 = 510; with no cover crop and no BMP the total is 510 + 10 = 520.
void ZorvCalculation::computeLosses(ZorvReport& report, const CropFactors& factors, double rate, double acres)
{
    assessment::NitrogenResults& n = form_.record.nitrogen;
    n.N_Applied = static_cast<float>(rate * acres);
    report.amount(texts::nAppliedLabel, n.N_Applied);
    float needed = static_cast<float>(double(factors.recommendedRate) * acres);
    report.amount(texts::nNeededLabel, needed);
    // Applied equal to the need also takes the else branch; there the need is lowered to what was
    // applied (600 applied against 800 needed makes it 600), so utilization and loss after the
    // crop use the applied amount.
    if (n.N_Applied > needed) {
        n.Excess_N = static_cast<float>(double(n.N_Applied) - needed);
    } else {
        n.Excess_N = 0;
        report.line({});
        report.warning(std::string(texts::nAppliedBelowNeed) + formatNumber(ratePattern, rate * acres)
                       + std::string(texts::atMostNeed) + formatNumber(ratePattern, needed) + ")");
        report.warning(texts::changingNeed);
        // The crop cannot use more than it was given.
        needed = static_cast<float>(rate * acres);
        report.amountWarning(texts::nAppliedShort, needed);
        report.line({});
        // Showing this message is what makes showTotal add it to the log in red.
        form_.ZorvExtraMsg2.show();
    }
    report.amount(texts::excessLabel, n.Excess_N);
    n.Excess_N_Surface = static_cast<float>(n.Excess_N * surfaceShare);
    report.amount(texts::excessSurfaceLabel, n.Excess_N_Surface);
    n.Excess_N_Subsurface = static_cast<float>(n.Excess_N * subsurfaceShare);
    report.amount(texts::excessSubsurfaceLabel, n.Excess_N_Subsurface);
    n.N_Needed_Field = needed;
    report.amount(texts::neededFieldLabel, n.N_Needed_Field);
    n.Utilized_N_Crop = static_cast<float>(double(needed) * factors.nue);
    report.amount(texts::utilizedLabel, n.Utilized_N_Crop);
    // The loss after the crop is the share of the field's need the crop does not use.
    n.N_Lost_After_Crop = static_cast<float>((1.0 - factors.nue) * n.N_Needed_Field);
    report.amount(texts::lostAfterCropLabel, n.N_Lost_After_Crop);
    n.N_Lost_Before_BMP = static_cast<float>(double(n.Excess_N_Subsurface) + n.N_Lost_After_Crop);
    report.amount(texts::lostBeforeBmpLabel, n.N_Lost_Before_BMP);

    const std::string coverCrop = form_.CoverCropBox.text();
    if (!coverCrop.empty()) {
        const float reduction = factors_.getNReduction("covercrop", coverCrop, "-1");
        // The reduction is taken as a fraction: 0.25 leaves 75 % of the loss before BMPs.
        n.N_Lost_After_Cover_Crops = static_cast<float>((1.0 - reduction) * n.N_Lost_Before_BMP);
    } else {
        n.N_Lost_After_Cover_Crops = n.N_Lost_Before_BMP;
    }
    report.amount(texts::lostAfterCoverLabel, n.N_Lost_After_Cover_Crops);

    const assessment::BmpValues& bmp = form_.record.bmp;
    // The BMP step runs only with positive BMP acres and at least one BMP listed; otherwise the
    // loss after cover crops carries over unchanged.
    if (bmp.BMPAcres > 0 && bmp.BMPCount() > 0) {
        applyFirstNitrogenBmp(report, acres);
    } else {
        n.N_Lost_After_BMP = n.N_Lost_After_Cover_Crops;
    }
    // The surface share is added after the cover crop and BMP reductions, so neither reduces it.
    n.Total_N_Lost = static_cast<float>(double(n.N_Lost_After_BMP) + n.Excess_N_Surface);
    report.rule();
    report.amount(texts::totalLabel, n.Total_N_Lost);
}

// Only the first listed BMP whose identifier is a nitrogen BMP applies; later ones are ignored.
// checkedAcres made the field acres at least the BMP acres, which are positive here, so the
// divisor is positive. Example: 510 after cover crops, 10 field acres, 5 BMP acres, reduction 0.4:
// 255 untreated plus 0.6 × 255 = 153 treated gives 408.
void ZorvCalculation::applyFirstNitrogenBmp(ZorvReport& report, double acres)
{
    assessment::NitrogenResults& n = form_.record.nitrogen;
    const assessment::BmpValues& bmp = form_.record.bmp;
    n.N_Lost_After_BMP = 0;
    for (size_t index = 0; index < bmp.BMPList.size(); ++index) {
        const std::string id = phosphorus::bmpLineValue(bmp.BMPList[index]);
        if (!isNitrogenBmp(id)) {
            continue;
        }
        const double treatedShare = bmp.BMPAcres / acres;
        const double untreated = (1.0 - treatedShare) * n.N_Lost_After_Cover_Crops;
        const std::string width =
            index < bmp.BMPWidthList.size() ? phosphorus::bmpLineValue(bmp.BMPWidthList[index]) : std::string{};
        const float reduction = factors_.getNReduction("bmp", id, width);
        const double treated = (1.0 - reduction) * (treatedShare * n.N_Lost_After_Cover_Crops);
        n.N_Lost_After_BMP = static_cast<float>(n.N_Lost_After_BMP + untreated + treated);
        report.amount(texts::lostAfterBmpLabel, n.N_Lost_After_BMP);
        return;
    }
}

// Sets the answer label and adds the results heading and total to the log; the less-than-needed
// message follows only when computeLosses showed it.
void ZorvCalculation::showTotal()
{
    form_.ZorvHeaderlbl.show();
    form_.TotNLostLbl.show();
    auto& answer = form_.TotNLostAnsLbl;
    const std::string total = poundsText(form_.record.nitrogen.Total_N_Lost);
    answer.setCaption(total);
    answer.show();
    form_.AddToCalcRichEdit(texts::zorvResults, rtf::styles::boldUnderline, colors::black);
    form_.AddToCalcRichEdit(std::string(texts::totalNLost) + total, rtf::styles::bold, colors::black);
    auto& lessThanNeeded = form_.ZorvExtraMsg2;
    if (lessThanNeeded.visible()) {
        form_.AddToCalcRichEdit(" ");
        form_.AddToCalcRichEdit(lessThanNeeded.caption(), rtf::styles::bold, colors::red);
    }
}

// The report dialog gets the chart before it is moved into the form's view.
void ZorvCalculation::showChart()
{
    ui::BarChartData chart = nitrogenFlowChart(form_.record.nitrogen);
    report_.addReportChart(chart);
    auto& view = form_.NitrogenChart;
    view.setData(std::move(chart));
    view.show();
}

} // namespace verdalis::nitrogen
