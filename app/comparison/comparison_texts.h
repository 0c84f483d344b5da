// The messages, captions and report lines of the record comparison.
#pragma once

#include <string>
#include <string_view>

namespace verdalis::comparison::texts {

inline constexpr std::string_view dialogCaption = "Session/Record Selection Dialog";
inline constexpr std::string_view beforeNote = "The first selection will be the  BEFORE VALUE";
inline constexpr std::string_view afterNote = "The second selection will be the AFTER VALUE";
// Offered for the calculation on screen. isCurrentCalculation recognises it by searching the
// lowercased item for currentCalculationWords, so the underscores and capitals here do not affect
// matching.
inline constexpr std::string_view currentCalculation = "_USE CURRENT CALCULATION_";
// How an item names the calculation on screen, in any letter case.
inline constexpr std::string_view currentCalculationWords = "use current calculation";
// An entry of the record name list is offered only when its type part, after the '=', equals this
// text in any letter case.
inline constexpr std::string_view comparableType = "ZorvTamb";

inline constexpr std::string_view tooManyRecords = "You cannot compare more than two records.";
inline constexpr std::string_view wrongCount = "Invalid number or records selected.";
// Shown when the tract, field, mapping unit and county of the two sides do not all agree.
inline constexpr std::string_view differentField =
    "Comparison Error!  To run a comparison, \nTract Num, Field Num, County, and Mapping Unit\nmust be the same.";
// Shown when one side is a Zorv calculation and the other a Tamb one; a combined type may pair
// with either.
inline constexpr std::string_view mixedTypes = "You cannot compare an Zorv calculation\nto a Tamb calculation";
// Built at call time because the missing record's name goes between the fixed lines.
inline std::string recordNotFound(std::string_view name)
{
    return "Could not locate record\n" + std::string(name) + "\n" + "in UserInputs.dbf";
}

// Headings written into the printed report above each side's calculation.
inline constexpr std::string_view beforeHeading = "Comparision Results : BEFORE";
inline constexpr std::string_view afterHeading = "Comparision Results : AFTER";

inline constexpr std::string_view nitrogenHeading = "NITROGEN REDUCTIONS/ADDITIONS";
inline constexpr std::string_view phosphorusHeading = "PHOSPHOROUS REDUCTIONS/ADDITIONS";
inline constexpr std::string_view sedimentHeading = "SEDIMENT REDUCTIONS/ADDITIONS";
inline constexpr std::string_view nitrogenUnit = " lbs N/yr/field";
inline constexpr std::string_view phosphorusUnit = " lbs P/yr/field";
inline constexpr std::string_view sedimentUnit = " t/yr/field";

} // namespace verdalis::comparison::texts
