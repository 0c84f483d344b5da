/*
 * Builds the four heading lines of a results report from the main form. The first holds the
 * program name, the version and today's date. The second holds the producer, tract, field and
 * year. The third holds the county and the map unit, and the last names the calculation chosen.
 */
#include "program/report_title_block.h"

#include "util/short_date.h"

namespace verdalis::program {

namespace {

std::string calculationName(assessment::CalculationType type)
{
    // None, and any value outside the listed cases, fall through to "none chosen".
    switch (type) {
    case assessment::CalculationType::Zorv: return "Zorv (nitrogen lost)";
    case assessment::CalculationType::Tamb: return "Tamb (phosphorus rating)";
    case assessment::CalculationType::ZorvAndTamb: return "Zorv and Tamb (nitrogen lost and phosphorus rating)";
    case assessment::CalculationType::None: break;
    }
    return "none chosen";
}

// "Label: value" pairs on one line; an empty value shows as "-".
std::string fieldsLine(std::initializer_list<std::pair<const char*, std::string>> fields)
{
    std::string line;
    for (const auto& [label, value] : fields) {
        if (!line.empty()) {
            line += "    ";
        }
        // Pairs are separated by four spaces. With Producer "A12" and an empty Tract, this gives
        // "Producer: A12    Tract: -".
        line += std::string(label) + ": " + (value.empty() ? std::string("-") : value);
    }
    return line;
}

} // namespace

std::vector<std::string> reportTitleBlock(assessment::TForm1& form, const ui::LocalDateTime& now)
{
    // The year, month and day of the local date are converted to ints for CalendarDate; month and
    // day pass through unsigned first.
    const CalendarDate today{static_cast<int>(now.date.year()), static_cast<int>(unsigned(now.date.month())),
                             static_cast<int>(unsigned(now.date.day()))};
    return {
        "Verdalis " + form.values.VersionNumberText + " - Nutrient Loss Assessment    " +
            ShortDateFormat().format(today),
        fieldsLine({{"Producer", form.ProducerIDBox.text()},
                    {"Tract", form.TractNumBox.text()},
                    {"Field", form.FieldNumBox.text()},
                    {"Year", form.CroppingYearBox.text()}}),
        fieldsLine({{"County", form.CountyBox.text()}, {"Map unit", form.SoilMapUnitBox.text()}}),
        fieldsLine({{"Calculation", calculationName(form.record.calculationType)}}),
    };
}

} // namespace verdalis::program
