/*
 * Builds the phosphorus rating bar chart from the record's results: four component bars share one
 * color and the total bar has another, all drawn over background bands taken from ratingBands and
 * colored in band order. An unset total gives an empty chart.
 */
#include "phosphorus/phosphorus_rating_chart.h"

#include "phosphorus/tamb_arithmetic.h"

namespace verdalis::phosphorus {

namespace {

inline constexpr Color componentColor{70, 110, 170};
inline constexpr Color totalColor{170, 30, 30};

// The background of each rating band, in the order of the bands.
inline constexpr std::array<Color, ratingBands.size()> bandColors{
    Color{225, 240, 225},
    Color{250, 245, 215},
    Color{250, 225, 205},
    Color{245, 210, 210},
};

} // namespace

ui::BarChartData phosphorusRatingChart(const assessment::PhosphorusResults& p)
{
    // The total stands for the whole rating here: once it is present, the four component indexes
    // are read as present too.
    if (!p.TotalPRating) {
        return {};
    }
    ui::BarChartData chart;
    chart.title = "Phosphorus rating";
    chart.bars = {
        {"Particulate", *p.ParticulateIndex, componentColor},
        {"Soluble", *p.SolubleIndex, componentColor},
        {"Leachate", *p.LeachateIndex, componentColor},
        {"Source", *p.SourceIndex, componentColor},
        {"Total", *p.TotalPRating, totalColor},
    };
    chart.bands = ratingChartBands();
    return chart;
}

std::vector<ui::ValueBand> ratingChartBands()
{
    std::vector<ui::ValueBand> bands;
    // bandColors is sized from ratingBands, so the same index is valid in both arrays.
    for (size_t band = 0; band < ratingBands.size(); ++band) {
        bands.push_back({std::string(ratingBands[band].word), ratingBands[band].upTo, bandColors[band]});
    }
    return bands;
}

} // namespace verdalis::phosphorus
