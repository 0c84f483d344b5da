/*
 * Keeps one table that maps each sweep input to its command-line name, and both lookups read it.
 * setInput writes a value into the matching control text, or into the record for the BMP acres.
 */
#include "whatif/sweep_input.h"

#include "util/number_text.h"

#include <array>
#include <utility>

namespace verdalis::whatif {

namespace {

inline constexpr std::array<std::pair<SweepInput, std::string_view>, 5> names{{
    {SweepInput::NRate, "n-rate"},
    {SweepInput::SoilTestP, "soil-test-p"},
    {SweepInput::Slope, "slope"},
    {SweepInput::BmpAcres, "bmp-acres"},
    {SweepInput::SoilLoss, "soil-loss"},
}};

} // namespace

std::string_view inputName(SweepInput input)
{
    for (const auto& [named, name] : names) {
        if (named == input) {
            return name;
        }
    }
    // An input missing from the table gets an empty name.
    return {};
}

std::optional<SweepInput> inputNamed(std::string_view name)
{
    // The match is exact and case-sensitive; any other name gives nothing.
    for (const auto& [input, named] : names) {
        if (named == name) {
            return input;
        }
    }
    return std::nullopt;
}

std::vector<std::string> inputNames()
{
    std::vector<std::string> all;
    for (const auto& [input, name] : names) {
        all.emplace_back(name);
    }
    return all;
}

void setInput(assessment::TForm1& form, SweepInput input, double value)
{
    // The value goes in as shortest decimal text, so the calculation reads it as if it had been
    // typed.
    const std::string text = shortestDecimal(value);
    switch (input) {
    case SweepInput::NRate: form.NAppRateBox.setText(text); break;
    case SweepInput::SoilTestP: form.SoilTestP1ED.setText(text); break;
    case SweepInput::Slope: form.SlopeED.setText(text); break;
    case SweepInput::SoilLoss: form.SoilLossED.setText(text); break;
    // The BMP dialog keeps the acres in the record, not in a control.
    case SweepInput::BmpAcres: form.record.bmp.BMPAcres = static_cast<float>(value); break;
    }
}

} // namespace verdalis::whatif
