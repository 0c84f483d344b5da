/*
 * Builds the table of sweep figures once. Each entry pairs a script name and a title with an
 * accessor. Nitrogen accessors read a float member of the point's nitrogen results and give
 * nothing when the point has no such results. Phosphorus accessors return the optional member as
 * it stands.
 */
#include "whatif/sweep_figures.h"

namespace verdalis::whatif {

namespace {

std::vector<SweepFigure> makeFigures()
{
    using assessment::NitrogenResults;
    using assessment::PhosphorusResults;
    // Takes a member pointer so that all eight nitrogen figures share one accessor shape.
    auto nitrogen = [](float NitrogenResults::*figure) {
        return [figure](const SweepPoint& point) -> std::optional<float> {
            return point.nitrogen ? std::optional<float>((*point.nitrogen).*figure) : std::nullopt;
        };
    };
    auto phosphorus = [](std::optional<float> PhosphorusResults::*figure) {
        return [figure](const SweepPoint& point) { return point.phosphorus.*figure; };
    };
    return {
        {"n_applied", "N applied", nitrogen(&NitrogenResults::N_Applied)},
        {"n_needed", "N needed", nitrogen(&NitrogenResults::N_Needed_Field)},
        {"n_used_by_crop", "N used by crop", nitrogen(&NitrogenResults::Utilized_N_Crop)},
        {"n_lost_surface", "N lost surface", nitrogen(&NitrogenResults::Excess_N_Surface)},
        {"n_lost_subsurface", "N lost subsurface", nitrogen(&NitrogenResults::N_Lost_Before_BMP)},
        {"n_lost_after_cover_crop", "after cover crop", nitrogen(&NitrogenResults::N_Lost_After_Cover_Crops)},
        {"n_lost_after_bmps", "after BMPs", nitrogen(&NitrogenResults::N_Lost_After_BMP)},
        {"total_n_lost", "Total N lost", nitrogen(&NitrogenResults::Total_N_Lost)},
        {"particulate_p_index", "Particulate P", phosphorus(&PhosphorusResults::ParticulateIndex)},
        {"soluble_p_index", "Soluble P", phosphorus(&PhosphorusResults::SolubleIndex)},
        {"leachate_p_index", "Leachate P", phosphorus(&PhosphorusResults::LeachateIndex)},
        {"source_p_index", "Source P", phosphorus(&PhosphorusResults::SourceIndex)},
        {"total_p_rating", "Total P Rating", phosphorus(&PhosphorusResults::TotalPRating)},
    };
}

} // namespace

const std::vector<SweepFigure>& sweepFigures()
{
    // Built on the first call and shared afterwards, so the order of entries is the column order
    // of every listing.
    static const std::vector<SweepFigure> figures = makeFigures();
    return figures;
}

std::string ratingWordOf(const SweepPoint& point)
{
    // Gives an empty word when TotalPRating is empty, whatever RatingWord holds.
    return point.phosphorus.TotalPRating ? point.phosphorus.RatingWord : std::string();
}

} // namespace verdalis::whatif
