// Dropping a choice in the real Qt windows, offscreen, on the built program
// folder and its sample records: the BMPs and nutrient sources a user drops
// with Cancel and No count nowhere after, neither in the rating nor in a save.
#include "gui/desktop_program.h"
#include "program_folder.h"
#include "qt_environment.h"
#include "tables/table.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The sample the reproduction names: a grass filter strip and a constructed
// wetland hold it at Medium; without them it rates High.
constexpr const char* bufferedSample = "Redfield Tobacco Buffers";

class DroppedChoicesGui : public ::testing::Test {
protected:
    DroppedChoicesGui() : folder("gui-dropped-choices")
    {
        qtApplication();
        folder.addBuiltProgram();
    }

    void startAndLoad(const std::string& recordName)
    {
        processes.setRunning({folder.executable()});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
        dialogs.answerText(recordName);
        widget<QPushButton>("GetRecordBtn").click();
        ASSERT_EQ(program->mainForm().ProducerIDBox.text(), "P-4133") << "the sample is loaded";
        dialogs.clearRecords();
    }

    template <class W>
    W& widget(const char* name)
    {
        return childWidget<W>(program->mainView().window(), name);
    }

    // Presses Cancel in the modal window of that name once it shows; the
    // question that follows is answered No.
    void cancelAndDropWhenShown(const char* windowName)
    {
        dialogs.answer(ui::Answer::No);
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll, windowName] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog != nullptr && dialog->objectName() == windowName) {
                poll->deleteLater();
                poll->stop();
                dialog->findChild<QPushButton*>("CancelBtn")->click();
            }
        });
        poll->start(10);
    }

    std::vector<std::string> reportLines()
    {
        std::vector<std::string> lines;
        const ui::RichText& report = *program->dialogForms().PrintResultsDlg->RichEdit1;
        for (size_t i = 0; i < report.lineCount(); ++i) {
            lines.push_back(report.line(i));
        }
        return lines;
    }

    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(DroppedChoicesGui, BmpsDroppedWithCancelAndNoLeaveTheRating)
{
    startAndLoad(bufferedSample);
    widget<QPushButton>("CalculateBtn").click();
    ASSERT_THAT(widget<QLabel>("OverallPAssessLBL").text().toStdString(), HasSubstr("36 (MEDIUM)"));

    cancelAndDropWhenShown("BMPInfoDlg");
    widget<QPushButton>("BMPbtn").click();
    EXPECT_EQ(widget<QLabel>("TotalBMPlbl").text().toStdString(), "BMP Count = 0");

    widget<QPushButton>("CalculateBtn").click();
    EXPECT_THAT(widget<QLabel>("OverallPAssessLBL").text().toStdString(), HasSubstr("58 (HIGH)"));
    const std::vector<std::string> lines = reportLines();
    EXPECT_THAT(lines, Not(Contains(HasSubstr("BMP"))));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Buffer"))));
    EXPECT_EQ(program->mainForm().record.phosphorus.RatingWord, "High");
}

TEST_F(DroppedChoicesGui, NutrientSourcesDroppedWithCancelAndNoAreNotSaved)
{
    startAndLoad(bufferedSample);
    cancelAndDropWhenShown("EnterInfoDlg");
    QTest::mouseClick(&widget<QPushButton>("NAppRateBtn"), Qt::LeftButton);
    EXPECT_EQ(widget<QLabel>("TotalNutrientsLBL").text().toStdString(), "Nutrient Count = 0");

    dialogs.answerText("Redfield Without Sources");
    widget<QPushButton>("SaveBtn").click();
    Table saved;
    saved.open(folder.path("UserTables"), "UserInputs.dbf");
    ASSERT_TRUE(saved.locate("RecordName", "Redfield Without Sources"));
    for (const char* column : {"NutrientID", "NutrientLB", "ManureP2O5", "Pct_P2O5", "AppMethod"}) {
        EXPECT_EQ(saved.field(column).asText(), "") << column;
    }
}

} // namespace
} // namespace verdalis::testing
