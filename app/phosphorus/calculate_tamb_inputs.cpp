// The report's header and input section, and the input checks that follow
// it. The input section is written in full before any check, so a run that
// stops still reports what it was given.
#include "phosphorus/calculate_tamb.h"
#include "phosphorus/nutrient_source_facts.h"

#include "phosphorus/tamb_arithmetic.h"
#include "phosphorus/tamb_list_lines.h"
#include "phosphorus/tamb_texts.h"
#include "util/number_format.h"
#include "util/number_text.h"
#include "util/short_date.h"
#include "util/text_case.h"

#include <chrono>

namespace verdalis::phosphorus {

namespace {

// Captions are padded to 30 columns so every input value starts in column 31, and
// continuationIndent's 30 spaces put follow-on lines under the values.
inline constexpr size_t captionWidth = 30;
inline constexpr size_t sourceCaptionWidth = 25;
inline constexpr size_t leachateUserCaptionWidth = 31;
inline constexpr int minimumDrainDepthInches = 12;
inline constexpr std::string_view headerGap = "   ";
inline constexpr std::string_view widthOpening = "    Width = ";

const std::string continuationIndent(captionWidth, ' ');
// Nutrient source detail lines start after 34 spaces with a 25-column caption, so their values
// begin at column 60.
const std::string sourceIndent(34, ' ');

std::string captionLine(std::string_view caption, std::string_view value)
{
    return alignLeft(caption, captionWidth) + std::string(value);
}

std::string sourceLine(std::string_view caption, std::string_view value)
{
    return sourceIndent + alignLeft(caption, sourceCaptionWidth) + std::string(value);
}

// hh_mm_ss splits the time of day into whole hours, minutes and seconds, dropping any fraction of
// a second; the chrono calendar fields are cast to plain ints.
CalendarDateTime calendarMoment(const ui::LocalDateTime& now)
{
    using namespace std::chrono;
    const hh_mm_ss time{now.timeOfDay};
    return {{static_cast<int>(now.date.year()), static_cast<int>(static_cast<unsigned>(now.date.month())),
             static_cast<int>(static_cast<unsigned>(now.date.day()))},
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

} // namespace

void TambCalculation::reportHeader()
{
    // The clock is read once, so the date and time in the header come from the same moment.
    const CalendarDateTime now = calendarMoment(services_.clock.now());
    report(std::string(texts::resultsFor) + form_.CountyBox.text() + std::string(headerGap)
           + ShortDateFormat().format(now.date) + std::string(headerGap) + formatTimeOfDay(now));
    report({});
    report({});
    report(continuationIndent + std::string(texts::inputsHeading));
    report(" ");
}

void TambCalculation::reportInputs()
{
    report(captionLine("Calendar Year:", form_.CroppingYearBox.text()));
    report(captionLine("County:", form_.CountyBox.text()));
    report(captionLine("Producer Identifier:", form_.ProducerIDBox.text()));
    report(captionLine("Tract Number:", form_.TractNumBox.text()));
    report(captionLine("Field Number:", form_.FieldNumBox.text()));
    report(captionLine("Soil Series:", form_.SoilMapUnitBox.text()));
    report(captionLine("Crop:", form_.CropBox2.text() + " : " + form_.TillageCBNew.text()));
    reportBmps();
    reportNutrientSources();
    report(captionLine("Soil Loss:", form_.SoilLossED.text() + " t/ac/yr"));
    report(captionLine("Receiving Slope Distance", form_.RecSlopeDistCB.text() + " ft"));
    reportSoilTests();
    reportDrainageAndCondition();
    report(" ");
    report(" ");
    report(continuationIndent + std::string(texts::outputsHeading));
    report(" ");
    // These working lines reach the report only with DetailedCalculations set.
    detail("MUKey = " + record().mapUnit.MUKey);
    detail("DrnMod_CropID = " + record().tambCrop.DrnMod_CropID);
    detail("LKey = " + record().county.LKey);
    detail("Tillage_ID = " + form_.values.Tillage_ID);
    detail(" ");
    detail(" ");
}

void TambCalculation::reportBmps()
{
    const assessment::BmpValues& bmp = record().bmp;
    // Only the first BMP carries the "BMPs:" caption, and an empty list writes no line at all. The
    // width comes from the same index of the width list: 30 appends "    Width = 30 ft.", an empty
    // one nothing.
    for (size_t i = 0; i < bmp.BMPList.size(); ++i) {
        std::string line = (i == 0 ? alignLeft("BMPs:", captionWidth) : continuationIndent)
                           + std::string(lineName(bmp.BMPList[i]));
        const std::string_view width = listValue(bmp.BMPWidthList, i);
        if (!width.empty()) {
            line += std::string(widthOpening) + std::string(width) + " ft.";
        }
        report(line);
    }
}

void TambCalculation::reportNutrientSources()
{
    const auto& sources = record().nutrients.sources;
    // As with BMPs, no sources means not even the "Fertilizers:" line.
    for (size_t i = 0; i < sources.size(); ++i) {
        report((i == 0 ? alignLeft("Fertilizers:", captionWidth) : continuationIndent) + sources[i].name);
        reportNutrientSource(sources[i]);
    }
}

void TambCalculation::reportNutrientSource(const assessment::NutrientSource& source)
{
    // Amounts still at nutrientNotEntered are left out, as is a P2O5 weight of 0; the application
    // method line is always written.
    if (source.appliedAmount != assessment::nutrientNotEntered) {
        report(sourceLine("Yearly Applied Amount:",
                          formatNumber("0.###", source.appliedAmount) + " "
                              + tableValue("NutrientSources.db", "AppUnits", "Description", source.name)));
    }
    if (source.lbP2O5 != assessment::nutrientNotEntered && source.lbP2O5 != 0) {
        // An analysis entered for a manure was raised by the share its
        // application method leaves; the report shows what was entered.
        double shown = source.lbP2O5;
        // Only a stored weight that differs from the table's P2O5 is divided back; with a factor
        // of 0.5 a stored 15 lb is shown as 15 / (2 - 0.5) = 10 lb.
        if (isManureType(sources_.GetFertilizerType(source.name))
            && toSingle(sources_.GetFertilizerP205(source.name)) != source.lbP2O5) {
            shown /= 2 - sources_.GetFertilizerP205Factor(source.name, textToInteger(source.appMethodId));
        }
        report(sourceLine("Lb P2O5:", formatNumber("0.###", shown) + " lb"));
    }
    if (source.pctP2O5 != assessment::nutrientNotEntered) {
        // Values under 1 are taken as fractions: 0.25 is shown as 25 %, while 5 stays 5 %.
        const double percent = source.pctP2O5 < 1 ? source.pctP2O5 * 100.0 : source.pctP2O5;
        report(sourceLine("% P2O5:", formatNumber("0.###", percent) + " %"));
    }
    report(sourceLine("Application Method:", tableValue("AppMethod.db", "AppMethod", "AppID", source.appMethodId)));
}

void TambCalculation::reportSoilTests()
{
    // The factor line shows the user's entry only when its edit is visible and not empty, else the
    // map unit's database factor.
    auto factorLine = [this](const ui::Edit& factorEdit) {
        if (shownAndFilled(factorEdit)) {
            report(captionLine("   WV_Factor (USER) ", factorEdit.text()));
        } else {
            report(captionLine("   WV_Factor (DATABASE) ", record().mapUnit.WV_Factor));
        }
    };
    report(captionLine("Soil Test " + form_.zeroTo8LBL1.caption(), form_.SoilTestP1ED.text()));
    factorLine(form_.WVRED1);
    if (form_.SoilTestP2ED.visible()) {
        report(captionLine("Soil Test " + form_.twentyeightTo32LBL1.caption(),
                           form_.SoilTestP2ED.text()));
        factorLine(form_.WVRED2);
    }
}

void TambCalculation::reportDrainageAndCondition()
{
    if (form_.DrainageGB.visible()) {
        if (form_.RD_Yes.checked()) {
            report("Artificial Drainage System:   YES");
            // With both spacing and depth shown they are reported; otherwise a drained field
            // reports the user's runoff and leachate volumes. With neither Yes nor No checked no
            // drainage line is written.
            if (form_.DrainageSpacingED.visible() && form_.DrainageDepthED.visible()) {
                report(captionLine("Drainage Spacing:", form_.DrainageSpacingED.text() + " ft"));
                report(captionLine("Drainage Depth:", form_.DrainageDepthED.text() + " in"));
            } else {
                const assessment::ExpertValues& expert = record().expert;
                report(captionLine("Runoff Volume  (User):", formatNumber("0.000", expert.RunoffVolumeUser) + " "));
                report(alignLeft("Leachate Volume (User):", leachateUserCaptionWidth)
                       + formatNumber("0.000", expert.LeachateVolumeUser) + " ");
            }
        } else if (form_.RD_No.checked()) {
            report("Artificial Drainage System:   NO");
        }
    }
    if (form_.HydroGB.visible()) {
        // Every checked condition button writes its line; the fixed text lines its value up with
        // the drainage line.
        for (auto [button, line] : {std::pair{&form_.HCGood, "Hydrologic Condition:         GOOD"},
                                    std::pair{&form_.HCFair, "Hydrologic Condition:         FAIR"},
                                    std::pair{&form_.HCPoor, "Hydrologic Condition:         POOR"}}) {
            if (button->checked()) {
                report(line);
            }
        }
    }
}

// Checks run in this order, and the first failure ends the run through Ended, so only one message
// is given. Soil loss, slope distance and the first soil test are checked whether or not they are
// shown; tillage and the second soil test only when visible.
void TambCalculation::checkInputs()
{
    if (form_.TillageCBNew.visible() && form_.TillageCBNew.text().empty()) {
        failInputCheck(texts::inputCheck("Tillage", texts::hasBeenSelected));
    }
    if (form_.SoilLossED.text().empty()) {
        failInputCheck(texts::inputCheck("Soil Loss (t/ac/yr)", texts::hasBeenEntered));
    }
    if (form_.RecSlopeDistCB.text().empty()) {
        failInputCheck(texts::inputCheck("Receiving Slope Distance", texts::hasBeenSelected));
    }
    if (form_.SoilTestP1ED.text().empty()) {
        failInputCheck(texts::inputCheck("Soil Test (P-Index,Mehlich 3P) 0\" - 8\"", texts::hasBeenEntered));
    }
    if (shownAndEmpty(form_.SoilTestP2ED)) {
        failInputCheck(texts::inputCheck("Soil Test (P-Index,Mehlich 3P) 28\" - 32\"", texts::hasBeenEntered));
    }
    if (form_.DrainageGB.visible() && form_.RD_Yes.checked()) {
        if (shownAndEmpty(form_.DrainageSpacingED)) {
            failInputCheck(texts::inputCheck("Drainage Spacing (ft)", texts::hasBeenEntered));
        }
        if (shownAndEmpty(form_.DrainageDepthED)) {
            failInputCheck(texts::inputCheck("Drainage Depth (in.)", texts::hasBeenEntered));
        }
        // A depth that does not parse becomes -1 and so fails the 12-inch minimum: "10" and "abc"
        // both fail, "12" passes. The minimum is checked only while the depth edit is visible.
        int32_t depth = 0;
        if (!tryTextToInteger(form_.DrainageDepthED.text(), depth)) {
            depth = -1;
        }
        if (form_.DrainageDepthED.visible() && depth < minimumDrainDepthInches) {
            failInputCheck(texts::inputCheck("Drainage Depth (in.)", texts::atLeastTwelveInches));
        }
    }
    // A visible hydrologic group with none of its three buttons checked fails.
    if (form_.HydroGB.visible() && !form_.HCGood.checked() && !form_.HCFair.checked() && !form_.HCPoor.checked()) {
        failInputCheck(texts::inputCheck("Hydrologic Condition", texts::hasBeenSelected));
    }
}

} // namespace verdalis::phosphorus
