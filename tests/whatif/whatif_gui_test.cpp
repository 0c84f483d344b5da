// The What-if tab on the real Qt widgets, offscreen, on "Brackwater Drained
// Corn": the N rate sweep charted with the current rate marked and tabled,
// the advisor's practices listed, the first applied and calculated to its
// listed figures, and the report's PDF with the sweep charts when asked.
// Leaves a screenshot of the tab and the PDF report with the sweep charts
// in screenshots/ of the build folder.
#include "command_run.h"
#include "comparison_fixture.h"
#include "gui/line_chart_widget.h"
#include "gui/desktop_program.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"
#include "util/number_format.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The images a PDF holds, by pdfimages' list (two header lines first).
int imagesIn(const std::filesystem::path& pdf)
{
    // pdfimages -list prints two header lines and then one line per image, so two lines are
    // subtracted. -1 means the command gave no output, which the PDF test treats as a reason to
    // skip.
    const std::optional<std::string> list = commandOutput("pdfimages -list '" + pdf.string() + "'");
    return list ? static_cast<int>(std::count(list->begin(), list->end(), '\n')) - 2 : -1;
}

// screenshots/ of the build folder, made when missing.
std::filesystem::path screenshotFolder()
{
    // The same VERDALIS_BINARY_DIR fallback to "." as runCli uses, so screenshots land beside
    // bin/.
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    const std::filesystem::path folder = std::filesystem::path(binary != nullptr ? binary : ".") / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

class WhatIfGui : public ::testing::Test {
protected:
    WhatIfGui() : folder("gui-whatif")
    {
        // The Qt application is set up before the program builds any widget.
        qtApplication();
        copyBundledProgram(folder);
        processes.setRunning({folder.executable()});
        // The program gets the scripted dialogs, processes and clock, so its prompts and file
        // choices are answered by the test.
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
    }

    void startOnRecord()
    {
        // Startup must finish before the record button is used.
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
        // The answer is queued before the click, so the record-name prompt the click raises
        // receives baseRecord.
        dialogs.answerText(std::string(baseRecord));
        widget<QPushButton>("GetRecordBtn").click();
        // The message is streamed only when the assertion fails, and that happens only when a
        // message exists.
        ASSERT_TRUE(dialogs.messageTexts().empty()) << dialogs.messageTexts().front();
        // The record's own rate of 170 confirms the record was loaded.
        ASSERT_EQ(program->mainForm().NAppRateBox.text(), "170");
    }

    QWidget& window() { return program->mainView().window(); }
    template <class W>
    W& widget(const char* name)
    {
        return childWidget<W>(window(), name);
    }

    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(WhatIfGui, TheNRateCurveAndTheAdvisorsFirstPracticeOnBrackwater)
{
    startOnRecord();
    auto& tabs = widget<QTabWidget>("PageControl1");
    ASSERT_EQ(tabs.tabText(1), "What-if");
    tabs.setCurrentIndex(1);
    ASSERT_EQ(program->mainForm().PageControl1.activePage()->name(), "TS_WhatIf");

    // The default sweep is the N rate over 31 points, as the checks below expect.
    widget<QPushButton>("WhatIfSweepBtn").click();
    const ui::LineChartData& curve = widget<gui::LineChartWidget>("WhatIfNitrogenChart").data();
    ASSERT_EQ(curve.inputs.size(), 31u) << (dialogs.messageTexts().empty() ? "" : dialogs.messageTexts().front());
    EXPECT_EQ(curve.lines.front().label, "Total N lost");
    // Index 17 is the 170 point, because the inputs run 0, 10, … and 17 × 10 = 170.
    EXPECT_EQ(curve.lines.front().values[17], 3720);
    ASSERT_FALSE(curve.marks.empty());
    EXPECT_EQ(curve.marks.front().label, "now 170");
    EXPECT_EQ(curve.marks.front().at, 170);
    EXPECT_EQ(widget<gui::LineChartWidget>("WhatIfPhosphorusChart").data().bands.size(), 4u);
    // The table rows follow the chart's points, so row 17 is the current rate as well.
    const QAbstractItemModel& table = *widget<QTableView>("WhatIfPointsGrid").model();
    ASSERT_EQ(table.rowCount(), 31);
    EXPECT_EQ(table.data(table.index(17, 0)).toString(), "170 (now)");
    EXPECT_EQ(widget<QLabel>("WhatIfProgressLBL").text(), "31 points calculated");

    widget<QPushButton>("WhatIfAdviseBtn").click();
    auto& advice = widget<QListWidget>("WhatIfAdviceLB");
    // 23 lines: the "Now" line, two headings and 20 practices, 10 under each heading.
    ASSERT_EQ(advice.count(), 23);
    EXPECT_THAT(advice.item(0)->text().toStdString(), StartsWith("Now: no BMPs:  Total N lost 3720 lbs"));
    // The whole tab, scrolled or not.
    const std::filesystem::path screenshot = screenshotFolder() / "whatif-tab.png";
    EXPECT_TRUE(program->mainView().content().grab().save(QString::fromStdString(screenshot.string())));

    // The first suggestion, under the heading of the list by total N lost.
    QTest::mouseClick(advice.viewport(), Qt::LeftButton, {}, advice.visualItemRect(advice.item(2)).center());
    widget<QPushButton>("WhatIfApplyBtn").click();
    // The line is read after Apply, and the figures in it are then matched against a fresh
    // calculation.
    const std::string first = advice.item(2)->text().toStdString();
    tabs.setCurrentIndex(0);
    widget<QPushButton>("CalculateBtn").click();
    auto& form = program->mainForm();
    // The figures the list shows for the practice must equal what Calculate now gives, formatted
    // the same way.
    EXPECT_THAT(first, HasSubstr(":  Total N lost " + shortestSingleDecimal(form.record.nitrogen.Total_N_Lost) + " lbs"));
    EXPECT_THAT(first, HasSubstr("  Total P Rating " + shortestSingleDecimal(*form.record.phosphorus.TotalPRating) + " "
                                 + form.record.phosphorus.RatingWord));
}

TEST_F(WhatIfGui, ThePdfReportTakesTheSweepChartsWhenTheBoxIsChecked)
{
    startOnRecord();
    widget<QTabWidget>("PageControl1").setCurrentIndex(1);
    widget<QPushButton>("WhatIfSweepBtn").click();
    widget<QTabWidget>("PageControl1").setCurrentIndex(0);
    widget<QPushButton>("CalculateBtn").click();

    // images[0] counts the report without the sweep charts and images[1] the one with them.
    int images[2] = {};
    for (const bool include : {false, true}) {
        const std::filesystem::path pdf = folder.path(include ? "with what-if.pdf" : "report.pdf");
        dialogs.answerFile(pdf.string());
        // The handler is registered before the click that opens the dialog. It sets the box to the
        // wanted state and prints to the file already queued by answerFile.
        whenModalShows("PrintResultsDlg", [include](QWidget& dialog) {
            auto* box = dialog.findChild<QCheckBox*>("IncludeWhatIfCB");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Include what-if charts");
            if (box->isChecked() != include) {
                box->click();
            }
            dialog.findChild<QPushButton*>("PrintToFileBtn")->click();
        });
        widget<QPushButton>("ViewResultsBtn").click();
        ASSERT_TRUE(std::filesystem::exists(pdf));
        images[include ? 1 : 0] = imagesIn(pdf);
    }
    // For a look at the charts on paper.
    const std::filesystem::path screenshots = screenshotFolder();
    // The copy happens before the possible skip, so the PDF is kept even where pdfimages is
    // missing.
    std::filesystem::copy_file(folder.path("with what-if.pdf"), screenshots / "whatif-report.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    // If pdfimages failed, both counts are -1, so checking the first one is enough.
    if (images[0] < 0) {
        GTEST_SKIP() << "pdfimages did not run";
    }
    // Checking the box adds exactly the nitrogen and phosphorus charts.
    EXPECT_EQ(images[1], images[0] + 2);
}

} // namespace
} // namespace verdalis::testing
