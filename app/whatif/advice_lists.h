// The advisor's lists: the practices that bring the total N lost down
// most, those that bring the Total P Rating down most, and those that
// reach a rating class with the fewest BMPs; and all of them as CSV.
#pragma once

#include "whatif/practice_advisor.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace verdalis::whatif {

enum class RatingClass { Low, Medium, High, VeryHigh };

// "low", "medium", "high", "very high" (or "very-high"), in any case.
std::optional<RatingClass> ratingClassNamed(std::string_view word);

inline constexpr size_t adviceListLength = 10;

// Only practices both methods calculated to their end are listed; among
// equal figures the practice with fewer BMPs comes first.
std::vector<const PracticeOutcome*> bestByNitrogen(const Advice& advice, size_t count = adviceListLength);
std::vector<const PracticeOutcome*> bestByPhosphorus(const Advice& advice, size_t count = adviceListLength);
std::vector<const PracticeOutcome*> reachingRating(const Advice& advice, RatingClass target,
                                                   size_t count = adviceListLength);

// A line for the assessment as entered ("current"), then the lists
// ("nitrogen", "phosphorus", and "target" with a target), each practice
// with its figures and its reductions against the current assessment.
void writeAdviceCsv(const Advice& advice, std::optional<RatingClass> target, std::ostream& out);

} // namespace verdalis::whatif
