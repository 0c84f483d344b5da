// Resetting the assessment input record: the full reset that starts a new
// assessment, and the partial resets of the outputs and the phosphorus
// groups that other operations run on their own.
#include "assessment/main_form.h"

#include "assessment/main_form_texts.h"

#include <chrono>

namespace verdalis::assessment {

// The button resets everything, including the map unit choice and the identification boxes.
void TForm1::ResetBtnClick()
{
    ResetAllValues(true, true);
}

// With resetMapUnit false the map unit box keeps its choice. With resetIdentification false the
// cropping year, tract, field and producer boxes stay as they are. All other inputs and outputs
// are reset either way.
void TForm1::ResetAllValues(bool resetMapUnit, bool resetIdentification)
{
    if (resetIdentification) {
        auto& years = CroppingYearBox;
        const int year = static_cast<int>(services_.clock.today().year());
        // Selects this year's entry. If the list lacks it, the index stays noItem and an error is
        // shown, but the reset still goes on.
        years.setItemIndex(years.indexOf(std::to_string(year)));
        if (years.itemIndex() == ui::noItem) {
            services_.dialogs.error(texts::invalidCroppingYear);
        }
        for (ui::Edit* box : {&TractNumBox, &FieldNumBox, &ProducerIDBox}) {
            box->setText({});
        }
    }
    if (resetMapUnit) {
        SoilMapUnitBox.setItemIndex(ui::noItem);
    }

    // The county's values stay, so a map unit of the same county can be
    // chosen again at once.
    record.mapUnit = {};
    record.zorvCrop = {};
    record.tambCrop = {};
    record.SMG.clear();
    // The tillage ids are emptied here, while fillPickLists sets them to "0" at start-up.
    values.Tillage_ID.clear();
    values.ZorvTillageId.clear();
    record.hydrology = {};

    for (ui::ComboBox* box : {&CropBox, &CropBox2, &TillageCBNew, &TillageZorvBox, &CoverCropBox}) {
        box->setItemIndex(ui::noItem);
    }
    for (ui::Control* tillage :
         std::initializer_list<ui::Control*>{&TillageCBNew, &TillageLBL, &TillageZorvBox, &TillageZorvlbl}) {
        tillage->hide();
    }
    AcresBox.setText({});
    SlopeED.setText({});
    CalcRichEdit.hide();

    // Unlike dropSelection, this also clears the BMP acres, so a new assessment starts with none.
    record.bmp = {};
    auto& bmpCount = TotalBMPlbl;
    bmpCount.setHint({});
    bmpCount.setCaption(std::string(texts::bmpCount) + "0");
    parts_.bmps.resetBMPInfo();

    // A list run keeps its detailed-calculation setting from record to record; only an interactive
    // reset turns it off.
    if (!services_.batch.listRunning()) {
        services_.batch.DetailedCalculations = false;
    }

    // Both output resets hide and clear the comparison chart, so either one alone removes it.
    ResetZorvCalculationOutputs();
    ResetTambCalculationOutputs();
    ResetHydroGB();
    ResetDrainageGB();
    DrainageGB.hide();
    ResetSoilGB();

    // Clears the rate box, the count caption, the record's nutrient summary and the nutrient
    // tables together, so none of them can disagree with the others.
    resetNutrients();
    // Every expert value goes back to notEntered.
    record.expert = {};
}

void TForm1::resetNutrients()
{
    NAppRateBox.setText({});
    TotalNutrientsLBL.setCaption(std::string(texts::nutrientCount) + "0");
    record.nutrients = {};
    parts_.nutrients.deleteTables();
}

// Restores the designed captions as well as hiding, so a later calculation starts from the plain
// header and total texts, with the answer at "0".
void TForm1::ResetZorvCalculationOutputs()
{
    record.nitrogen = {};
    ZorvExtraMsg2.hide();
    auto& header = ZorvHeaderlbl;
    header.hide();
    header.setCaption(std::string(texts::zorvResults));
    auto& lost = TotNLostLbl;
    lost.hide();
    lost.setCaption(std::string(texts::totalNLost));
    lost.setShowHint(false);
    auto& answer = TotNLostAnsLbl;
    answer.hide();
    answer.setCaption("0");
    auto& chart = NitrogenChart;
    chart.hide();
    chart.clear();
    hideComparisonChart();
}

void TForm1::ResetTambCalculationOutputs()
{
    // PartPValue goes to 0 and every phosphorus index becomes empty, so nothing of an earlier
    // rating reads as reached.
    record.PartPValue = 0;
    record.phosphorus = {};
    auto& chart = PhosphorusChart;
    chart.hide();
    chart.clear();
    hideComparisonChart();
    TambExtraMsg1.hide();
    auto& header = TambHeaderlbl;
    header.hide();
    header.setCaption(std::string(texts::tambRating));
    auto& particulate = PartPAssessLBL;
    particulate.hide();
    particulate.setShowHint(false);
    for (ui::Label* label : {&RunoffPAssessLBL, &LeachatePAssessLBL, &SourcePAssessLBL, &LineLBL, &OverallPAssessLBL}) {
        label->hide();
    }
}

// Every soil test and weight-volume box is emptied and hidden with its labels; the soil loss box
// is only emptied.
void TForm1::ResetSoilGB()
{
    SoilLossED.setText({});
    RecSlopeDistCB.setItemIndex(ui::noItem);
    SoilTestP1lbl.hide();
    for (ui::Edit* box : {&SoilTestP1ED, &SoilTestP2ED, &WVRED1, &WVRED2}) {
        box->setText({});
        box->hide();
    }
    for (ui::Label* label :
         {&zeroTo8LBL1, &twentyeightTo32LBL1, &ZeroTo8LBL2, &TwentyEightTo32LBL2, &WeightVolumeRatioLBL}) {
        label->hide();
    }
}

// Buttons are unchecked as well as hidden, so no hidden condition can stay chosen.
void TForm1::ResetHydroGB()
{
    for (ui::RadioButton* condition : hydrologicConditionButtons()) {
        condition->hide();
        condition->setChecked(false);
    }
    HydroGB.hide();
}

// With neither yes nor no checked, showGroupsFor will not show the drainage group again until one
// is chosen.
void TForm1::ResetDrainageGB()
{
    DSpacingLBL.hide();
    DDepthLBL.hide();
    for (ui::Edit* box : {&DrainageSpacingED, &DrainageDepthED}) {
        box->hide();
        box->setText({});
    }
    RD_Yes.setChecked(false);
    RD_No.setChecked(false);
}

void TForm1::hideComparisonChart()
{
    ComparisonChart.hide();
    ComparisonChart.clear();
}

} // namespace verdalis::assessment
