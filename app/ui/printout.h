// A document as it is printed or saved as PDF: a title block at the head of
// the first page, then the text with each chart under the lines it belongs
// to. Every path that prints or writes a report makes the same printout.
#pragma once

#include "richtext/document.h"
#include "ui/bar_chart.h"
#include "ui/line_chart.h"

#include <string>
#include <vector>

namespace verdalis::ui {

struct PlacedChart {
    BarChartData chart;
    // The number of text lines above the chart (0: before the first line).
    size_t afterLine = 0;
    // Drawn instead of the bars when it is not empty.
    LineChartData lines;
};

struct Printout {
    Printout() = default;
    // A plain document: no title block, no charts.
    Printout(rtf::Document document) : text(std::move(document)) {} // NOLINT(google-explicit-constructor)

    // Lines set in bold above the text, with a rule below them.
    std::vector<std::string> titleBlock;
    rtf::Document text;
    // In the order of their lines.
    std::vector<PlacedChart> charts;
};

} // namespace verdalis::ui
