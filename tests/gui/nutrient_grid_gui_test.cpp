// The nutrient source grid on real Qt widgets, offscreen: the application
// method is picked from a drop-down, the number columns take no letters, and
// the % P2O5 column follows the type of the row's source key by key.
#include "gui/desktop_program.h"
#include "phosphorus_tables.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

// Grid column indexes, matching the headings checked below: Yearly Amount is 1, P2O5 (%) is 3 and
// Application Method is 6.
constexpr int methodColumn = 6;
constexpr int amountColumn = 1;
constexpr int percentColumn = 3;
// Rows of the phosphorus tables' nutrient sources.
constexpr int fertilizerRow = 0;
// The manure source's row in the phosphorus tables. Its % P2O5 cell takes no value.
constexpr int manureRow = 2;

// Types the text where the keys of the grid go: its open editor, or the
// grid itself when none is open.
void typeIntoGrid(QTableView& grid, const QString& text)
{
    for (const QChar typed : text) {
        // The editor is looked up again for each character, because the first key may open one and
        // later keys must go into it.
        QWidget* editor = grid.indexWidget(grid.currentIndex());
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
        QCoreApplication::sendEvent(editor != nullptr ? editor : static_cast<QWidget*>(&grid), &press);
    }
}

// Adds the phosphorus tables to the folder and builds the program without starting it. Each test
// starts it itself.
class NutrientGridGui : public ::testing::Test {
protected:
    NutrientGridGui() : folder("gui-nutrient-grid")
    {
        qtApplication();
        addPhosphorusTables(folder);
        processes.setRunning({folder.executable()});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
    }

    // Runs `act` on the grid's view once the dialog shows, then presses OK.
    void whileTheDialogShows(std::function<void(QTableView&)> act)
    {
        // Must be called before showModal, which blocks. The 10 ms poll finds the modal dialog
        // from inside its event loop.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) {
                return;
            }
            // Stopping and deleting the timer makes `act` run only once.
            poll->deleteLater();
            poll->stop();
            act(*dialog->findChild<QTableView*>("DBGrid1"));
            // Pressing OK after `act` ends the dialog's modal run.
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
        poll->start(10);
    }

    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(NutrientGridGui, TheMethodComesFromADropDownAndTheAmountTakesOnlyNumbers)
{
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
    phosphorus::TEnterInfoDlg& enterInfo = *program->dialogForms().EnterInfoDlg;
    // Opens the fertilizer info table before the dialog shows it.
    ASSERT_TRUE(enterInfo.ViewTable(phosphorus::fertInfoTableName));

    QStringList methods;
    QString typedAmount;
    QStringList headings;
    int methodColumnWidth = 0;
    int widestMethod = 0;
    whileTheDialogShows([&](QTableView& grid) {
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            headings << grid.model()->headerData(column, Qt::Horizontal).toString();
        }
        methodColumnWidth = grid.columnWidth(methodColumn);
        // The width of the longest method text, which the method column must exceed.
        widestMethod = grid.fontMetrics().horizontalAdvance("Surface applied, not incorporated");
        // As the dialog shows maximised on a common screen.
        grid.window()->resize(1280, 760);
        QCoreApplication::processEvents();
        grid.window()->grab().save(screenshotFolder() + "/nutrient-grid.png");
        // The grid always shows its editor: reaching a cell opens it.
        grid.setCurrentIndex(grid.model()->index(0, methodColumn));
        auto* dropDown = grid.findChild<QComboBox*>();
        ASSERT_NE(dropDown, nullptr);
        for (int item = 0; item < dropDown->count(); ++item) {
            methods << dropDown->itemText(item);
        }
        dropDown->hidePopup();
        // Item 0 is blank, so index 2 chooses "Incorporated within 24 hours".
        dropDown->setCurrentIndex(2);
        grid.setCurrentIndex(grid.model()->index(0, amountColumn));
        auto* editor = grid.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // The "x" is refused, so the editor keeps "12.5".
        for (const char* key : {"1", "x", "2", ".", "5"}) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
            QCoreApplication::sendEvent(editor, &press);
        }
        typedAmount = editor->text();
        // Moving to another row commits the edited amount to the source.
        grid.setCurrentIndex(grid.model()->index(1, amountColumn));
    });
    enterInfo.showModal(program->application());

    EXPECT_EQ(headings.join("|").toStdString(), "Nutrient Source|Yearly Amount|Amount Unit|P2O5 (%)|P2O5 (lb)|"
                                                "Content Unit|Application Method");
    EXPECT_GT(methodColumnWidth, widestMethod) << "every method shows whole, beside the drop-down's arrow";
    EXPECT_EQ(methods.join("|").toStdString(),
              "|Injected below the surface|Incorporated within 24 hours|Surface applied, not incorporated");
    EXPECT_EQ(typedAmount.toStdString(), "12.5");
    const ui::GridSource& rows = *enterInfo.DBGrid1->source();
    EXPECT_EQ(rows.cellText(0, methodColumn), "Incorporated within 24 hours");
    EXPECT_EQ(rows.cellText(0, amountColumn), "12.5");
    // Closes the table that ViewTable opened.
    enterInfo.CloseTable();
}

TEST_F(NutrientGridGui, APercentOnAManureRowLeavesNoEditorAndAFertilizerRowStillTakesOne)
{
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
    phosphorus::TEnterInfoDlg& enterInfo = *program->dialogForms().EnterInfoDlg;
    ASSERT_TRUE(enterInfo.ViewTable(phosphorus::fertInfoTableName));

    bool manureEditorLeftOpen = true;
    bool fertilizerEditorOpened = false;
    whileTheDialogShows([&](QTableView& grid) {
        const QModelIndex manurePercent = grid.model()->index(manureRow, percentColumn);
        grid.setFocus();
        grid.setCurrentIndex(manurePercent);
        // Typing 5 into the manure row's percent must leave no editor open and the cell empty.
        typeIntoGrid(grid, "5");
        QCoreApplication::processEvents();
        manureEditorLeftOpen = grid.indexWidget(manurePercent) != nullptr;

        const QModelIndex fertilizerPercent = grid.model()->index(fertilizerRow, percentColumn);
        grid.setCurrentIndex(fertilizerPercent);
        typeIntoGrid(grid, "18");
        fertilizerEditorOpened = grid.indexWidget(fertilizerPercent) != nullptr;
        // Moving to another cell commits the fertilizer row's 18.
        grid.setCurrentIndex(grid.model()->index(fertilizerRow, amountColumn));
    });
    enterInfo.showModal(program->application());

    EXPECT_FALSE(manureEditorLeftOpen);
    EXPECT_TRUE(fertilizerEditorOpened);
    const ui::GridSource& rows = *enterInfo.DBGrid1->source();
    EXPECT_EQ(rows.cellText(manureRow, percentColumn), "");
    EXPECT_EQ(rows.cellText(fertilizerRow, percentColumn), "18");
    // The percent column stays writable. The manure row is refused on its own, not the whole
    // column.
    EXPECT_FALSE(enterInfo.DBGrid1->columnReadOnly(percentColumn));
    enterInfo.CloseTable();
}

} // namespace
} // namespace verdalis::testing
