/*
 * Handles two main form controls. Choosing a receiving slope distance looks up its particulate P
 * delivery factor in PartPDelivery.db in the user tables folder and stores it in the record. Each
 * key pressed in the surface soil test edit is filtered to digits and a decimal point, then the
 * text as it will be after that key decides whether the subsoil test controls show. The key
 * handler works on that prospective text because it runs before the edit applies the key.
 */
#include "phosphorus/soil_inputs.h"

#include "phosphorus/hydrology_texts.h"
#include "phosphorus/table_access.h"
#include "util/text_case.h"
#include "util/number_text.h"
#include "util/text_encoding.h"

namespace verdalis::phosphorus {

namespace {

// Mehlich-3 P per unit of the soil test index, before the weight-to-volume factor.
constexpr double mehlich3PerIndex = 1.2;
constexpr std::string_view subsoilSampled = "y";

bool isNumberKey(ui::Key key)
{
    return key == ui::noKey || key == '.' || (key >= '0' && key <= '9');
}

} // namespace

SoilInputs::SoilInputs(assessment::TForm1& form, ui::Application& application, ui::Dialogs& dialogs)
    : form_(form), application_(application), dialogs_(dialogs)
{
    form_.RecSlopeDistCB.onChange = [this] { RecSlopeDistCBChange(); };
    form_.SoilTestP1ED.onKeyPress = [this](ui::Key& key) { SoilTestP1EDKeyPress(key); };
}

void SoilInputs::RecSlopeDistCBChange()
{
    // The factor is cleared first, so any failure below leaves it empty rather than keeping the
    // previous distance's value.
    std::string& factor = form_.record.hydrology.PartPDelFact;
    factor.clear();
    const std::string distance = form_.RecSlopeDistCB.text();
    const std::string& directory = form_.values.UserTablesDir;
    auto deliveries = openTableIn(directory, "PartPDelivery.db");
    if (!deliveries) {
        dialogs_.warning(std::string(texts::deliveryTableMissing) + directory);
        return;
    }
    if (!deliveries->locate("RecSlopeDist", distance)) {
        dialogs_.error(std::string(texts::slopeDistanceNotFoundStart) + distance +
                       std::string(texts::slopeDistanceNotFoundEnd));
        return;
    }
    factor = deliveries->field("PartPDelFact").asText();
}

void SoilInputs::SoilTestP1EDKeyPress(ui::Key& key)
{
    auto& surfaceTest = form_.SoilTestP1ED;
    if (key == ui::returnKey) {
        key = ui::noKey;
        // Return becomes noKey, which then passes the number check, so the subsoil decision is
        // still made on the current text, set to "0" when it was empty.
        if (surfaceTest.text().empty()) {
            surfaceTest.setText("0");
        }
    }
    // Backspace goes through unchanged and the subsoil controls are not recomputed for it.
    if (key == ui::backspaceKey) {
        return;
    }
    if (!isNumberKey(key)) {
        key = ui::noKey;
        application_.beep();
        return;
    }
    const assessment::MapUnitValues& mapUnit = form_.record.mapUnit;
    // Without a P threshold or a subsoil sample flag on the map unit, the subsoil controls are
    // hidden.
    if (mapUnit.P_Threshold.empty() || mapUnit.SubsoilSample.empty()) {
        showSubsoilControls(false);
        return;
    }
    double index = 0;
    // textAfterKey is used and not the edit's text, because the key has not been applied yet.
    if (!tryTextToNumber(textAfterKey(key), index)) {
        // A second decimal point: the edit keeps a number.
        key = ui::noKey;
        application_.beep();
        return;
    }
    const std::string& entered = form_.WVRED1.text();
    // A weight-to-volume value typed in WVRED1 overrides the map unit's; e.g. index 30 with factor
    // 1.2 gives 30 × 1.2 / 1.2 = 30.
    const double weightToVolume = textToNumber(entered.empty() ? mapUnit.WV_Factor : entered);
    const double mehlich3 = index * mehlich3PerIndex / weightToVolume;
    const bool sampled = toLowerAscii(mapUnit.SubsoilSample) == subsoilSampled;
    // The controls show only when the map unit is marked sampled ("y" in any case) and the
    // threshold is not above the Mehlich-3 value: threshold 25 with Mehlich-3 30 shows them,
    // threshold 40 hides them.
    showSubsoilControls(sampled && !(textToNumber(mapUnit.P_Threshold) > mehlich3));
}

std::string SoilInputs::textAfterKey(ui::Key key) const
{
    const auto& surfaceTest = form_.SoilTestP1ED;
    std::string character;
    // noKey, as after Return, adds nothing, so the result is the text as it stands.
    if (key != ui::noKey) {
        appendUtf8(character, key);
    }
    const std::string& text = surfaceTest.text();
    // With no selection the key goes at the end of the text, whatever the caret position; a
    // selection is replaced, so "12.5" with "2." selected and key '7' gives "175".
    const size_t start = surfaceTest.selLength() == 0 ? text.size() : surfaceTest.selStart();
    const size_t end = surfaceTest.selLength() == 0 ? text.size() : start + surfaceTest.selLength();
    return text.substr(0, start) + character + text.substr(end);
}

void SoilInputs::showSubsoilControls(bool show)
{
    for (ui::Control* subsoilTest : form_.subsoilTestControls()) {
        subsoilTest->setVisible(show);
    }
}

} // namespace verdalis::phosphorus
