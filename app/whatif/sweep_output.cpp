/*
 * Writes sweep points as CSV or as JSON with the same columns. Each row has the input's value,
 * every sweep figure in sweepFigures order, the rating word and the failure text. A figure that
 * was not reached is written as an empty field in CSV and as null in JSON.
 */
#include "whatif/sweep_output.h"

#include "whatif/sweep_figures.h"

#include "tables/csv_writer.h"
#include "util/json_text.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <optional>

namespace verdalis::whatif {

void writeSweepCsv(SweepInput input, const std::vector<SweepPoint>& points, std::ostream& out)
{
    const std::vector<SweepFigure>& columns = sweepFigures();
    std::vector<std::string> fields{std::string(inputName(input))};
    for (const SweepFigure& column : columns) {
        fields.emplace_back(column.name);
    }
    // The two columns after the figures are not sweep figures, so they are named here.
    fields.insert(fields.end(), {"p_rating", "error"});
    out << csvLine(fields);
    for (const SweepPoint& point : points) {
        // The header's field vector is reused, starting each row again from the input value.
        fields = {shortestDecimal(point.value)};
        for (const SweepFigure& column : columns) {
            const std::optional<float> figure = column.of(point);
            fields.push_back(figure ? shortestSingleDecimal(*figure) : std::string());
        }
        fields.insert(fields.end(), {ratingWordOf(point), point.failure});
        out << csvLine(fields);
    }
}

void writeSweepJson(SweepInput input, const std::vector<SweepPoint>& points, std::ostream& out)
{
    const std::vector<SweepFigure>& columns = sweepFigures();
    out << "[\n";
    for (size_t index = 0; index < points.size(); ++index) {
        const SweepPoint& point = points[index];
        out << "  {" << jsonString(inputName(input)) << ": " << shortestDecimal(point.value);
        for (const SweepFigure& column : columns) {
            const std::optional<float> figure = column.of(point);
            out << ", " << jsonString(column.name) << ": " << (figure ? shortestSingleDecimal(*figure) : "null");
        }
        const std::string word = ratingWordOf(point);
        // Gives null until the rating was reached.
        out << ", \"p_rating\": " << (word.empty() ? "null" : jsonString(word));
        // A comma follows every object except the last, so the array stays valid JSON.
        out << ", \"error\": " << (point.failure.empty() ? "null" : jsonString(point.failure)) << '}'
            << (index + 1 < points.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

} // namespace verdalis::whatif
