// What a comparison shows of its two sides: the summary sections of the
// calculation log, the frame around them at the end of the report, the
// texts of the Main tab's labels, and the before/after chart.
#pragma once

#include "assessment/assessment_record.h"
#include "richtext/document.h"
#include "ui/bar_chart.h"

#include <string>
#include <vector>

namespace verdalis::comparison {

// One side as captured after its calculation; a value of a method the
// side's type does not include stays 0.
struct ComparedSide {
    std::string name;
    assessment::CalculationType type = assessment::CalculationType::None;
    double totalNLost = 0;
    // lb/ac.
    double particulateP = 0;
    // t/ac/yr.
    double sediment = 0;
};

bool includesZorv(assessment::CalculationType type);
bool includesTamb(assessment::CalculationType type);

struct LogLine {
    std::string text;
    rtf::FontStyle style = rtf::styles::plain;
};

// The acres of the field as a factor: the acres box read as a number, or 1
// when the box is empty. Raises ConversionError for any other text.
double acresFactor(const std::string& acresText);

// The sections the type calls for (nitrogen for Zorv, phosphorus and
// sediment for Tamb), each with its heading, the before and after values,
// the rule and the addition or reduction line, then two blank lines.
std::vector<LogLine> summaryLines(const ComparedSide& before, const ComparedSide& after,
                                  assessment::CalculationType type, double acres);

// The log lines right-aligned in a frame of stars.
std::vector<std::string> framedLines(const std::vector<std::string>& logLines);

struct ResultLabel {
    std::string caption;
    std::string hint;
};
ResultLabel nitrogenLabel(const ComparedSide& before, const ComparedSide& after);
ResultLabel phosphorusLabel(const ComparedSide& before, const ComparedSide& after, double acres);

// Nitrogen lost, particulate P and sediment of the field, before and after
// side by side, each pair as shares of its larger value, the after bar
// labelled with the difference.
ui::BarChartData comparisonChart(const ComparedSide& before, const ComparedSide& after,
                                 assessment::CalculationType type, double acres);

} // namespace verdalis::comparison
