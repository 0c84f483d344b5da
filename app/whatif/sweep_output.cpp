#include "whatif/sweep_output.h"

#include "tables/csv_writer.h"
#include "util/json_text.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <functional>
#include <optional>

namespace verdalis::whatif {

namespace {

struct Column {
    std::string_view name;
    std::function<std::optional<float>(const SweepPoint&)> figure;
};

std::optional<float> nitrogenFigure(const SweepPoint& point, float assessment::NitrogenResults::*figure)
{
    if (!point.nitrogen) {
        return std::nullopt;
    }
    return (*point.nitrogen).*figure;
}

std::optional<float> phosphorusFigure(const SweepPoint& point,
                                       std::optional<float> assessment::PhosphorusResults::*figure)
{
    return point.phosphorus.*figure;
}

std::vector<Column> figureColumns()
{
    using assessment::NitrogenResults;
    using assessment::PhosphorusResults;
    auto nitrogen = [](float NitrogenResults::*figure) {
        return [figure](const SweepPoint& point) { return nitrogenFigure(point, figure); };
    };
    auto phosphorus = [](std::optional<float> PhosphorusResults::*figure) {
        return [figure](const SweepPoint& point) { return phosphorusFigure(point, figure); };
    };
    return {
        {"n_applied", nitrogen(&NitrogenResults::N_Applied)},
        {"n_needed", nitrogen(&NitrogenResults::N_Needed_Field)},
        {"n_used_by_crop", nitrogen(&NitrogenResults::Utilized_N_Crop)},
        {"n_lost_surface", nitrogen(&NitrogenResults::Excess_N_Surface)},
        {"n_lost_subsurface", nitrogen(&NitrogenResults::N_Lost_Before_BMP)},
        {"n_lost_after_cover_crop", nitrogen(&NitrogenResults::N_Lost_After_Cover_Crops)},
        {"n_lost_after_bmps", nitrogen(&NitrogenResults::N_Lost_After_BMP)},
        {"total_n_lost", nitrogen(&NitrogenResults::Total_N_Lost)},
        {"particulate_p_index", phosphorus(&PhosphorusResults::ParticulateIndex)},
        {"soluble_p_index", phosphorus(&PhosphorusResults::SolubleIndex)},
        {"leachate_p_index", phosphorus(&PhosphorusResults::LeachateIndex)},
        {"source_p_index", phosphorus(&PhosphorusResults::SourceIndex)},
        {"total_p_rating", phosphorus(&PhosphorusResults::TotalPRating)},
    };
}

std::string ratingWord(const SweepPoint& point)
{
    return point.phosphorus.TotalPRating ? point.phosphorus.RatingWord : std::string();
}

} // namespace

void writeSweepCsv(SweepInput input, const std::vector<SweepPoint>& points, std::ostream& out)
{
    const std::vector<Column> columns = figureColumns();
    std::vector<std::string> fields{std::string(inputName(input))};
    for (const Column& column : columns) {
        fields.emplace_back(column.name);
    }
    fields.insert(fields.end(), {"p_rating", "error"});
    out << csvLine(fields);
    for (const SweepPoint& point : points) {
        fields = {shortestDecimal(point.value)};
        for (const Column& column : columns) {
            const std::optional<float> figure = column.figure(point);
            fields.push_back(figure ? shortestSingleDecimal(*figure) : std::string());
        }
        fields.insert(fields.end(), {ratingWord(point), point.failure});
        out << csvLine(fields);
    }
}

void writeSweepJson(SweepInput input, const std::vector<SweepPoint>& points, std::ostream& out)
{
    const std::vector<Column> columns = figureColumns();
    out << "[\n";
    for (size_t index = 0; index < points.size(); ++index) {
        const SweepPoint& point = points[index];
        out << "  {" << jsonString(inputName(input)) << ": " << shortestDecimal(point.value);
        for (const Column& column : columns) {
            const std::optional<float> figure = column.figure(point);
            out << ", " << jsonString(column.name) << ": " << (figure ? shortestSingleDecimal(*figure) : "null");
        }
        const std::string word = ratingWord(point);
        out << ", \"p_rating\": " << (word.empty() ? "null" : jsonString(word));
        out << ", \"error\": " << (point.failure.empty() ? "null" : jsonString(point.failure)) << '}'
            << (index + 1 < points.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

} // namespace verdalis::whatif
