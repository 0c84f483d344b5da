// COMPARE on the real Qt widgets, offscreen: two saved records chosen
// together in the selection dialog give the summary in the calculation log,
// the result labels with their hints, the chart and both reports.
#include "comparison_fixture.h"
#include "gui/bar_chart_widget.h"
#include "gui/desktop_program.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;

// Clicks the single item whose text matches exactly, at the centre of its row, so selection goes
// through the list's own mouse handling; Control as a modifier extends the selection. The ASSERT
// returns only from this helper.
void clickItem(QListWidget& list, const QString& text, Qt::KeyboardModifiers modifiers)
{
    const auto found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualItemRect(found.front()).center());
}

TEST(ComparisonGui, TwoSavedRecordsGiveTheSummaryTheLabelsTheChartAndBothReports)
{
    // The Qt application has to exist before any widget is built.
    qtApplication();
    ProgramFolder folder("gui-comparison");
    addComparisonRecords(folder);
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    // Scripts the process list to report the program's executable as running before start is
    // called.
    processes.setRunning({folder.executable()});
    gui::DesktopProgram program(dialogs, processes, clock, folder.executable());
    ASSERT_TRUE(program.start());
    // Pumps events until the main form reports its start-up finished, so the buttons exist and
    // respond.
    ASSERT_TRUE(processEventsUntil([&] { return program.mainForm().startupComplete(); }));
    QWidget& window = program.mainView().window();

    // For a look at the Main tab and the selection dialog.
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    const QString screenshots = QString(binary != nullptr ? binary : ".") + "/screenshots";
    QDir().mkpath(screenshots);

    childWidget<QPushButton>(window, "NPBtn").click();
    childWidget<QRadioButton>(window, "InZorvTambrb").click();
    QStringList chosen;
    // The handler is registered before the click that opens the dialog, since the dialog runs
    // modally. It selects both records, moves them to the right list, records that list's order
    // and presses OK.
    whenModalShows("CompareRecsDlg", [&chosen, &screenshots](QWidget& dialog) {
        auto& candidates = childWidget<QListWidget>(dialog, "ListBox1");
        // The records are picked in the reverse of the order the check below expects, so the right
        // list is shown to put the base record first whatever the click order.
        clickItem(candidates, "Brackwater With Controlled Drainage", Qt::NoModifier);
        clickItem(candidates, "Brackwater Drained Corn", Qt::ControlModifier);
        childWidget<QPushButton>(dialog, "AddBtn").click();
        dialog.grab().save(screenshots + "/comparison-dialog.png");
        auto& right = childWidget<QListWidget>(dialog, "ListBox2");
        for (int row = 0; row < right.count(); ++row) {
            chosen << right.item(row)->text();
        }
        childWidget<QPushButton>(dialog, "OKBtn").click();
    });
    childWidget<QPushButton>(window, "CompareRecsBtn").click();

    EXPECT_EQ(chosen.join("|").toStdString(), "Brackwater Drained Corn|Brackwater With Controlled Drainage");
    // front() is evaluated only when the expectation fails, which is exactly when the list is not
    // empty.
    EXPECT_TRUE(dialogs.messageTexts().empty()) << dialogs.messageTexts().front();
    const QString log = childWidget<QTextEdit>(window, "CalcRichEdit").toPlainText();
    EXPECT_THAT(log.toStdString(), HasSubstr("NITROGEN REDUCTIONS/ADDITIONS\n   Total N Lost (Before) ="));
    EXPECT_THAT(log.toStdString(), HasSubstr("   REDUCTION = "));
    EXPECT_THAT(log.toStdString(), HasSubstr("SEDIMENT REDUCTIONS/ADDITIONS"));

    auto& nitrogen = childWidget<QLabel>(window, "TotNLostLbl");
    EXPECT_TRUE(nitrogen.isVisible());
    EXPECT_THAT(nitrogen.text().toStdString(), HasSubstr(" lbs N/yr/field"));
    EXPECT_THAT(nitrogen.toolTip().toStdString(), HasSubstr("BEFORE (Brackwater Drained Corn):\n     Total N Lost = "));
    EXPECT_EQ(childWidget<QLabel>(window, "ZorvHeaderlbl").text(), "NITROGEN REDUCTIONS/ADDITIONS");
    EXPECT_EQ(childWidget<QLabel>(window, "TambHeaderlbl").text(), "PHOSPHOROUS REDUCTIONS/ADDITIONS");
    EXPECT_THAT(childWidget<QLabel>(window, "PartPAssessLBL").text().toStdString(), HasSubstr(" lbs P/yr/field"));

    auto& chart = childWidget<gui::BarChartWidget>(window, "ComparisonChart");
    EXPECT_TRUE(chart.isVisible());
    // The comparison chart holds six bars and takes the place of the nitrogen chart, which stays
    // hidden.
    EXPECT_EQ(chart.data().bars.size(), 6u);
    EXPECT_FALSE(childWidget<QWidget>(window, "NitrogenChart").isVisible());

    // The report is read line by line from the print dialog's editor and joined with newlines, so
    // the expected texts include the breaks between the two reports.
    const auto& report = *program.dialogForms().PrintResultsDlg->RichEdit1;
    std::string text;
    for (size_t line = 0; line < report.lineCount(); ++line) {
        text += report.line(line) + "\n";
    }
    EXPECT_THAT(text, HasSubstr("Comparision Results : BEFORE\n"));
    // Two lines holding a single space separate the BEFORE report from the AFTER one.
    EXPECT_THAT(text, HasSubstr(" \n \nComparision Results : AFTER\n"));
    EXPECT_THAT(text, HasSubstr(std::string(43, '*') + "\n*        NITROGEN REDUCTIONS/ADDITIONS    *\n"));

    EXPECT_TRUE(window.grab().save(screenshots + "/comparison-main-tab.png"));
}

} // namespace
} // namespace verdalis::testing
