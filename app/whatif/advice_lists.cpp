/*
 * Ranks a practice advisor's outcomes into short lists and writes them as CSV. smallest keeps the
 * outcomes that were calculated and carry a figure, sorts them by it, smallest first, and keeps
 * the first few; bestByNitrogen and bestByPhosphorus pass it the total N lost or the Total P
 * Rating. reachingRating instead keeps, in their given order, the outcomes whose rating class is
 * at or below a target. writeAdviceCsv writes a header, the current assessment, then each list,
 * every line with its reductions against the current figures.
 */
#include "whatif/advice_lists.h"

#include "tables/csv_writer.h"
#include "util/number_format.h"
#include "util/text_case.h"

#include <algorithm>
#include <array>
#include <functional>

namespace verdalis::whatif {

namespace {

// Five names for four classes: both spellings of very high map to VeryHigh. The names are lower
// case because ratingClassNamed lowers the word before comparing.
inline constexpr std::array<std::pair<std::string_view, RatingClass>, 5> classNames{{
    {"low", RatingClass::Low},
    {"medium", RatingClass::Medium},
    {"high", RatingClass::High},
    {"very high", RatingClass::VeryHigh},
    {"very-high", RatingClass::VeryHigh},
}};

bool calculated(const PracticeOutcome& outcome)
{
    // An outcome counts as calculated only when it carries no failure text.
    return outcome.failure.empty();
}

// Of the calculated outcomes with the figure, the `count` smallest by it.
std::vector<const PracticeOutcome*> smallest(const Advice& advice, size_t count,
                                             const std::function<std::optional<float>(const PracticeOutcome&)>& figure)
{
    std::vector<const PracticeOutcome*> listed;
    for (const PracticeOutcome& outcome : advice.outcomes) {
        if (calculated(outcome) && figure(outcome)) {
            listed.push_back(&outcome);
        }
    }
    // The stable sort keeps outcomes with equal figures in the order advice.outcomes holds them;
    // every outcome kept here passed the figure test, so its figure is present.
    std::ranges::stable_sort(listed, {}, [&figure](const PracticeOutcome* outcome) { return *figure(*outcome); });
    // When fewer than count outcomes qualify, all of them are kept.
    listed.resize(std::min(count, listed.size()));
    return listed;
}

std::optional<float> totalNLost(const CalculatedFigures& figures)
{
    // Without nitrogen figures there is no total, which leaves the outcome out of the nitrogen
    // list and its CSV fields empty.
    return figures.nitrogen ? std::optional<float>(figures.nitrogen->Total_N_Lost) : std::nullopt;
}

std::optional<float> totalPRating(const CalculatedFigures& figures)
{
    return figures.phosphorus.TotalPRating;
}

std::string figureText(std::optional<float> figure)
{
    return figure ? shortestSingleDecimal(*figure) : std::string();
}

std::string reductionText(std::optional<float> current, std::optional<float> figure)
{
    // The current figure minus the practice's, so a positive result is a reduction: 12.5 against
    // 10 gives 2.5. Empty when either figure is missing.
    return current && figure ? shortestSingleDecimal(*current - *figure) : std::string();
}

void writeLine(std::ostream& out, std::string_view list, size_t rank, const Practice& practice,
               const CalculatedFigures& figures, const CalculatedFigures& current)
{
    // The columns follow the header in writeAdviceCsv; the rating word is written only when a
    // Total P Rating is present.
    out << csvLine({std::string(list), std::to_string(rank), practice.label, practice.ids, practice.widths,
                    practice.acres, figureText(totalNLost(figures)),
                    reductionText(totalNLost(current), totalNLost(figures)), figureText(totalPRating(figures)),
                    figures.phosphorus.TotalPRating ? figures.phosphorus.RatingWord : std::string(),
                    reductionText(totalPRating(current), totalPRating(figures)), figures.failure});
}

} // namespace

std::optional<RatingClass> ratingClassNamed(std::string_view word)
{
    const std::string lower = toLowerAscii(word);
    for (const auto& [name, ratingClass] : classNames) {
        if (lower == name) {
            return ratingClass;
        }
    }
    return std::nullopt;
}

std::vector<const PracticeOutcome*> bestByNitrogen(const Advice& advice, size_t count)
{
    return smallest(advice, count, [](const PracticeOutcome& outcome) { return totalNLost(outcome); });
}

std::vector<const PracticeOutcome*> bestByPhosphorus(const Advice& advice, size_t count)
{
    return smallest(advice, count, [](const PracticeOutcome& outcome) { return totalPRating(outcome); });
}

std::vector<const PracticeOutcome*> reachingRating(const Advice& advice, RatingClass target, size_t count)
{
    std::vector<const PracticeOutcome*> reaching;
    for (const PracticeOutcome& outcome : advice.outcomes) {
        // A rating word not among classNames leaves the outcome out; because RatingClass is
        // declared from Low up to VeryHigh, a target of Medium accepts Low and Medium.
        const std::optional<RatingClass> reached = ratingClassNamed(outcome.phosphorus.RatingWord);
        if (calculated(outcome) && outcome.phosphorus.TotalPRating && reached && *reached <= target) {
            reaching.push_back(&outcome);
            // Stops once count outcomes have qualified.
            if (reaching.size() == count) {
                break;
            }
        }
    }
    // The outcomes come fewer BMPs first.
    return reaching;
}

void writeAdviceCsv(const Advice& advice, std::optional<RatingClass> target, std::ostream& out)
{
    out << csvLine({"list", "rank", "practice", "bmp_ids", "bmp_widths", "bmp_acres", "total_n_lost", "n_reduction",
                    "total_p_rating", "p_rating", "p_reduction", "error"});
    // The current assessment is ranked 0 and measured against itself, so its reductions are zero
    // wherever its figures exist.
    writeLine(out, "current", 0, advice.current.practice, advice.current, advice.current);
    const auto writeList = [&](std::string_view name, const std::vector<const PracticeOutcome*>& listed) {
        for (size_t rank = 0; rank < listed.size(); ++rank) {
            writeLine(out, name, rank + 1, listed[rank]->practice, *listed[rank], advice.current);
        }
    };
    writeList("nitrogen", bestByNitrogen(advice));
    writeList("phosphorus", bestByPhosphorus(advice));
    if (target) {
        // Each list takes the default length, adviceListLength; the target list is written only
        // when a target is given.
        writeList("target", reachingRating(advice, *target));
    }
}

} // namespace verdalis::whatif
