// Saving the inputs and results as a record of the user table, and
// starting a new record.
#include "records/record_table.h"

#include "records/record_texts.h"
#include "util/field_split.h"
#include "util/number_format.h"
#include "util/text_case.h"

#include <algorithm>
#include <tuple>

namespace verdalis::records {

namespace {

using assessment::CalculationType;

// True for the two types whose records carry the Zorv inputs and the nitrogen results.
bool runsZorv(CalculationType type)
{
    return type == CalculationType::Zorv || type == CalculationType::ZorvAndTamb;
}

// True for the two types whose records carry the Tamb inputs, drainage and hydrologic condition.
bool runsTamb(CalculationType type)
{
    return type == CalculationType::Tamb || type == CalculationType::ZorvAndTamb;
}

// Any type other than Zorv and Tamb gives ZorvTamb. The save path reaches this only after
// enoughToSave has ruled out None.
std::string_view modeTypeWord(CalculationType type)
{
    switch (type) {
    case CalculationType::Zorv: return "Zorv";
    case CalculationType::Tamb: return "Tamb";
    default: return "ZorvTamb";
    }
}

inline constexpr std::string_view acresAffectedFormat = "0.##";

// The nitrogen results, by column, in the order they are written.
struct ResultColumn {
    std::string_view column;
    float assessment::NitrogenResults::*result;
};
constexpr ResultColumn nitrogenResultColumns[] = {
    {"N_App_Acrs", &assessment::NitrogenResults::N_Applied},
    {"Exss_N_Acr", &assessment::NitrogenResults::Excess_N},
    {"Exss_N_Sur", &assessment::NitrogenResults::Excess_N_Surface},
    {"Exss_N_Sub", &assessment::NitrogenResults::Excess_N_Subsurface},
    {"N_Needed", &assessment::NitrogenResults::N_Needed_Field},
    {"Util_NCrop", &assessment::NitrogenResults::Utilized_N_Crop},
    {"NLostCrop", &assessment::NitrogenResults::N_Lost_After_Crop},
    {"NLostB4BMP", &assessment::NitrogenResults::N_Lost_Before_BMP},
    {"NLostCvCrp", &assessment::NitrogenResults::N_Lost_After_Cover_Crops},
    {"NLostBMP", &assessment::NitrogenResults::N_Lost_After_BMP},
    {"TotalNLost", &assessment::NitrogenResults::Total_N_Lost},
};

} // namespace

// Requires a county, a map unit and a calculation type. A Zorv run also needs a crop and field
// acres, and a Tamb run needs its own crop, so a Tamb record with an empty CropBox2 cannot be
// saved.
bool RecordTable::enoughToSave()
{
    const CalculationType type = form_.record.calculationType;
    if (form_.CountyBox.text().empty() || form_.SoilMapUnitBox.text().empty() || type == CalculationType::None) {
        return false;
    }
    if (runsZorv(type) && (form_.CropBox.text().empty() || form_.AcresBox.text().empty())) {
        return false;
    }
    return !runsTamb(type) || !form_.CropBox2.text().empty();
}

// Keeps asking until the user cancels, enters a new name, or confirms overwriting an existing one;
// an empty name or a declined overwrite asks again. Names are matched, ignoring case, against the
// part before '=' of each list line, so "north40" matches "North40=Zorv".
std::optional<RecordTable::SaveName> RecordTable::askSaveName()
{
    const auto& names = form_.values.RecordNameList;
    for (;;) {
        const auto entered = dialogs_.inputQuery(texts::saveNameCaption, texts::saveNamePrompt, {});
        if (!entered) {
            dialogs_.showMessage(texts::notSaved);
            return std::nullopt;
        }
        const std::string& name = *entered;
        if (name.empty()) {
            dialogs_.error(texts::saveNameMissing);
            continue;
        }
        const bool exists = std::ranges::any_of(
            names, [&name](const std::string& line) { return equalsIgnoringCase(GetField(line, 1, '='), name); });
        if (!exists) {
            return SaveName{name, false};
        }
        if (dialogs_.confirm(texts::overwriteQuestion(name))) {
            return SaveName{name, true};
        }
    }
}

void RecordTable::SaveBtnClick()
{
    if (!enoughToSave()) {
        dialogs_.error(texts::notEnoughToSave);
        return;
    }
    const auto saveName = askSaveName();
    if (!saveName) {
        return;
    }
    // Every value is checked before the table is touched: a value the
    // record cannot hold saves nothing and leaves the inputs for the user
    // to correct.
    const std::vector<SavedValue> values = valuesToSave(saveName->name);
    if (const std::string refusals = refusalsOf(values); !refusals.empty()) {
        dialogs_.error(refusals);
        return;
    }
    if (const auto failure = writeRecord(*saveName, values)) {
        dialogs_.error(*failure);
        return;
    }
    // Only a new name is added to the list, as name=type. An overwrite keeps the single entry it
    // already has.
    if (!saveName->overwrite) {
        const std::string type(modeTypeWord(form_.record.calculationType));
        form_.values.RecordNameList.push_back(saveName->name + "=" + type);
    }
    form_.DBGrid1.refresh();
    // The inputs are reset only after a successful write. Every earlier return leaves them as they
    // were.
    form_.ResetAllValues(true, true);
}

// Collects the refusal of every value, one per line, so the user sees all of them at once rather
// than only the first.
std::string RecordTable::refusalsOf(const std::vector<SavedValue>& values)
{
    std::string refusals;
    for (const SavedValue& saved : values) {
        if (const auto refusal = records::refusalOf(table_.field(saved.column).definition(), saved)) {
            refusals += (refusals.empty() ? "" : "\n") + *refusal;
        }
    }
    return refusals;
}

// Returns the message of the first failure, or nothing when the record was posted. The locate
// moves the cursor, so the whole write runs inside withoutRecordLoad, which keeps the found record
// from being loaded into the inputs.
std::optional<std::string> RecordTable::writeRecord(const SaveName& saveName, const std::vector<SavedValue>& values)
{
    std::optional<std::string> failure;
    withoutRecordLoad([&] {
        // A list entry that names a record the open table lacks (another
        // list is open) saves a new record under that name, without a
        // second entry.
        if (saveName.overwrite && table_.locate("RecordName", saveName.name)) {
            table_.edit();
        } else {
            table_.insert();
        }
        for (const SavedValue& saved : values) {
            try {
                writeValue(saved);
            } catch (const std::exception&) {
                failure = engineRefusal(saved);
                break;
            }
        }
        if (!failure) {
            try {
                table_.post();
            } catch (const std::exception& error) {
                failure = std::string(texts::notSavedBecause) + error.what();
            }
        }
        // Cancelling drops the edited or inserted record, so a failed save leaves the table as it
        // was.
        if (failure) {
            table_.cancel();
        }
    });
    return failure;
}

// A string is set as text and a double as a float. The remaining alternative sets the column to
// null.
void RecordTable::writeValue(const SavedValue& saved)
{
    Field field = table_.field(saved.column);
    if (const auto* text = std::get_if<std::string>(&saved.value)) {
        field.setText(*text);
    } else if (const auto* number = std::get_if<double>(&saved.value)) {
        field.setFloat(*number);
    } else {
        field.setNull();
    }
}

std::vector<SavedValue> RecordTable::valuesToSave(const std::string& name)
{
    const auto& bmp = form_.record.bmp;
    const auto& nutrients = form_.record.nutrients;
    // These columns are written for every calculation type, even when they are empty.
    std::vector<SavedValue> values{
        {"RecordName", "Record name", name},
        {"CalendarYr", "Calendar Year", form_.CroppingYearBox.text()},
        {"ProducerID", "Producer ID", form_.ProducerIDBox.text()},
        {"TractNum", "Tract Number", form_.TractNumBox.text()},
        {"FieldNum", "Field Number", form_.FieldNumBox.text()},
        {"MODETYPE", "Calculation", std::string(modeTypeWord(form_.record.calculationType))},
        {"County", "County", form_.CountyBox.text()},
        {"MappingUnt", "Mapping Unit", form_.SoilMapUnitBox.text()},
        {"BMPs", "BMPs", bmp.BMPs},
        {"BMPWidths", "BMP widths", bmp.BMPWidths},
        {"NutrientID", "Nutrient sources", nutrients.NutrientID},
        {"NutrientLB", "Nutrient amounts", nutrients.NutrientLB},
        {"ManureP2O5", "Manure P2O5", nutrients.ManureP2O5},
        {"AppMethod", "Application methods", nutrients.AppMethod},
        {"Pct_P2O5", "% P2O5", nutrients.Pct_P2O5},
    };
    if (runsZorv(form_.record.calculationType)) {
        addNitrogenInputs(values);
    }
    if (runsTamb(form_.record.calculationType)) {
        addPhosphorusInputs(values);
    }
    return values;
}

void RecordTable::addIfText(std::vector<SavedValue>& values, SavedValue saved)
{
    // Callers pass only text values here. An empty one is not added, so that column is not written
    // at all.
    if (!std::get<std::string>(saved.value).empty()) {
        values.push_back(std::move(saved));
    }
}

void RecordTable::addNitrogenInputs(std::vector<SavedValue>& values)
{
    values.push_back({"Crop_Zorv", "Crop", form_.CropBox.text()});
    values.push_back({"Tillage_N", "Tillage", form_.TillageZorvBox.text()});
    values.push_back({"Cover_Crop", "Cover Crop", form_.CoverCropBox.text()});
    addIfText(values, {"FieldAcres", "Field Acres", form_.AcresBox.text()});
    addIfText(values, {"FieldSlope", "Field Slope", form_.SlopeED.text()});
    addIfText(values, {"N_App_Rate", "N Application Rate", form_.NAppRateBox.text()});
    addIfText(values, {"RYE", "Realistic Yield", form_.RYEBox.text()});
    const float acresAffected = form_.record.bmp.BMPAcres;
    // Without BMP acres an explicit null is written rather than leaving the column out, so an
    // overwritten record loses its old acres.
    if (acresAffected > 0) {
        values.push_back({"Acres_Aff", "BMP acres", formatNumber(acresAffectedFormat, acresAffected)});
    } else {
        values.push_back({"Acres_Aff", "BMP acres", EmptyValue{}});
    }
    for (const ResultColumn& result : nitrogenResultColumns) {
        // Each float result is widened to double and saved under its column name, which also
        // serves as its label in refusals.
        values.push_back({result.column, result.column, double{form_.record.nitrogen.*result.result}});
    }
}

void RecordTable::addPhosphorusInputs(std::vector<SavedValue>& values)
{
    values.push_back({"Crop_Tamb", "Most Erosive Crop/Waste Applied", form_.CropBox2.text()});
    values.push_back({"Tillage", "Tillage (Tamb)", form_.TillageCBNew.text()});
    values.push_back({"Soil_Loss", "Soil Loss", form_.SoilLossED.text()});
    values.push_back({"RecSlopeDi", "Receiving Slope Dist.", form_.RecSlopeDistCB.text()});
    values.push_back({"PI_Surface", "Soil Test P 0\"-8\"", form_.SoilTestP1ED.text()});
    values.push_back({"PI_Subsoil", "Soil Test P 28\"-32\"", form_.SoilTestP2ED.text()});
    values.push_back({"WVRSurface", "Weight: Volume 0\"-8\"", form_.WVRED1.text()});
    values.push_back({"WVRSubsoil", "Weight: Volume 28\"-32\"", form_.WVRED2.text()});
    // With neither drainage button checked, no drainage value is written.
    if (form_.RD_Yes.checked()) {
        values.push_back({"DrainSystm", "Drainage", std::string("yes")});
    } else if (form_.RD_No.checked()) {
        values.push_back({"DrainSystm", "Drainage", std::string("no")});
    }
    using DrainageEdit = std::tuple<const char*, const char*, const ui::Edit*>;
    for (const auto& [column, field, edit] : {DrainageEdit{"DrainSpacg", "Drain Spacing", &form_.DrainageSpacingED},
                                              DrainageEdit{"DrainDepth", "Drain Depth", &form_.DrainageDepthED}}) {
        // Spacing and depth are saved only while their edits are shown.
        if (edit->visible()) {
            values.push_back({column, field, edit->text()});
        }
    }
    // The caption of the checked button is saved. With the group hidden, no hydrologic condition
    // is written.
    if (form_.HydroGB.visible()) {
        for (const ui::RadioButton* button : {&form_.HCGood, &form_.HCFair, &form_.HCPoor}) {
            if (button->checked()) {
                values.push_back({"HydroCond", "Hydrologic Condition", button->caption()});
            }
        }
    }
}

void RecordTable::NewRecordBtnClick()
{
    // This is a looser test than enoughToSave: the offer is still made without a crop or acres,
    // and SaveBtnClick then refuses the save.
    const bool saveable = !form_.CountyBox.text().empty()
                          && !form_.SoilMapUnitBox.text().empty()
                          && form_.record.calculationType != CalculationType::None;
    // When the user agrees, SaveBtnClick resets the inputs only if the record is saved, so a
    // cancelled or refused save keeps them. Declining, or having nothing to save, resets at once.
    if (saveable && dialogs_.confirm(texts::saveCurrentRecord)) {
        SaveBtnClick();
        return;
    }
    form_.ResetAllValues(true, true);
}

} // namespace verdalis::records
