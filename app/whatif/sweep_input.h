// The inputs a sweep can vary, each by its command-line name, and how a
// value is read from and written to the main window's inputs.
#pragma once

#include "assessment/main_form.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdalis::whatif {

enum class SweepInput { NRate, SoilTestP, Slope, BmpAcres, SoilLoss };

// "n-rate", "soil-test-p", "slope", "bmp-acres", "soil-loss".
std::string_view inputName(SweepInput input);
std::optional<SweepInput> inputNamed(std::string_view name);
std::vector<std::string> inputNames();

// Puts the value in the input as if it had been entered.
void setInput(assessment::TForm1& form, SweepInput input, double value);

} // namespace verdalis::whatif
