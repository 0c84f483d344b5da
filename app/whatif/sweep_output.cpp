#include "whatif/sweep_output.h"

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

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string jsonString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                quoted += "\\u00";
                quoted += hex[(c >> 4) & 0xf];
                quoted += hex[c & 0xf];
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

std::string ratingWord(const SweepPoint& point)
{
    return point.phosphorus.TotalPRating ? point.phosphorus.RatingWord : std::string();
}

} // namespace

void writeSweepCsv(SweepInput input, const std::vector<SweepPoint>& points, std::ostream& out)
{
    const std::vector<Column> columns = figureColumns();
    out << inputName(input);
    for (const Column& column : columns) {
        out << ',' << column.name;
    }
    out << ",p_rating,error\n";
    for (const SweepPoint& point : points) {
        out << shortestDecimal(point.value);
        for (const Column& column : columns) {
            const std::optional<float> figure = column.figure(point);
            out << ',' << (figure ? shortestSingleDecimal(*figure) : std::string());
        }
        out << ',' << csvField(ratingWord(point)) << ',' << csvField(point.failure) << '\n';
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
