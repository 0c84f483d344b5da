/*
 * Builds a small PDF 1.4 file by hand from a Printout: bold title lines with a rule under them,
 * then each paragraph as one line of Courier, with bar charts placed between the lines and a page
 * footer. PageBuilder hands out vertical room from the top down and starts a new page's content
 * stream when a block no longer fits. addLine and addChart append drawing operators to the current
 * stream. plainPdf then wraps the page streams in catalog, page-tree, font and page objects,
 * records each object's byte offset, and writes the cross-reference table and trailer;
 * PlainPdfWriter saves the result atomically.
 */
#include "ui/plain_pdf_writer.h"

#include "util/atomic_file_write.h"
#include "util/number_format.h"

#include <algorithm>
#include <cstdio>

namespace verdalis::ui {

namespace {

// US Letter size in points, at 72 points per inch.
inline constexpr double pageWidth = 612;
inline constexpr double pageHeight = 792;
// The same margin applies on every side; the footer sits at half of it, in the bottom margin.
inline constexpr double margin = 40;
inline constexpr double lineFontSize = 9;
inline constexpr double lineHeight = 11;
inline constexpr double chartHeight = 260;
inline constexpr double footerFontSize = 8;
inline constexpr double chartTitleSize = 10;
inline constexpr double chartFontSize = 7;
// Courier's advance is 600/1000 of the font size.
inline constexpr double courierAdvance = 0.6;
// Shares of the 532-point usable width: 191.52 points for the bar labels, 16% kept right of the
// plot for the value text, and the remaining 255.36 points for the plot itself.
inline constexpr double labelShare = 0.36;
inline constexpr double valueShare = 0.16;
// Bars fill 70% of their row's height, centred in the row.
inline constexpr double barShareOfRow = 0.7;

std::string number(double value)
{
    char text[32];
    // Fixed two-decimal notation never produces an exponent, which PDF numbers cannot contain; 0.5
    // gives "0.50".
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string colourOperator(const Color& colour, const char* op)
{
    // Scales each 0-255 component to PDF's 0-1 range, so red 255 becomes 1.00; op selects the
    // operator, rg for the fill colour here.
    return number(colour.red / 255.0) + " " + number(colour.green / 255.0) + " " + number(colour.blue / 255.0) + " " +
           op + "\n";
}

// A PDF string of the UTF-8 text in the fonts' Latin-1 encoding.
std::string pdfString(std::string_view text)
{
    std::string out = "(";
    for (size_t index = 0; index < text.size(); ++index) {
        unsigned code = static_cast<unsigned char>(text[index]);
        // A two-byte UTF-8 sequence decodes to a code point up to 0x7FF; anything above 0xFF
        // becomes '?' below.
        if (code >= 0xC0 && code < 0xE0 && index + 1 < text.size()) {
            code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(text[++index]) & 0x3F);
        } else if (code >= 0x80) {
            // Longer sequences and stray bytes skip their continuation bytes and print as a single
            // '?'.
            while (index + 1 < text.size() && (static_cast<unsigned char>(text[index + 1]) & 0xC0) == 0x80) {
                ++index;
            }
            code = '?';
        }
        // Control codes become '?', except tab, which becomes a space.
        if (code > 0xFF || code < 0x20) {
            code = code == '\t' ? ' ' : '?';
        }
        // Parentheses and backslash delimit PDF literal strings, so they are escaped.
        if (code == '(' || code == ')' || code == '\\') {
            out += '\\';
        }
        out += static_cast<char>(code);
    }
    return out + ")";
}

std::string textAt(const char* font, double size, double x, double y, std::string_view text)
{
    // Each piece of text is its own BT/ET block, positioned with Td at absolute page coordinates.
    return "BT /" + std::string(font) + " " + number(size) + " Tf " + number(x) + " " + number(y) + " Td " +
           pdfString(text) + " Tj ET\n";
}

double courierWidth(std::string_view text, double size)
{
    // Counts bytes of the text, so 10 ASCII characters at 9 points come to 54 points.
    return static_cast<double>(text.size()) * size * courierAdvance;
}

class PageBuilder {
public:
    // Room for that much more height on the page, or a new page.
    double take(double height)
    {
        // The first call always opens a page; a block that would cross the bottom margin starts a
        // fresh page with y at 752 (792 less 40). y counts down from the top.
        if (pages_.empty() || y_ - height < margin) {
            pages_.emplace_back();
            y_ = pageHeight - margin;
        }
        y_ -= height;
        return y_;
    }
    std::string& content() { return pages_.back(); }
    // An empty document still gets one blank page, so the page tree is never empty.
    std::vector<std::string> pages() { return pages_.empty() ? std::vector<std::string>{std::string()} : pages_; }

private:
    std::vector<std::string> pages_;
    double y_ = 0;
};

void addLine(PageBuilder& pages, const rtf::Paragraph& paragraph)
{
    // Each paragraph is one line: its runs sit side by side on a single baseline, with no
    // wrapping.
    const double baseline = pages.take(lineHeight);
    double x = margin;
    for (const rtf::Run& run : paragraph.runs) {
        pages.content() += colourOperator(run.format.color, "rg");
        pages.content() += textAt(run.format.style.bold ? "F2" : "F1", lineFontSize, x, baseline, run.text);
        // Courier-Bold has the same advance as Courier, so one width formula serves both fonts.
        x += courierWidth(run.text, lineFontSize);
    }
}

void addChart(PageBuilder& pages, const BarChartData& chart)
{
    // take returns the chart's bottom edge, 260 points below the previous content.
    const double bottom = pages.take(chartHeight);
    std::string& out = pages.content();
    const double width = pageWidth - 2 * margin;
    const double top = bottom + chartHeight;
    out += colourOperator(colors::black, "rg");
    out += textAt("F3", chartTitleSize, margin, top - chartTitleSize - 4, chart.title);

    const double plotLeft = margin + width * labelShare;
    const double plotWidth = width * (1 - labelShare - valueShare);
    // The plot starts below the title area, 28 points from the top of the chart.
    const double plotTop = top - 2 * chartTitleSize - 8;
    // The scale value maps to the full plot width.
    const double scale = chartScaleTop(chart);
    // The plot is 232 points tall, so 4 bars get rows of 58 points each, with 40.6-point bars.
    const double rowHeight = chart.bars.empty() ? 0 : (plotTop - bottom) / static_cast<double>(chart.bars.size());

    // Each band is shaded from where the previous one ended up to its upTo limit, clipped at the
    // scale. Bands up to 50 and 100 with a scale of 110 shade 0-50 and 50-100 and leave 100-110
    // blank.
    double bandStart = 0;
    for (const ValueBand& band : chart.bands) {
        const double end = std::min(band.upTo, scale);
        out += colourOperator(band.color, "rg");
        out += number(plotLeft + plotWidth * bandStart / scale) + " " + number(bottom) + " " +
               number(plotWidth * (end - bandStart) / scale) + " " + number(plotTop - bottom) + " re f\n";
        out += colourOperator(colors::black, "rg");
        out += textAt("F1", chartFontSize, plotLeft + plotWidth * bandStart / scale + 2, plotTop + 2, band.label);
        bandStart = end;
    }
    for (size_t index = 0; index < chart.bars.size(); ++index) {
        const ChartBar& bar = chart.bars[index];
        const double rowTop = plotTop - rowHeight * static_cast<double>(index);
        const double barHeight = rowHeight * barShareOfRow;
        // Places the bar's middle at the middle of the row.
        const double barBottom = rowTop - (rowHeight + barHeight) / 2;
        // Drops the baseline by a third of the font size, so the text's middle lines up with the
        // row's middle.
        const double textBaseline = rowTop - rowHeight / 2 - chartFontSize / 3;
        // Negative values draw no bar and are labelled as 0.
        const double length = plotWidth * std::max(bar.value, 0.0) / scale;
        out += colourOperator(colors::black, "rg");
        // Labels end 4 points left of the plot, by the Courier width estimate.
        out += textAt("F1", chartFontSize, plotLeft - 4 - courierWidth(bar.label, chartFontSize), textBaseline,
                      bar.label);
        out += colourOperator(bar.color, "rg");
        out += number(plotLeft) + " " + number(barBottom) + " " + number(length) + " " + number(barHeight) + " re f\n";
        out += colourOperator(colors::black, "rg");
        std::string value = formatNumber("###,###,##0", std::max(bar.value, 0.0));
        if (!chart.unit.empty()) {
            value += " " + chart.unit;
        }
        // The value text starts 4 points past the bar's end, with the unit when one is given.
        out += textAt("F1", chartFontSize, plotLeft + length + 4, textBaseline, value);
    }
}

} // namespace

std::string plainPdf(const Printout& printout)
{
    PageBuilder pages;
    for (const std::string& line : printout.titleBlock) {
        rtf::Paragraph title;
        // Title lines are bold, so addLine picks font F2 for them.
        title.append(line, {.style = rtf::styles::bold});
        addLine(pages, title);
    }
    if (!printout.titleBlock.empty()) {
        // The rule takes a line's room and sits half a line above that slot's baseline. It is a
        // 0.5-point black stroke across the text width.
        const double rule = pages.take(lineHeight) + lineHeight / 2;
        pages.content() += "0 0 0 RG 0.5 w " + number(margin) + " " + number(rule) + " m " +
                           number(pageWidth - margin) + " " + number(rule) + " l S\n";
    }
    const auto& paragraphs = printout.text.paragraphs();
    auto chart = printout.charts.begin();
    // Runs one past the last paragraph, so charts with afterLine at or beyond the paragraph count
    // are still placed at the end.
    for (size_t line = 0; line <= paragraphs.size(); ++line) {
        // A chart whose afterLine is n comes before paragraph n, so afterLine 0 comes first.
        // Charts are taken in order, so one listed after a chart with a larger afterLine waits for
        // that chart.
        for (; chart != printout.charts.end() && chart->afterLine <= line; ++chart) {
            addChart(pages, chart->chart);
        }
        if (line < paragraphs.size()) {
            addLine(pages, paragraphs[line]);
        }
    }
    // Footers are added after paging, once the page count is known.
    std::vector<std::string> contents = pages.pages();
    // "Page n of m" centred at the foot of every page.
    for (size_t index = 0; index < contents.size(); ++index) {
        const std::string footer = "Page " + std::to_string(index + 1) + " of " + std::to_string(contents.size());
        // Centred by the Courier estimate: "Page 1 of 2" is 52.8 points wide at 8 points, so it
        // starts at 279.6.
        const double width = static_cast<double>(footer.size()) * courierAdvance * footerFontSize;
        contents[index] += "0 0 0 rg\n" + textAt("F1", footerFontSize, (pageWidth - width) / 2, margin / 2, footer);
    }

    // Objects: 1 catalog, 2 page tree, 3-5 fonts, then a page and its
    // content stream for every page.
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
    };
    std::string kids;
    for (const std::string& content : contents) {
        // Object numbers start at 1, so the next page object is size()+1, and its content stream
        // follows directly at size()+2.
        const size_t pageObject = objects.size() + 1;
        kids += std::to_string(pageObject) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(pageWidth) + " " +
                          number(pageHeight) + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R >> >> " +
                          "/Contents " + std::to_string(pageObject + 1) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                          "\nendstream");
    }
    // The page tree is filled in at index 1 once all kids are known, so the catalog's "2 0 R"
    // refers to it.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>";

    // The second header line is a comment of non-ASCII bytes, the usual mark that the file holds
    // binary data.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t index = 0; index < objects.size(); ++index) {
        // The cross-reference table needs each object's byte position, taken just before its "obj"
        // line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // Entry 0 is the head of the free list, so the table's size is the object count plus one; each
    // entry is exactly 20 bytes.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // startxref gives the byte offset of the "xref" keyword recorded above.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

void PlainPdfWriter::writePdf(const Printout& printout, const std::filesystem::path& path)
{
    // The whole file is built in memory first and then handed over in one piece.
    writeFileAtomically(path, plainPdf(printout));
}

} // namespace verdalis::ui
