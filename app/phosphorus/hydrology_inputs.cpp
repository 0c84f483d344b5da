/*
 * Fills the phosphorus crop's keys and drainage-model coefficients from the lookup tables and
 * decides which hydrologic condition buttons and drainage controls the form shows. A crop choice
 * reads Crops.db, shows the tillage box when the crop asks for one, and reads seven coefficients
 * from County_Stations.DB for the county and crop. A tillage change resolves Tillage_ID, sets the
 * surface depth labels and shows the conditions that Curve_Number.db offers. The map unit's
 * DrainageFlag then chooses between the condition group and the drainage question. loadingRecord_
 * and savedCondition_, set by setRecordLoading, let a saved record's condition come back when
 * several conditions are offered.
 */
#include "phosphorus/hydrology_inputs.h"

#include "phosphorus/drainage_sizes.h"
#include "phosphorus/hydrology_texts.h"
#include "phosphorus/table_access.h"
#include "util/text_case.h"
#include "util/number_text.h"

#include <array>
#include <set>

namespace verdalis::phosphorus {

namespace {

// A crop name's remark follows this marker ("Corn**(grain)").
constexpr std::string_view remarkMarker = "**";
// Station tables may hold the drainage-model crop key with decimals.
constexpr std::string_view decimalKeySuffix = ".00";
// The TillageFlag value of Crops.db, read as an integer, that shows the tillage box; any other
// value uses tillage "0".
constexpr int asksForTillage = 1;
// Tillages that leave the surface layer undisturbed below 4 inches.
constexpr std::array<std::string_view, 3> shallowTillageIds{"0", "2", "3"};
// These words are matched anywhere in the lowercased crop name, and they also select the shallow
// depth labels.
constexpr std::array<std::string_view, 2> shallowCropWords{"hay", "pasture"};
// The Tillage_ID used when the crop asks for no tillage or when the chosen tillage is not found.
constexpr std::string_view noTillage = "0";
// Values of the map unit's DrainageFlag: with "1" and the drainage group shown, the drainage
// answer decides; with "0" and the group hidden, the offered conditions are shown directly.
constexpr std::string_view drainageDecided = "1";
constexpr std::string_view conditionsDecided = "0";

// These columns are read in this order into the pointer array of lookUpStationCoefficients, so
// both lists must keep the same order.
constexpr std::array<const char*, 7> stationCoefficientColumns{"DMRO_E",  "DMRO_F",  "DMRO_G", "DMLch_A",
                                                               "DMLch_B", "DMLch_C", "DMLch_D"};

// The condition group is shown directly only for calculations that include Tamb.
bool runsTamb(assessment::CalculationType type)
{
    return type == assessment::CalculationType::Tamb || type == assessment::CalculationType::ZorvAndTamb;
}

} // namespace

HydrologyInputs::HydrologyInputs(assessment::TForm1& form, ui::Application& application, ui::Dialogs& dialogs,
                                 ui::BatchState& batch, const TableLookups& lookups)
    : form_(form), application_(application), dialogs_(dialogs), batch_(batch), lookups_(lookups)
{
    form_.TillageCBNew.onChange = [this] { TillageCBNewChange(); };
    for (ui::RadioButton* answer : {&form_.RD_Yes, &form_.RD_No}) {
        answer->onClick = [this] { DrainageYesNoClick(); };
    }
    for (ui::RadioButton* button : conditionButtonsPoorFirst()) {
        // Each handler passes its own button, so the click reads that button's caption.
        button->onClick = [this, button] { HydrologicConditionsClick(*button); };
    }
}

std::array<ui::RadioButton*, 3> HydrologyInputs::conditionButtonsPoorFirst()
{
    return {&form_.HCPoor, &form_.HCFair, &form_.HCGood};
}

ui::RadioButton* HydrologyInputs::conditionButtonFor(std::string_view condition)
{
    // Matching ignores case. Any other word, including an empty one, gives null, so curve number
    // rows with other HC values show no button.
    const std::string word = toLowerAscii(condition);
    if (word == "good") {
        return &form_.HCGood;
    }
    if (word == "fair") {
        return &form_.HCFair;
    }
    if (word == "poor") {
        return &form_.HCPoor;
    }
    return nullptr;
}

void HydrologyInputs::setRecordLoading(bool loading, std::string savedCondition)
{
    // These values stay in force until the next call and are read on every later tillage change
    // and drainage click.
    loadingRecord_ = loading;
    savedCondition_ = std::move(savedCondition);
}

void HydrologyInputs::getCropBoxRelatedInfo(const std::string& cropText)
{
    auto& tillage = form_.TillageCBNew;
    // The previous crop's tillage and condition state is cleared first, so a failed lookup leaves
    // the tillage box hidden with nothing selected.
    tillage.hide();
    tillage.setItemIndex(ui::noItem);
    form_.ResetHydroGB();

    // The lookup uses the lowercased name up to the remark, so "Corn**(grain)" is searched as
    // "corn".
    std::string name = toLowerAscii(cropText);
    if (const size_t remark = name.find(remarkMarker); remark != std::string::npos) {
        name.resize(remark);
    }
    assessment::TambCropValues& crop = form_.record.tambCrop;
    if (auto crops = openLocatedTable(lookups_, "Crops.db")) {
        if (!crops->locate("Harlwig_Crop_Name", name)) {
            dialogs_.error(std::string(texts::cropNotFoundStart) + name + std::string(texts::cropNotFoundMiddle) +
                           form_.values.SupportContactText);
        } else {
            crop.CN_CropID = crops->field("CN_CropID").asText();
            crop.DrnMod_CropID = crops->field("DrnMod_CropID").asText();
            crop.TillageFlag = crops->field("TillageFlag").asText();
            crops.reset();
            // A flag of 1 shows the box and its label and waits for the user's tillage choice. Any
            // other flag sets tillage "0" and evaluates the conditions at once.
            const bool showTillage = textToInteger(crop.TillageFlag) == asksForTillage;
            tillage.setVisible(showTillage);
            form_.TillageLBL.setVisible(showTillage);
            if (!showTillage) {
                form_.values.Tillage_ID = std::string(noTillage);
                getTillageBoxInfo();
            }
            // Coefficients are read only after a successful crop lookup; that path returns here,
            // so the processMessages call below runs only on failure.
            lookUpStationCoefficients();
            return;
        }
    }
    application_.processMessages();
}

void HydrologyInputs::lookUpStationCoefficients()
{
    assessment::TambCropValues& crop = form_.record.tambCrop;
    if (auto stations = openLocatedTable(lookups_, "County_Stations.DB")) {
        const std::string& lkey = form_.record.county.LKey;
        // A DrnMod_CropID of "12" is tried first as "12", then as "12.00".
        const std::string decimalKey = crop.DrnMod_CropID + std::string(decimalKeySuffix);
        if (!stations->locate("LKey;DrnModCropID", {lkey, crop.DrnMod_CropID}) &&
            !stations->locate("LKey;DrnModCropID", {lkey, decimalKey})) {
            // When neither key form is found, the crop keeps the coefficients it had before.
            dialogs_.error(texts::stationCropNotFound);
            return;
        }
        std::string* const coefficients[] = {&crop.DMRO_E,  &crop.DMRO_F,  &crop.DMRO_G, &crop.DMLch_A,
                                             &crop.DMLch_B, &crop.DMLch_C, &crop.DMLch_D};
        for (size_t i = 0; i < stationCoefficientColumns.size(); ++i) {
            *coefficients[i] = stations->field(stationCoefficientColumns[i]).asText();
        }
    }
    application_.processMessages();
}

void HydrologyInputs::TillageCBNewChange()
{
    getTillageBoxInfo();
}

void HydrologyInputs::getTillageBoxInfo()
{
    form_.ResetHydroGB();
    const std::string& flag = form_.record.tambCrop.TillageFlag;
    // A tillage kept from a record without a phosphorus crop (a nitrogen-only
    // record) has no crop to apply to: it counts as none.
    std::string& tillageId = form_.values.Tillage_ID;
    if (!flag.empty() && textToInteger(flag) == asksForTillage) {
        const std::string tillageText = form_.TillageCBNew.text();
        tillageId = lookups_.GetTableValue("Tillage.db", "Tillage_ID", "Tillage", tillageText);
        // A lookup error or an empty id is passed to batch_.report, and the tillage falls back to
        // "0".
        if (tillageId == kLookupError || tillageId.empty()) {
            batch_.report(dialogs_, std::string(texts::tillageNotFoundStart) + tillageText +
                                        std::string(texts::tillageNotFoundEnd));
            tillageId = std::string(noTillage);
        }
    } else {
        tillageId = std::string(noTillage);
    }
    showSurfaceDepthLabels();
    // The count of distinct conditions decides below whether the single offered one is selected
    // automatically.
    const int offered = showOfferedConditions();

    const std::string& drainageFlag = form_.record.mapUnit.DrainageFlag;
    auto& hydroGroup = form_.HydroGB;
    const bool drainageShown = form_.DrainageGB.visible();
    // With flag "0", the drainage group hidden and exactly one offered condition, that condition
    // is checked; the group itself appears only when the calculation runs Tamb.
    if (drainageFlag == conditionsDecided && !drainageShown) {
        if (offered == 1) {
            selectOfferedCondition();
        }
        if (runsTamb(form_.record.calculationType)) {
            hydroGroup.show();
            // With several conditions offered, a record being loaded gets its saved condition
            // back; otherwise the user chooses.
            if (offered > 1 && loadingRecord_) {
                restoreSavedCondition();
            }
        }
    } else if (drainageFlag == drainageDecided && drainageShown) {
        // An existing drainage answer is applied again for the new crop and tillage; without one,
        // the conditions stay hidden until Yes or No is clicked.
        if (form_.RD_Yes.checked() || form_.RD_No.checked()) {
            DrainageYesNoClick();
        } else {
            hydroGroup.hide();
        }
    } else {
        // This branch covers a flag that disagrees with the drainage group's visibility, or any
        // other flag value.
        hydroGroup.hide();
    }
}

void HydrologyInputs::showSurfaceDepthLabels()
{
    // The labels use the shallow depth when the tillage is 0, 2 or 3 or the crop name contains hay
    // or pasture. For example, tillage "1" with "Pasture grass" still gives the shallow depth.
    bool shallow = false;
    for (std::string_view id : shallowTillageIds) {
        shallow = shallow || form_.values.Tillage_ID == id;
    }
    const std::string crop = toLowerAscii(form_.CropBox2.text());
    for (std::string_view word : shallowCropWords) {
        shallow = shallow || crop.find(word) != std::string::npos;
    }
    const std::string_view depth = shallow ? texts::shallowSurfaceDepth : texts::deepSurfaceDepth;
    for (ui::Label* label : {&form_.zeroTo8LBL1, &form_.ZeroTo8LBL2}) {
        label->setCaption(std::string(depth));
    }
}

int HydrologyInputs::showOfferedConditions()
{
    // Both filter values are quoted. A table that cannot be opened counts as no offered
    // conditions.
    auto curveNumbers = openTableIn(form_.values.CropTablesDir, "Curve_Number.db",
                                    "CN_CropID = " + quotedFilterValue(form_.record.tambCrop.CN_CropID) +
                                        " and Tillage_ID = " + quotedFilterValue(form_.values.Tillage_ID));
    if (!curveNumbers) {
        return 0;
    }
    // A set is used because the table may list the same condition more than once: rows Good, Good,
    // Fair count as 2.
    std::set<ui::RadioButton*> offered;
    for (; !curveNumbers->eof(); curveNumbers->next()) {
        if (ui::RadioButton* button = conditionButtonFor(curveNumbers->field("HC").asText())) {
            // Buttons are only shown here, never hidden; DrainageYesNoClick hides all three first.
            button->show();
            offered.insert(button);
        }
    }
    return static_cast<int>(offered.size());
}

void HydrologyInputs::selectOfferedCondition()
{
    for (ui::RadioButton* button : conditionButtonsPoorFirst()) {
        if (button->visible()) {
            button->setChecked(true);
            return;
        }
    }
}

bool HydrologyInputs::restoreSavedCondition()
{
    ui::RadioButton* button = conditionButtonFor(savedCondition_);
    // A saved condition that is not good, fair or poor leaves the buttons as they are.
    if (button == nullptr) {
        return true;
    }
    // In a batch run, a saved condition that the table does not offer is collected as an error
    // instead of being checked.
    if (batch_.listRunning() && !button->visible()) {
        batch_.collect(texts::hydrologicConditionError);
        return false;
    }
    button->setChecked(true);
    return true;
}

void HydrologyInputs::DrainageYesNoClick()
{
    auto& hydroGroup = form_.HydroGB;
    // A Yes answer shows the drainage sizes and never the condition group.
    if (form_.RD_Yes.checked()) {
        showDrainageSizes(form_, true);
        hydroGroup.hide();
        return;
    }
    // With neither answer checked, nothing changes.
    if (!form_.RD_No.checked()) {
        return;
    }
    showDrainageSizes(form_, false);
    int offered = 0;
    const auto& tillage = form_.TillageCBNew;
    // Conditions are refreshed only once a crop is chosen and, when the tillage box is shown, a
    // tillage as well. Otherwise the buttons visible from before are kept.
    if (form_.CropBox2.itemIndex() != ui::noItem &&
        (!tillage.visible() || tillage.itemIndex() != ui::noItem)) {
        for (ui::RadioButton* button : conditionButtonsPoorFirst()) {
            button->hide();
        }
        offered = showOfferedConditions();
    }
    // This check counts buttons left visible from earlier as well as those just shown.
    bool anyShown = false;
    for (ui::RadioButton* button : conditionButtonsPoorFirst()) {
        anyShown = anyShown || button->visible();
    }
    if (!anyShown) {
        hydroGroup.hide();
        return;
    }
    if (offered == 1) {
        selectOfferedCondition();
    } else if (offered > 1 && loadingRecord_ && !restoreSavedCondition()) {
        return;
    }
    hydroGroup.show();
}

void HydrologyInputs::HydrologicConditionsClick(ui::RadioButton& sender)
{
    // The condition is stored lowercased, and only when the caption is good, fair or poor.
    const std::string caption = toLowerAscii(sender.caption());
    if (conditionButtonFor(caption) != nullptr) {
        form_.record.hydrology.HC = caption;
    }
}

} // namespace verdalis::phosphorus
