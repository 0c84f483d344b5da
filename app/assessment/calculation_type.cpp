// The calculation type shapes the Main tab: which groups and controls show,
// where the crop and nutrient controls sit, and which earlier choices are
// run again so that their derived values fit the new type.
#include "assessment/main_form.h"

#include "assessment/main_form_texts.h"
#include "util/text_case.h"

namespace verdalis::assessment {

namespace {

// Where the phosphorus crop controls sit when they are the only ones.
inline constexpr int tambCropLeft = 8;
// Where the tillage label and box sit when only the phosphorus crop controls show; the label
// starts 18 to the right of its box.
inline constexpr int tambTillageLabelLeft = 24;
inline constexpr int tambTillageLeft = 6;
// Where the nutrient button and count sit: alone in their group, or below
// the nitrogen rate.
inline constexpr int tambRateButtonTop = 64;
inline constexpr int tambNutrientCountTop = 96;
// With both methods the button and count move below the nitrogen rate; in both layouts the count
// sits 32 below the button.
inline constexpr int bothRateButtonTop = 160;
inline constexpr int bothNutrientCountTop = 192;

// Compares ignoring case, so "TAMB" gives Tamb. Every other caption, including the combined
// button's, gives ZorvAndTamb, so None never comes from here.
CalculationType typeOfCaption(std::string_view caption)
{
    if (equalsIgnoringCase(caption, "Zorv")) {
        return CalculationType::Zorv;
    }
    if (equalsIgnoringCase(caption, "Tamb")) {
        return CalculationType::Tamb;
    }
    return CalculationType::ZorvAndTamb;
}

// None runs neither method, so both tests are false for it.
bool runsZorv(CalculationType type)
{
    return type == CalculationType::Zorv || type == CalculationType::ZorvAndTamb;
}

bool runsTamb(CalculationType type)
{
    return type == CalculationType::Tamb || type == CalculationType::ZorvAndTamb;
}

} // namespace

// Outputs are cleared before anything else, so no result of the old type stands beside the new
// one. The rerun choices come after the crop controls are placed and before the groups are shown,
// because showGroupsFor reads which condition buttons and drainage choices are left visible.
void TForm1::CalculationTypeClick(ui::RadioButton& sender)
{
    ResetZorvCalculationOutputs();
    ResetTambCalculationOutputs();
    const CalculationType type = typeOfCaption(sender.caption());
    record.calculationType = type;

    showCropControlsFor(type);
    rerunChoicesFor(type);
    showGroupsFor(type);

    for (ui::Control* nitrogenOnly : std::initializer_list<ui::Control*>{
             &FieldSlopeLBL, &SlopeED, &CoverCroplbl, &CoverCropBox, &Acreslbl, &AcresBox, &RYElbl, &RYEBox}) {
        // These nitrogen-only controls follow the type both ways: shown for Zorv or both, hidden
        // for Tamb.
        nitrogenOnly->setVisible(runsZorv(type));
    }
    NAppRatelbl.setVisible(runsZorv(type));
    NAppRateBox.setVisible(runsZorv(type));
    auto& rateButton = NAppRateBtn;
    auto& nutrientCount = TotalNutrientsLBL;
    rateButton.setVisible(runsTamb(type));
    nutrientCount.setVisible(runsTamb(type));
    // For Zorv the button and count are hidden, so their tops are left where they were.
    if (type == CalculationType::Tamb) {
        rateButton.setTop(tambRateButtonTop);
        nutrientCount.setTop(tambNutrientCountTop);
    } else if (type == CalculationType::ZorvAndTamb) {
        rateButton.setTop(bothRateButtonTop);
        nutrientCount.setTop(bothNutrientCountTop);
    }

    // The surface soil test controls are shown only once a map unit is chosen; with none chosen
    // they keep their current visibility.
    if (runsTamb(type) && !SoilMapUnitBox.text().empty()) {
        for (ui::Control* surfaceTest : surfaceSoilTestControls()) {
            surfaceTest->show();
        }
    }
    CalculateBtn.show();
    CompareRecsBtn.setVisible(type == CalculationType::ZorvAndTamb);

    // Every type change drops the chosen BMPs and sets the count caption to 0, but the BMP acres
    // stay as entered.
    resetBmpChoice();
}

// The default branch serves ZorvAndTamb, the only other type typeOfCaption gives. The Tamb branch
// never shows the tillage controls itself; followTillageBox decides that in rerunChoicesFor.
void TForm1::showCropControlsFor(CalculationType type)
{
    auto& cropLabel = Croplbl;
    auto& crop = CropBox;
    auto& secondCropLabel = Crop2LBL;
    auto& secondCrop = CropBox2;
    auto& tillageLabel = TillageLBL;
    auto& tillage = TillageCBNew;
    switch (type) {
    case CalculationType::Zorv:
        cropLabel.show();
        crop.show();
        for (ui::Control* tambControl : std::initializer_list<ui::Control*>{&secondCropLabel, &secondCrop, &tillage,
                                                                           &tillageLabel}) {
            tambControl->hide();
        }
        break;
    case CalculationType::Tamb:
        cropLabel.hide();
        crop.hide();
        TillageZorvlbl.hide();
        TillageZorvBox.hide();
        // The second crop moves to the group's left edge because the first crop, which sits there
        // otherwise, is hidden.
        secondCropLabel.setLeft(tambCropLeft);
        secondCrop.setLeft(tambCropLeft);
        secondCropLabel.show();
        secondCrop.show();
        tillageLabel.setLeft(tambTillageLabelLeft);
        tillage.setLeft(tambTillageLeft);
        break;
    default:
        for (ui::Control* cropControl :
             std::initializer_list<ui::Control*>{&cropLabel, &crop, &secondCropLabel, &secondCrop}) {
            cropControl->show();
        }
        // Puts the second crop and tillage back at the right edge, undoing the left shift a Tamb
        // choice made.
        placeRightHandCropControls();
        break;
    }
}

// Replays the change handlers of the choices already made, so values derived for the old type are
// filled in for the new one. The map unit goes first, then the crops; a choice left empty is not
// replayed.
void TForm1::rerunChoicesFor(CalculationType type)
{
    if (runsTamb(type) && !SoilMapUnitBox.text().empty()) {
        parts_.inputChanges.soilMapUnitBoxChange();
    }
    if (runsZorv(type)) {
        if (!CropBox.text().empty()) {
            parts_.inputChanges.cropBoxChange();
        }
        followTillageBox(CropBox, TillageZorvBox, TillageZorvlbl);
    }
    if (runsTamb(type)) {
        if (!CropBox2.text().empty()) {
            parts_.inputChanges.cropBox2Change();
        }
        followTillageBox(CropBox2, TillageCBNew, TillageLBL);
    }
}

// An empty crop clears and hides its tillage. With a crop chosen, the tillage shows only if it
// already holds text; a chosen crop with empty tillage keeps its tillage's current visibility.
void TForm1::followTillageBox(const ui::ComboBox& crop, ui::ComboBox& tillage, ui::Label& label)
{
    if (crop.text().empty()) {
        tillage.setItemIndex(ui::noItem);
        tillage.hide();
        label.hide();
    } else if (!tillage.text().empty()) {
        tillage.show();
        label.show();
    }
}

void TForm1::showGroupsFor(CalculationType type)
{
    // These four groups show for every type; only the soil, hydrology and drainage groups depend
    // on it.
    for (ui::GroupBox* group : {&GroupBox1, &GroupBox4, &ApplicationGB, &CropInfoGB}) {
        group->show();
    }
    SoilGB.setVisible(runsTamb(type));
    if (!runsTamb(type)) {
        HydroGB.hide();
        DrainageGB.hide();
        return;
    }
    // The hydrology group shows only if a condition button is already visible, and the drainage
    // group only if yes or no is checked; otherwise they keep their current state.
    const bool conditionOffered = HCGood.visible()
                                  || HCFair.visible()
                                  || HCPoor.visible();
    if (conditionOffered) {
        HydroGB.show();
    }
    if (RD_Yes.checked() || RD_No.checked()) {
        DrainageGB.show();
    }
}

// Unlike the full reset, this keeps the entered BMP acres.
void TForm1::resetBmpChoice()
{
    record.bmp.dropSelection();
    TotalBMPlbl.setCaption(std::string(texts::bmpCount) + "0");
    parts_.bmps.resetBMPInfo();
}

} // namespace verdalis::assessment
