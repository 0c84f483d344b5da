// The results report written as PDF by Qt's PDF engine: the file holds the
// report's lines as text, its padded columns still lined up.
#include "command_run.h"
#include "gui/qt_application.h"
#include "gui/qt_pdf_writer.h"
#include "qt_environment.h"
#include "reports/print_results_dlg.h"
#include "ui/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;

// The text of a PDF as pdftotext lays it out.
std::string pdfText(const fs::path& pdf)
{
    return runCommand("pdftotext -layout '" + pdf.string() + "' -").out;
}

class QtPdfReport : public ::testing::Test {
protected:
    QtPdfReport() { qtApplication(); }
    ~QtPdfReport() override { fs::remove_all(folder); }

    // A folder of the test's own, as CTest runs the tests side by side.
    fs::path folder = fs::temp_directory_path() /
                      (std::string("verdalis-gui-pdf-") +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ui::ScriptedDialogs dialogs;
    gui::QtApplication application;
    gui::QtPdfWriter writer;
    reports::TPrintResultsDlg report{dialogs, application, writer};
};

TEST_F(QtPdfReport, WritesTheReportLinesInTheirStylesAsPdfText)
{
    fs::create_directories(folder);
    report.ClearRichEdit();
    report.AddToRichEdit("Zorv Results", rtf::styles::bold, colors::black);
    report.AddToRichEdit("", rtf::styles::plain, colors::black);
    report.AddToRichEdit("Soil Loss (t/ac/yr) ......   2.50", rtf::styles::plain, colors::red);
    report.AddToRichEdit("Delivery Ratio ...........   0.31", rtf::styles::italic, colors::black);
    const fs::path pdf = folder / "Report.PDF";
    report.PrintRichEditToFile(pdf.string());

    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Zorv Results"), std::string::npos) << text;
    EXPECT_NE(text.find("Soil Loss (t/ac/yr) ......   2.50"), std::string::npos) << text;
    EXPECT_NE(text.find("Delivery Ratio ...........   0.31"), std::string::npos) << text;
    EXPECT_LT(text.find("Zorv Results"), text.find("Delivery Ratio")) << text;
}

TEST_F(QtPdfReport, CarriesTheReportChartAsAnImageAfterTheLines)
{
    fs::create_directories(folder);
    report.ClearRichEdit();
    report.AddToRichEdit("Total_N_Lost = 840 lbs", rtf::styles::plain, colors::black);
    const fs::path plain = folder / "Plain.pdf";
    report.PrintRichEditToFile(plain.string());
    report.addReportChart({"Where the nitrogen goes", "lbs", {{"Applied", 1500, colors::navy}, {"Total N lost", 840, colors::red}}, {}});
    const fs::path charted = folder / "Charted.pdf";
    report.PrintRichEditToFile(charted.string());

    // pdfimages lists one line per image after its two heading lines.
    const auto imageCount = [](const fs::path& pdf) {
        const std::string listing = runCommand("pdfimages -list '" + pdf.string() + "'").out;
        return std::count(listing.begin(), listing.end(), '\n') - 2;
    };
    EXPECT_EQ(imageCount(plain), 0);
    EXPECT_EQ(imageCount(charted), 1);
    EXPECT_NE(pdfText(charted).find("Total_N_Lost = 840 lbs"), std::string::npos);
}

// The report a planner hands over: the title block heads the first page,
// the text is readable (at least 9 points, fixed pitch, lines whole), each
// method's chart stands under its own section, and every page is numbered.
TEST_F(QtPdfReport, IsADocumentToHandOver)
{
    fs::create_directories(folder);
    report.titleBlock = [] {
        return std::vector<std::string>{"Verdalis 2.50 - Nutrient Loss Assessment    12/13/2026",
                                        "Producer: Hollis    Tract: 17    Field: 4"};
    };
    report.ClearRichEdit();
    const std::string wide = "WIDE LINE " + std::string(90, '.') + " END";
    report.AddToRichEdit("NITROGEN SECTION", rtf::styles::bold, colors::black);
    report.AddToRichEdit(wide, rtf::styles::plain, colors::black);
    report.addReportChart({"Where the nitrogen goes", "lbs", {{"Applied", 150, colors::navy}}, {}});
    report.AddToRichEdit("PHOSPHORUS SECTION", rtf::styles::bold, colors::black);
    for (int line = 0; line < 80; ++line) {
        report.AddToRichEdit("Phosphorus line " + std::to_string(line), rtf::styles::plain, colors::black);
    }
    report.addReportChart({"Total P Rating", "", {{"Total", 58, colors::red}}, {}});
    const fs::path pdf = folder / "Handed over.pdf";
    report.PrintRichEditToFile(pdf.string());

    const std::string text = pdfText(pdf);
    EXPECT_LT(text.find("Verdalis 2.50 - Nutrient Loss Assessment"), text.find("NITROGEN SECTION")) << text;
    EXPECT_NE(text.find("Producer: Hollis    Tract: 17    Field: 4"), std::string::npos) << text;
    EXPECT_NE(text.find(wide), std::string::npos) << "the widest line stays whole";
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(text, pages, std::regex(R"(Page 1 of (\d+))"))) << text;
    const int pageCount = std::stoi(pages[1]);
    EXPECT_GE(pageCount, 2);
    EXPECT_NE(text.find("Page " + std::to_string(pageCount) + " of " + std::to_string(pageCount)), std::string::npos);

    // pdfimages lists "page num type ..." per image after two heading lines:
    // the nitrogen chart on the first page, the phosphorus chart after the
    // last phosphorus line, on the last page.
    std::istringstream images(runCommand("pdfimages -list '" + pdf.string() + "'").out);
    std::string line;
    std::vector<int> imagePages;
    for (int index = 0; std::getline(images, line); ++index) {
        if (index >= 2) {
            imagePages.push_back(std::stoi(line));
        }
    }
    EXPECT_EQ(imagePages, (std::vector<int>{1, pageCount}));

    // The report's words are at least 9 points high, in a fixed-pitch font.
    const std::string boxes = runCommand("pdftotext -bbox -f 2 -l 2 '" + pdf.string() + "' -").out;
    // Kept beside the screenshots for a look at its pages.
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    const fs::path screenshots = fs::path(binary != nullptr ? binary : ".") / "screenshots";
    fs::create_directories(screenshots);
    fs::copy_file(pdf, screenshots / "report.pdf", fs::copy_options::overwrite_existing);
    const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">Phosphorus</word>)re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(boxes, match, word)) << boxes.substr(0, 2000);
    EXPECT_GE(std::stod(match[2]) - std::stod(match[1]), 9.0);
    EXPECT_NE(runCommand("pdffonts '" + pdf.string() + "'").out.find("Mono"), std::string::npos);
}

TEST_F(QtPdfReport, AFileThatCannotBeCreatedIsAnErrorNamingIt)
{
    const fs::path pdf = folder / "no such folder" / "Report.pdf";
    try {
        writer.writePdf(ui::Printout{}, pdf);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(pdf.string()), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace verdalis::testing
