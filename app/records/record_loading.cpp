// Loading the current record of the user table into the inputs
// (ImportDatabase), replaying the change handlers of the inputs.
#include "records/record_table.h"

#include "records/record_texts.h"
#include "assessment/input_checks.h"
#include "util/field_split.h"
#include "util/number_text.h"
#include "util/text_case.h"
#include "util/text_trim.h"

namespace verdalis::records {

namespace {

using assessment::CalculationType;

inline constexpr std::string_view mapUnitTable = "Soil_Mapunits.db";
inline constexpr std::string_view cropTable = "Crops.db";
inline constexpr std::string_view tillageTable = "Tillage.db";

bool runsZorv(CalculationType type)
{
    return type == CalculationType::Zorv || type == CalculationType::ZorvAndTamb;
}

bool runsTamb(CalculationType type)
{
    return type == CalculationType::Tamb || type == CalculationType::ZorvAndTamb;
}

// Keeps LoadingRecord set, and the dialogs told of the record's saved
// hydrologic condition, for the length of a load, however it ends.
class LoadingFlag {
public:
    LoadingFlag(bool& flag, RecordLoadParts& parts, const std::string& savedHydroCond) : flag_(flag), parts_(parts)
    {
        flag_ = true;
        parts_.loadingRecord(true, savedHydroCond);
    }
    ~LoadingFlag()
    {
        flag_ = false;
        parts_.loadingRecord(false, {});
    }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    bool& flag_;
    RecordLoadParts& parts_;
};

bool isWholeNumber(std::string_view text)
{
    int32_t ignored = 0;
    return tryTextToInteger(text, ignored);
}

void fireChange(ui::ComboBox& box)
{
    if (box.onChange) {
        box.onChange();
    }
}

} // namespace

std::string RecordTable::text(std::string_view column)
{
    return table_.field(column).asText();
}

void RecordTable::report(std::string_view message)
{
    batch_.report(dialogs_, message);
}

bool RecordTable::chooseEntry(ui::ComboBox& box, std::string_view entry)
{
    const int index = box.indexOf(entry);
    if (index == ui::noItem) {
        return false;
    }
    box.setItemIndex(index);
    fireChange(box);
    return true;
}

bool RecordTable::ImportDatabase()
{
    const LoadingFlag loading(loadingRecord_, loadParts_, table_.hasField("HydroCond") ? text("HydroCond") : "");
    if (!loadModeType()) {
        return false;
    }
    const std::string county = text("County");
    if (county.empty()) {
        // A list record without a county would be calculated with whatever
        // the inputs held before: in a batch run it is an input error.
        if (batch_.listRunning()) {
            report(texts::noCountyInBatch);
            return false;
        }
        return true;
    }
    if (!loadCounty() || !loadMapUnit()) {
        return false;
    }
    loadIdentification();
    const CalculationType type = form_.record.calculationType;
    if (runsZorv(type) && !loadNitrogenInputs()) {
        return false;
    }
    if (runsTamb(type) && !loadPhosphorusInputs()) {
        return false;
    }
    if (!loadTillages()) {
        return false;
    }
    if (runsTamb(type) && !loadDrainage()) {
        return false;
    }
    if (!loadBmpsAndNutrients()) {
        return false;
    }
    // A list record with an impossible number is an input error; on the Main
    // tab CALCULATE refuses it.
    if (batch_.listRunning()) {
        if (const auto refusal = assessment::impossibleInput(form_, runsZorv(type), runsTamb(type))) {
            report(*refusal);
            return false;
        }
    }
    return true;
}

bool RecordTable::loadModeType()
{
    const std::string mode = text("ModeType");
    ui::RadioButton* button = nullptr;
    if (equalsIgnoringCase(mode, "Tamb")) {
        button = &form_.InTambrb;
    } else if (equalsIgnoringCase(mode, "Zorv")) {
        button = &form_.InZorvrb;
    } else if (equalsIgnoringCase(mode, "ZorvTamb")) {
        button = &form_.InZorvTambrb;
    } else {
        // In a batch run the record is an input error: calculated with the
        // previous record's type it would give that record's kind of result.
        report(texts::undefinedModeType);
        return false;
    }
    // Checking a button that is not checked yet runs the type change.
    button->setChecked(true);
    return true;
}

bool RecordTable::loadCounty()
{
    const std::string county = text("County");
    if (!chooseEntry(form_.CountyBox, county)) {
        report(texts::invalidEntry("County Name", county));
        return false;
    }
    return true;
}

bool RecordTable::selectMapUnit(const std::string& entry)
{
    auto& box = form_.SoilMapUnitBox;
    box.setItemIndex(box.indexOf(entry));
    return box.itemIndex() != ui::noItem;
}

bool RecordTable::loadMapUnit()
{
    const std::string stored(trimText(text("MappingUnt")));
    const std::string symbolOnly = GetField(stored, 1, ':');
    const std::string& lKey = form_.record.county.LKey;

    std::string entry = batch_.listRunning() && ignoreMuNameWhenProcessing() ? symbolOnly : stored;
    bool selected = selectMapUnit(entry);
    if (!selected && !entry.empty()) {
        // The stored text may be the name alone, or the symbol alone.
        const std::string symbol = lookups_.GetTableValue(mapUnitTable, "MUSYM", "MUName", entry, "LKey", lKey);
        entry = symbol + ": " + entry;
        selected = selectMapUnit(entry);
        if (!selected) {
            entry = batch_.listRunning() ? symbolOnly : stored;
            const std::string name = lookups_.GetTableValue(mapUnitTable, "MUName", "MUSYM", entry, "LKey", lKey);
            entry += ": " + name;
            selected = selectMapUnit(entry);
            if (selected && batch_.listRunning()) {
                batch_.clearMessage();
            }
        }
        if (!selected) {
            report(texts::invalidEntry("Mapping Unit Name", entry));
            return false;
        }
    }
    fireChange(form_.SoilMapUnitBox);
    return true;
}

void RecordTable::loadIdentification()
{
    auto& years = form_.CroppingYearBox;
    const std::string year = text("CalendarYr");
    if (!year.empty()) {
        years.setItemIndex(years.indexOf(year));
    }
    years.setText(year);
    form_.ProducerIDBox.setText(text("ProducerID"));
    form_.TractNumBox.setText(text("TractNum"));
    form_.FieldNumBox.setText(text("FieldNum"));
}

bool RecordTable::loadCrop(std::string_view column, ui::ComboBox& box)
{
    std::string crop = text(column);
    if (isWholeNumber(crop)) {
        crop = lookups_.GetTableValue(cropTable, "Harlwig_Crop_Name", "Crop_Code", crop);
    }
    if (!chooseEntry(box, crop)) {
        report(std::string(texts::unknownCrop) + crop);
        return false;
    }
    return true;
}

bool RecordTable::loadNitrogenInputs()
{
    if (!loadCrop("Crop_Zorv", form_.CropBox)) {
        return false;
    }
    const std::string coverCrop = text("Cover_Crop");
    if (!coverCrop.empty()) {
        auto& box = form_.CoverCropBox;
        box.setItemIndex(box.indexOf(coverCrop));
    }
    form_.AcresBox.setText(text("FieldAcres"));
    form_.SlopeED.setText(text("FieldSlope"));
    if (const std::string rye = text("RYE"); !rye.empty()) {
        form_.RYEBox.setText(rye);
    }
    form_.NAppRateBox.setText(text("N_App_Rate"));
    return true;
}

bool RecordTable::loadPhosphorusInputs()
{
    if (!loadCrop("Crop_Tamb", form_.CropBox2)) {
        return false;
    }
    form_.SoilLossED.setText(text("Soil_Loss"));
    if (const std::string distance = text("RecSlopeDi"); !distance.empty()) {
        chooseEntry(form_.RecSlopeDistCB, distance);
    }
    auto& surface = form_.SoilTestP1ED;
    surface.setText(text("PI_Surface"));
    // The Enter key decides whether the subsoil entries are shown.
    ui::Key enter = ui::returnKey;
    if (surface.onKeyPress) {
        surface.onKeyPress(enter);
    }
    const auto copyWhenShown = [this](std::string_view column, ui::Edit& edit) {
        const std::string value = text(column);
        if (edit.visible() && !value.empty()) {
            edit.setText(value);
        }
    };
    copyWhenShown("PI_Subsoil", form_.SoilTestP2ED);
    if (const std::string ratio = text("WVRSurface"); !ratio.empty()) {
        form_.WVRED1.setText(ratio);
    }
    copyWhenShown("WVRSubsoil", form_.WVRED2);
    return true;
}

bool RecordTable::loadTillages()
{
    const CalculationType type = form_.record.calculationType;
    struct TillageInput {
        std::string_view column;
        ui::ComboBox& box;
        bool methodRuns;
    };
    // The tillage of a method the record does not run has no crop to apply to.
    for (const TillageInput& input : {TillageInput{"Tillage", form_.TillageCBNew, runsTamb(type)},
                                      TillageInput{"Tillage_N", form_.TillageZorvBox, runsZorv(type)}}) {
        std::string tillage = text(input.column);
        if (!input.methodRuns || tillage.empty()) {
            continue;
        }
        if (isWholeNumber(tillage)) {
            tillage = lookups_.GetTableValue(tillageTable, "Tillage", "Tillage_ID", tillage);
        }
        // A tillage the list does not hold would leave the record calculated
        // without one: the lookup the change makes names it as missing.
        if (!chooseEntry(input.box, tillage)
            && lookups_.GetTableValue(tillageTable, "Tillage_ID", "Tillage", tillage) == kLookupError) {
            return false;
        }
    }
    return true;
}

bool RecordTable::loadDrainage()
{
    // A list without the column reads as unanswered during a batch run.
    std::string drained = batch_.listRunning() && !table_.hasField("DrainSystm") ? std::string() : text("DrainSystm");
    if (equalsIgnoringCase(drained, "y")) {
        drained = "Yes";
    } else if (equalsIgnoringCase(drained, "n")) {
        drained = "No";
    }
    if (!form_.DrainageGB.visible()) {
        return true;
    }
    if (equalsIgnoringCase(drained, "yes")) {
        form_.RD_Yes.setChecked(true);
        for (const auto& [column, box] : {std::pair{"DrainSpacg", &form_.DrainageSpacingED},
                                          std::pair{"DrainDepth", &form_.DrainageDepthED}}) {
            if (const std::string value = text(column); !value.empty()) {
                box->setText(value);
            }
        }
    } else if (equalsIgnoringCase(drained, "no")) {
        form_.RD_No.setChecked(true);
    } else if (drained.empty() && batch_.listRunning()) {
        batch_.collect(texts::drainageMissing);
        return false;
    }
    return true;
}

bool RecordTable::loadBmpsAndNutrients()
{
    if (const std::string bmps = text("BMPs"); !bmps.empty()) {
        const std::string acres = text("Acres_Aff");
        double acresValue = 0;
        if (!acres.empty() && !tryTextToNumber(acres, acresValue)) {
            report(texts::bmpAcresNotANumber(acres));
            return false;
        }
        loadParts_.loadBMPs(bmps, text("BMPWidths"), acres);
        // The buffers and BMP 3 reduce the nitrogen lost on the acres they
        // cover, which the BMP dialog asks for and a list may leave out.
        const assessment::BmpValues& bmp = form_.record.bmp;
        const bool acresNeeded = bmp.BufferID1Present || bmp.BufferID2Present || bmp.BMPID3Present;
        if (runsZorv(form_.record.calculationType) && acresNeeded && acres.empty()) {
            report(texts::bmpAcresMissing);
            return false;
        }
    }
    const std::string nutrientIds = text("NutrientID");
    if (!nutrientIds.empty()) {
        return loadParts_.loadNutrients(
            {nutrientIds, text("NutrientLB"), text("Pct_P2O5"), text("AppMethod"), text("ManureP2O5")});
    }
    if (const std::string rate = text("N_App_Rate"); !rate.empty()) {
        auto& box = form_.NAppRateBox;
        box.setText(rate);
        box.show();
        auto& label = form_.NAppRatelbl;
        label.setCaption(std::string(texts::nAppRateCaption));
        label.show();
    }
    return true;
}

} // namespace verdalis::records
