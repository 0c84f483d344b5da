// The What-if tab on the real Qt widgets, offscreen: after NEW with both
// methods and the GET of a saved record, the sweep button fills the list
// and both charts, and a practice of the advisor's list, chosen and
// applied, is the BMP selection CALCULATE then uses.
#include "comparison_fixture.h"
#include "gui/bar_chart_widget.h"
#include "gui/desktop_program.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"
#include "util/number_format.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(WhatIfGui, TheSweepAndAnAppliedPracticeOnTheWhatIfTab)
{
    qtApplication();
    ProgramFolder folder("gui-whatif");
    copyBundledProgram(folder);
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    processes.setRunning({folder.executable()});
    gui::DesktopProgram program(dialogs, processes, clock, folder.executable());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(processEventsUntil([&] { return program.mainForm().startupComplete(); }));
    QWidget& window = program.mainView().window();

    childWidget<QPushButton>(window, "NPBtn").click();
    childWidget<QRadioButton>(window, "InZorvTambrb").click();
    // The first saved record, "Brackwater Drained Corn", is in the inputs.
    auto& form = program.mainForm();
    ASSERT_EQ(form.record.calculationType, assessment::CalculationType::ZorvAndTamb);
    ASSERT_EQ(form.NAppRateBox.text(), "170");

    auto& tabs = childWidget<QTabWidget>(window, "PageControl1");
    tabs.setCurrentIndex(1);
    ASSERT_EQ(form.PageControl1.activePage()->name(), "TS_WhatIf");
    auto& input = childWidget<QComboBox>(window, "WhatIfInputCB");
    EXPECT_EQ(input.count(), 5);
    input.setCurrentIndex(input.findText("soil-loss"));
    auto& from = childWidget<QLineEdit>(window, "WhatIfFromED");
    from.clear();
    QTest::keyClicks(&from, "0");
    auto& to = childWidget<QLineEdit>(window, "WhatIfToED");
    to.clear();
    QTest::keyClicks(&to, "12");
    auto& step = childWidget<QLineEdit>(window, "WhatIfStepED");
    step.clear();
    QTest::keyClicks(&step, "1.5");
    childWidget<QPushButton>(window, "WhatIfSweepBtn").click();

    auto& points = childWidget<QListWidget>(window, "WhatIfPointsLB");
    ASSERT_EQ(points.count(), 9) << (dialogs.messageTexts().empty() ? "" : dialogs.messageTexts().front());
    EXPECT_THAT(points.item(0)->text().toStdString(), StartsWith("soil-loss 0:"));
    EXPECT_EQ(childWidget<gui::BarChartWidget>(window, "WhatIfPhosphorusChart").data().bars.size(), 9u);
    EXPECT_EQ(childWidget<gui::BarChartWidget>(window, "WhatIfNitrogenChart").data().bars.size(), 9u);

    childWidget<QPushButton>(window, "WhatIfAdviseBtn").click();
    auto& advice = childWidget<QListWidget>(window, "WhatIfAdviceLB");
    ASSERT_EQ(advice.count(), 11);
    QTest::mouseClick(advice.viewport(), Qt::LeftButton, {}, advice.visualItemRect(advice.item(1)).center());
    childWidget<QPushButton>(window, "WhatIfApplyBtn").click();
    EXPECT_GT(form.record.bmp.BMPCount(), 0);

    tabs.setCurrentIndex(0);
    childWidget<QPushButton>(window, "CalculateBtn").click();
    const std::string chosen = advice.item(1)->text().toStdString();
    EXPECT_THAT(chosen, HasSubstr(":  Total N lost " + shortestSingleDecimal(form.record.nitrogen.Total_N_Lost) + " lbs"));
    EXPECT_THAT(chosen, HasSubstr("  Total P Rating " + shortestSingleDecimal(*form.record.phosphorus.TotalPRating)
                                  + " " + form.record.phosphorus.RatingWord));
}

} // namespace
} // namespace verdalis::testing
