/*
 * Refuses the number boxes the chosen methods read. The boxes are checked in a fixed order and the
 * first refusal is answered. Each box is trimmed first. An empty box passes, text that does not
 * convert is refused with the text quoted, and a converted value is held to its bound.
 */
#include "assessment/input_checks.h"

#include "util/number_text.h"
#include "util/text_trim.h"

#include <vector>

namespace verdalis::assessment {

namespace {

enum class Bound { AboveZero, NotNegative };

struct NumberInput {
    std::string_view field;
    const ui::Edit& box;
    Bound bound;
};

std::optional<std::string> refusalOf(const NumberInput& input)
{
    const std::string text(trimText(input.box.text()));
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    // Only text that converts reaches the bound checks, so a refusal names either the text or the
    // bound, never both.
    if (!tryTextToNumber(text, value)) {
        return std::string(input.field) + ": '" + text + "' is not a number.";
    }
    // The negated comparisons also refuse a value that compares false both ways, such as NaN,
    // which value <= 0 would let through.
    if (input.bound == Bound::AboveZero && !(value > 0)) {
        return std::string(input.field) + " must be greater than 0.";
    }
    if (input.bound == Bound::NotNegative && !(value >= 0)) {
        return std::string(input.field) + " must not be negative.";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> impossibleInput(const MainFormControls& form, bool zorv, bool tamb)
{
    std::vector<NumberInput> inputs;
    if (zorv) {
        // Order decides which message wins: with acres "0" and slope "-1" only "Field Acres must
        // be greater than 0." is answered.
        inputs.push_back({"Field Acres", form.AcresBox, Bound::AboveZero});
        // The nitrogen method reads the rate only while its box is shown.
        if (form.NAppRateBox.visible()) {
            inputs.push_back({"N Application Rate", form.NAppRateBox, Bound::NotNegative});
        }
        inputs.push_back({"RYE", form.RYEBox, Bound::NotNegative});
        inputs.push_back({"Field Slope", form.SlopeED, Bound::NotNegative});
    }
    if (tamb) {
        inputs.push_back({"Soil Loss", form.SoilLossED, Bound::NotNegative});
        inputs.push_back({"Soil Test 0\" - 8\"", form.SoilTestP1ED, Bound::NotNegative});
        // The subsoil test is checked only while its box shows, so a hidden box holding bad text
        // never blocks a calculation.
        if (form.SoilTestP2ED.visible()) {
            inputs.push_back({"Soil Test 28\" - 32\"", form.SoilTestP2ED, Bound::NotNegative});
        }
    }
    for (const NumberInput& input : inputs) {
        if (auto refusal = refusalOf(input)) {
            return refusal;
        }
    }
    return std::nullopt;
}

} // namespace verdalis::assessment
