// The keyboard on the real Qt widgets, offscreen: Tab moves through a
// window in the order a person reads it, group by group and column by
// column, and Alt with a button's underlined letter presses the button.
#include "gui/desktop_program.h"
#include "program_folder.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>

namespace verdalis::testing {
namespace {

// The control the focus is on: an editable drop-down's line edit stands for it.
QString focusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return "(none)";
    }
    return qobject_cast<QLineEdit*>(focus) != nullptr && focus->objectName().isEmpty()
               ? focus->parentWidget()->objectName()
               : focus->objectName();
}

// The buttons that show together in the window and the letter Alt presses
// each with: one problem for each letter two of them share, and for each
// button whose Qt text is not its caption with one letter marked.
QStringList mnemonicProblems(gui::FormView& view, const QString& where)
{
    QStringList problems;
    std::map<QString, QString> buttonOfLetter;
    for (auto* button : view.window().findChildren<QPushButton*>()) {
        const ui::Control* control = view.form().find(button->objectName().toStdString());
        if (control == nullptr || !button->isVisibleTo(&view.window())) {
            continue;
        }
        const QString shown = QString(button->text()).replace("&&", "\x01").remove('&').replace("\x01", "&");
        if (shown.toStdString() != control->caption()) {
            problems << where + "/" + button->objectName() + " shows " + shown;
        }
        const QString letter = QKeySequence::mnemonic(button->text()).toString().toLower();
        if (letter.isEmpty()) {
            continue;
        }
        if (const auto other = buttonOfLetter.find(letter); other != buttonOfLetter.end()) {
            problems << where + ": " + letter + " of " + button->objectName() + " and " + other->second;
        }
        buttonOfLetter[letter] = button->objectName();
    }
    return problems;
}

class KeyboardGui : public ::testing::Test {
protected:
    KeyboardGui() : folder("gui-keyboard")
    {
        qtApplication();
        folder.addBuiltProgram();
        processes.setRunning({folder.executable()});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
    }

    void start()
    {
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    QWidget& window() { return program->mainView().window(); }

    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(KeyboardGui, AltAndAButtonsLetterPressesTheButton)
{
    start();
    auto& both = childWidget<QPushButton>(window(), "NPBtn");
    EXPECT_EQ(both.text().toStdString(), "Zorv &And Tamb");
    EXPECT_EQ(program->mainForm().NPBtn.caption(), "Zorv And Tamb");
    QTest::keyClick(&window(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(processEventsUntil([this] { return !program->mainForm().StartPnl.visible(); }));

    childWidget<QAbstractButton>(window(), "InZorvTambrb").click();
    QCoreApplication::processEvents();
    dialogs.answerText("Brackwater Drained Corn");
    EXPECT_EQ(childWidget<QPushButton>(window(), "GetRecordBtn").text().toStdString(), "&Get");
    QTest::keyClick(&window(), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().TractNumBox.text() == "T-220"; }));
}

TEST_F(KeyboardGui, NoTwoButtonsShowingTogetherShareALetter)
{
    start();
    QStringList problems;
    auto& pages = childWidget<QTabWidget>(window(), "PageControl1");
    const auto checkEveryPage = [&] {
        for (int page = 0; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            problems << mnemonicProblems(program->mainView(), pages.tabText(page));
        }
    };
    // Before a calculation type is chosen its buttons show above every page.
    checkEveryPage();
    childWidget<QPushButton>(window(), "NPBtn").click();
    childWidget<QAbstractButton>(window(), "InZorvTambrb").click();
    checkEveryPage();
    for (ui::Form* dialog : program->dialogForms().all()) {
        problems << mnemonicProblems(*program->application().viewOf(*dialog), QString::fromStdString(dialog->name()));
    }
    EXPECT_EQ(problems.join("\n").toStdString(), "");
}

// A loaded record shows every group of the Main tab: Tab reads the left
// column's groups to their end, then the middle column's, then the crops.
TEST_F(KeyboardGui, TabReadsTheMainTabGroupByGroupAndColumnByColumn)
{
    start();
    childWidget<QPushButton>(window(), "NPBtn").click();
    childWidget<QAbstractButton>(window(), "InZorvTambrb").click();
    dialogs.answerText("Brackwater Drained Corn");
    childWidget<QPushButton>(window(), "GetRecordBtn").click();
    QCoreApplication::processEvents();

    childWidget<QWidget>(window(), "CroppingYearBox").setFocus();
    QStringList visited{focusedControl()};
    for (int press = 0; press < 24; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }
    // Hidden for this record: the 28" - 32" soil tests and the hydrologic condition.
    EXPECT_EQ(visited.join(" ").toStdString(),
              "CroppingYearBox TractNumBox ProducerIDBox FieldNumBox CountyBox SoilMapUnitBox "
              "RYEBox NAppRateBox NAppRateBtn "
              "SoilLossED RecSlopeDistCB SoilTestP1ED WVRED1 RD_Yes RD_No DrainageSpacingED DrainageDepthED "
              "CropBox CropBox2 TillageZorvBox TillageCBNew AcresBox SlopeED CoverCropBox BMPbtn");
}

} // namespace
} // namespace verdalis::testing
