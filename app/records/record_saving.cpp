// Saving the inputs and results as a record of the user table, and
// starting a new record.
#include "records/record_table.h"

#include "records/record_texts.h"
#include "util/field_split.h"
#include "util/number_format.h"
#include "util/text_case.h"

#include <algorithm>
#include <exception>

namespace verdalis::records {

namespace {

using assessment::CalculationType;

bool runsZorv(CalculationType type)
{
    return type == CalculationType::Zorv || type == CalculationType::ZorvAndTamb;
}

bool runsTamb(CalculationType type)
{
    return type == CalculationType::Tamb || type == CalculationType::ZorvAndTamb;
}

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
    const std::string type(modeTypeWord(form_.record.calculationType));

    SuppressRecordLoad = true;
    // A list entry that names a record the open table lacks (another list is
    // open) saves a new record under that name, without a second entry.
    if (saveName->overwrite && table_.locate("RecordName", saveName->name)) {
        table_.edit();
    } else {
        if (!saveName->overwrite) {
            form_.values.RecordNameList.push_back(saveName->name + "=" + type);
        }
        table_.insert();
    }

    // The record is posted with what was written before a column refused a
    // value; the refusal (naming the column and the value) is reported after.
    std::exception_ptr failure;
    try {
        writeRecord(saveName->name);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        table_.post();
    } catch (...) {
        table_.cancel();
        if (!failure) {
            failure = std::current_exception();
        }
    }
    SuppressRecordLoad = false;
    form_.DBGrid1.refresh();
    form_.ResetAllValues(true, true);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void RecordTable::writeRecord(const std::string& name)
{
    const auto& bmp = form_.record.bmp;
    const auto& nutrients = form_.record.nutrients;
    const std::pair<std::string_view, std::string> always[] = {
        {"RecordName", name},
        {"CalendarYr", form_.CroppingYearBox.text()},
        {"ProducerID", form_.ProducerIDBox.text()},
        {"TractNum", form_.TractNumBox.text()},
        {"FieldNum", form_.FieldNumBox.text()},
        {"MODETYPE", std::string(modeTypeWord(form_.record.calculationType))},
        {"County", form_.CountyBox.text()},
        {"MappingUnt", form_.SoilMapUnitBox.text()},
        {"BMPs", bmp.BMPs},
        {"BMPWidths", bmp.BMPWidths},
        {"NutrientID", nutrients.NutrientID},
        {"NutrientLB", nutrients.NutrientLB},
        {"ManureP2O5", nutrients.ManureP2O5},
        {"AppMethod", nutrients.AppMethod},
        {"Pct_P2O5", nutrients.Pct_P2O5},
    };
    for (const auto& [column, value] : always) {
        table_.field(column).setText(value);
    }
    if (runsZorv(form_.record.calculationType)) {
        writeNitrogenInputs();
    }
    if (runsTamb(form_.record.calculationType)) {
        writePhosphorusInputs();
    }
}

void RecordTable::writeIfText(std::string_view column, const ui::Edit& box)
{
    const std::string& value = box.text();
    if (!value.empty()) {
        table_.field(column).setText(value);
    }
}

void RecordTable::writeNitrogenInputs()
{
    table_.field("Crop_Zorv").setText(form_.CropBox.text());
    table_.field("Tillage_N").setText(form_.TillageZorvBox.text());
    table_.field("Cover_Crop").setText(form_.CoverCropBox.text());
    writeIfText("FieldAcres", form_.AcresBox);
    writeIfText("FieldSlope", form_.SlopeED);
    writeIfText("N_App_Rate", form_.NAppRateBox);
    writeIfText("RYE", form_.RYEBox);
    const float acresAffected = form_.record.bmp.BMPAcres;
    if (acresAffected > 0) {
        table_.field("Acres_Aff").setText(formatNumber(acresAffectedFormat, acresAffected));
    } else {
        table_.field("Acres_Aff").setNull();
    }
    for (const ResultColumn& result : nitrogenResultColumns) {
        table_.field(result.column).setFloat(form_.record.nitrogen.*result.result);
    }
}

void RecordTable::writePhosphorusInputs()
{
    table_.field("Crop_Tamb").setText(form_.CropBox2.text());
    table_.field("Tillage").setText(form_.TillageCBNew.text());
    table_.field("Soil_Loss").setText(form_.SoilLossED.text());
    table_.field("RecSlopeDi").setText(form_.RecSlopeDistCB.text());
    const std::pair<const char*, const ui::Edit*> edits[] = {{"PI_Surface", &form_.SoilTestP1ED},
                                                             {"PI_Subsoil", &form_.SoilTestP2ED},
                                                             {"WVRSurface", &form_.WVRED1},
                                                             {"WVRSubsoil", &form_.WVRED2}};
    for (const auto& [column, box] : edits) {
        table_.field(column).setText(box->text());
    }
    if (form_.RD_Yes.checked()) {
        table_.field("DrainSystm").setText("yes");
    } else if (form_.RD_No.checked()) {
        table_.field("DrainSystm").setText("no");
    }
    for (const auto& [column, edit] : {std::pair{"DrainSpacg", &form_.DrainageSpacingED},
                                       std::pair{"DrainDepth", &form_.DrainageDepthED}}) {
        if (edit->visible()) {
            table_.field(column).setText(edit->text());
        }
    }
    if (form_.HydroGB.visible()) {
        for (const ui::RadioButton* condition : form_.hydrologicConditionButtons()) {
            if (condition->checked()) {
                table_.field("HydroCond").setText(condition->caption());
            }
        }
    }
}

void RecordTable::NewRecordBtnClick()
{
    const bool saveable = !form_.CountyBox.text().empty()
                          && !form_.SoilMapUnitBox.text().empty()
                          && form_.record.calculationType != CalculationType::None;
    if (saveable && dialogs_.confirm(texts::saveCurrentRecord)) {
        SaveBtnClick();
        return;
    }
    form_.ResetAllValues(true, true);
}

} // namespace verdalis::records
