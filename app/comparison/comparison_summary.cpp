/*
 * Turns the captured before and after sides into what a comparison displays. These are log
 * sections with aligned figures and an addition or reduction line, a frame of stars around log
 * lines, label captions with hints, and bar-chart data. The calculation type decides what appears:
 * Zorv gives nitrogen, Tamb gives phosphorus and sediment, and ZorvAndTamb gives both. Phosphorus
 * and sediment are per-acre values multiplied by the acres factor, while nitrogen is used as it
 * is.
 */
#include "comparison/comparison_summary.h"

#include "comparison/comparison_texts.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <algorithm>
#include <cmath>

namespace verdalis::comparison {

namespace {

using assessment::CalculationType;

// Each framed line is "*", 37 characters of right-aligned text, four spaces and "*", so 1 + 37 + 4
// + 1 = 43 matches the star rows.
inline constexpr size_t frameWidth = 43;
inline constexpr size_t framedTextWidth = 37;
inline constexpr size_t ruleLength = 33;
inline constexpr std::string_view indent = "   ";

inline constexpr Color beforeColor{110, 130, 160};
inline constexpr Color afterColor{40, 120, 60};

struct Section {
    std::string_view heading;
    std::string_view beforeLabel;
    std::string_view afterLabel;
    std::string_view unit;
    double before;
    double after;
};

void appendSection(std::vector<LogLine>& lines, const Section& section)
{
    const std::string before = formatNumber("0.00", section.before);
    const std::string after = formatNumber("0.00", section.after);
    // Both figures are padded to the longer one plus 2: before "12.50" and after "3.00" both take
    // 7 columns.
    const size_t width = std::max(before.size(), after.size()) + 2;
    const double difference = section.after - section.before;
    // A zero difference counts as an addition.
    const std::string change = difference >= 0 ? "ADDITION = " : "REDUCTION = ";

    lines.push_back({std::string(section.heading), rtf::styles::boldUnderline});
    lines.push_back({std::string(section.beforeLabel) + alignRight(before, width), rtf::styles::bold});
    lines.push_back({std::string(section.afterLabel) + alignRight(after, width), rtf::styles::bold});
    lines.push_back({std::string(indent) + std::string(ruleLength, '_'), rtf::styles::bold});
    // The difference is printed as its absolute value with up to two decimals: before 10 and after
    // 7.5 give "REDUCTION = 2.5" followed by the unit.
    lines.push_back({std::string(indent) + change + formatNumber("0.##", std::abs(difference)) +
                         std::string(section.unit),
                     rtf::styles::bold});
    // The two blank lines hold a single space each.
    lines.push_back({" "});
    lines.push_back({" "});
}

std::string amountText(double value)
{
    return formatNumber("###,###,###,##0.##", value);
}

// The values differ in size and unit (pounds of nitrogen, pounds of
// phosphorus, tons of soil), so each pair is drawn as a share of its larger
// value, with the amounts and the difference in the labels.
void appendPair(ui::BarChartData& chart, const std::string& what, double before, double after)
{
    const double larger = std::max(before, after);
    // Each bar is a percentage of the pair's larger value: before 40 and after 30 give 100 and 75.
    // When the larger value is 0 or less, both bars are 0, which avoids a division by zero.
    const auto share = [larger](double value) { return larger > 0 ? 100 * value / larger : 0.0; };
    const double difference = after - before;
    chart.bars.push_back({what + " before: " + amountText(before), share(before), beforeColor});
    // The after label shows the signed difference, with a plus sign added for zero or more.
    chart.bars.push_back({"after: " + amountText(after) + " (" + (difference >= 0 ? "+" : "") +
                              amountText(difference) + ")",
                          share(after), afterColor});
}

} // namespace

bool includesZorv(CalculationType type)
{
    return type == CalculationType::Zorv || type == CalculationType::ZorvAndTamb;
}

bool includesTamb(CalculationType type)
{
    return type == CalculationType::Tamb || type == CalculationType::ZorvAndTamb;
}

double acresFactor(const std::string& acresText)
{
    // An empty box leaves the per-acre figures unscaled.
    return acresText.empty() ? 1.0 : textToNumber(acresText);
}

std::vector<LogLine> summaryLines(const ComparedSide& before, const ComparedSide& after, CalculationType type,
                                  double acres)
{
    std::vector<LogLine> lines;
    if (includesZorv(type)) {
        // Nitrogen is used as captured, without the acres factor.
        appendSection(lines, {texts::nitrogenHeading, "   Total N Lost (Before) =", "   Total N Lost (After)  =",
                              texts::nitrogenUnit, before.totalNLost, after.totalNLost});
    }
    if (includesTamb(type)) {
        // Only phosphorus and sediment are scaled: 0.5 lb/ac on 40 acres is reported as 20 lbs per
        // field.
        appendSection(lines, {texts::phosphorusHeading, "   Particulate P (Before) =", "   Particulate P (After)  =",
                              texts::phosphorusUnit, before.particulateP * acres, after.particulateP * acres});
        appendSection(lines, {texts::sedimentHeading, "   Sediment (Before) =", "   Sediment (After)  =",
                              texts::sedimentUnit, before.sediment * acres, after.sediment * acres});
    }
    return lines;
}

std::vector<std::string> framedLines(const std::vector<std::string>& logLines)
{
    // A star row opens and closes the frame around the log lines.
    std::vector<std::string> framed{std::string(frameWidth, '*')};
    for (const std::string& line : logLines) {
        framed.push_back("*" + alignRight(line, framedTextWidth) + "    *");
    }
    framed.emplace_back(frameWidth, '*');
    return framed;
}

ResultLabel nitrogenLabel(const ComparedSide& before, const ComparedSide& after)
{
    // The caption is the signed change in nitrogen with its unit, and the hint lists each side's
    // name and total.
    return {formatNumber("0.##", after.totalNLost - before.totalNLost) + std::string(texts::nitrogenUnit),
            "BEFORE (" + before.name + "):" + "\n" + "     Total N Lost = " + formatNumber("0.##", before.totalNLost) +
                "\n" + "AFTER  (" + after.name + "):" + "\n" + "     Total N Lost = " +
                formatNumber("0.##", after.totalNLost)};
}

ResultLabel phosphorusLabel(const ComparedSide& before, const ComparedSide& after, double acres)
{
    // The caption's change is scaled by acres, while the hint shows the per-acre values as
    // captured.
    return {formatNumber("0.##", (after.particulateP - before.particulateP) * acres) +
                std::string(texts::phosphorusUnit),
            "Particulate P (Before) =" + formatNumber("0.##", before.particulateP) + "\n" + "AFTER  (" + after.name +
                "):" + "\n" + "     Particulate P =" + formatNumber("0.##", after.particulateP)};
}

ui::BarChartData comparisonChart(const ComparedSide& before, const ComparedSide& after, CalculationType type,
                                 double acres)
{
    ui::BarChartData chart;
    // The bars are shares rather than amounts, so the chart's unit is percent and the real amounts
    // stay in the labels.
    chart.title = "Before and after, per field (bars: % of the larger value)";
    chart.unit = "%";
    if (includesZorv(type)) {
        appendPair(chart, "N lost (lbs)", before.totalNLost, after.totalNLost);
    }
    if (includesTamb(type)) {
        appendPair(chart, "Particulate P (lbs)", before.particulateP * acres, after.particulateP * acres);
        appendPair(chart, "Sediment (t)", before.sediment * acres, after.sediment * acres);
    }
    return chart;
}

} // namespace verdalis::comparison
