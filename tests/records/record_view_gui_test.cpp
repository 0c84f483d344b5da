// The Record View tab on the real Qt widgets, offscreen: the grid edits
// the user table, picks several rows, and moving to a row loads it; a save
// of a value the table cannot hold keeps the table and the inputs.
#include "gui/desktop_program.h"
#include "program_folder.h"
#include "qt_environment.h"
#include "assessment/user_input_table.h"
#include "tables/table.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

class RecordViewGui : public ::testing::Test {
protected:
    RecordViewGui() : folder("gui-record-view")
    {
        // The Qt application has to exist before the program creates any widget.
        qtApplication();
        folder.addCompleteProgram();
        const std::string tables = folder.path("UserTables");
        assessment::CreateNewUserInputTable(tables, "UserInputs.dbf");
        // The two records are written to the file before the program starts, so the grid opens on
        // two rows.
        Table table;
        table.open(tables, "UserInputs.dbf");
        for (const auto& [name, county] : {std::pair{"Field A", "Birch"}, std::pair{"Field B", "Alder"}}) {
            table.append();
            table.field("RecordName").setText(name);
            table.field("ModeType").setText("Zorv");
            table.field("County").setText(county);
            table.field("BMPS").setText("1,4");
            table.post();
        }
    }

    void start()
    {
        // The program's executable is marked as running in the scripted processes before the
        // program is created.
        processes.setRunning({folder.executable()});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
        ASSERT_TRUE(program->start());
        // Startup finishes through the Qt event loop, so events are processed until the main form
        // reports it is done.
        ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
    }

    template <class W>
    W& widget(const char* name)
    {
        // Widgets are found by object name under the main window; a missing one throws with its
        // name, so the test fails clearly instead of dereferencing null.
        W* found = program->mainView().window().findChild<W*>(name);
        if (found == nullptr) {
            throw std::runtime_error(std::string("no widget ") + name);
        }
        return *found;
    }

    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(RecordViewGui, TheGridEditsPicksRowsAndLoadsTheRowMovedTo)
{
    start();
    auto& grid = widget<QTableView>("DBGrid1");
    QAbstractItemModel& rows = *grid.model();
    ASSERT_EQ(rows.rowCount(), 2);

    // Making row 1 current loads Field B, whose county is Alder.
    grid.setCurrentIndex(rows.index(1, 0));
    EXPECT_EQ(widget<QComboBox>("CountyBox").currentText().toStdString(), "Alder");

    const int countyColumn = 6;
    // The edit goes through the model, as the grid's editor would; column 6 is the county column,
    // as its name says.
    ASSERT_TRUE(rows.setData(rows.index(1, countyColumn), "Birch", Qt::EditRole));
    // The edit reaches the file only when the current row changes; the test checks this by reading
    // the file through a second Table.
    grid.setCurrentIndex(rows.index(0, 0));
    Table table;
    table.open(folder.path("UserTables"), "UserInputs.dbf");
    table.last();
    EXPECT_EQ(table.field("County").asText(), "Birch") << "moving away posts the edit";

    // Row 1 is added to the selection, and the form's grid model reports rows 0 and 1 as selected.
    grid.selectionModel()->select(rows.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto& model = program->mainForm().control<ui::Grid>("DBGrid1");
    EXPECT_THAT(model.selectedRows(), ::testing::ElementsAre(0, 1));
}

TEST_F(RecordViewGui, TheNavigatorDeletesAfterAsking)
{
    start();
    widget<QPushButton>("ZorvBtn").click();
    dialogs.answer(ui::Answer::Yes);
    widget<QPushButton>("NavDeleteBtn").click();
    EXPECT_EQ(widget<QTableView>("DBGrid1").model()->rowCount(), 1);
    ASSERT_FALSE(dialogs.messageTexts().empty());
    EXPECT_EQ(dialogs.messageTexts().front(), "Delete record?");
}

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// On the bundled program folder, as a user fills in a field and saves it.
class SaveGui : public RecordViewGui {
protected:
    // False when the program folder has not been built.
    bool copyBundledProgram()
    {
        const char* binary = std::getenv("VERDALIS_BINARY_DIR");
        // The built folder comes from an environment variable, or the current directory when it is
        // unset; without its CountyTables there is nothing to copy.
        const std::filesystem::path bundled = std::filesystem::path(binary != nullptr ? binary : ".") / "Verdalis";
        if (!std::filesystem::exists(bundled / "CountyTables")) {
            return false;
        }
        using std::filesystem::copy_options;
        // Copying over the fixture's folder replaces its files with the built program's, while
        // keeping the user table written in the constructor when the built folder has no file of
        // that name.
        std::filesystem::copy(bundled, folder.dir(), copy_options::recursive | copy_options::overwrite_existing);
        return true;
    }
    void pick(const char* box, int index)
    {
        auto& combo = widget<QComboBox>(box);
        ASSERT_LT(index, combo.count()) << box;
        combo.setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, the signal Qt sends for a user's choice,
        // so it is emitted by hand to run the program's handlers.
        emit combo.activated(index);
    }
    void pick(const char* box, const char* entry) { pick(box, widget<QComboBox>(box).findText(entry)); }
    // The user selects what the edit holds and types the text over it.
    void type(const char* edit, std::string_view text)
    {
        // Selecting all first makes the first typed key replace the old text. Each character is
        // sent as a key press through the edit's own event handling, as a user's keystroke would
        // be.
        auto& line = widget<QLineEdit>(edit);
        line.setFocus();
        line.selectAll();
        for (const char typed : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(typed)));
            QCoreApplication::sendEvent(&line, &press);
        }
    }
};

TEST_F(SaveGui, ASlopeWithDecimalsSavesNothingAndKeepsTheInputsOnScreen)
{
    if (!copyBundledProgram()) {
        GTEST_SKIP() << "the program folder has not been built";
    }
    start();
    const std::string userTable = folder.path("UserTables/UserInputs.dbf");
    const std::string tableBefore = fileBytes(userTable);
    const int rowsBefore = widget<QTableView>("DBGrid1").model()->rowCount();
    dialogs.clearRecords();
    widget<QRadioButton>("InZorvTambrb").click();
    pick("CountyBox", 0);
    pick("SoilMapUnitBox", 0);
    pick("CropBox", "Corn");
    pick("TillageZorvBox", "No-Till");
    pick("CropBox2", "Corn");
    type("AcresBox", "25");
    type("SlopeED", "2.5");
    // The county is captured so the check after the refusal compares against the same text.
    const QString county = widget<QComboBox>("CountyBox").currentText();
    ASSERT_THAT(dialogs.messageTexts(), ::testing::IsEmpty());

    dialogs.answerText("Slope with decimals");
    widget<QPushButton>("SaveBtn").click();

    // The slope must be a whole number; the refused save leaves the file, the grid and every input
    // as they were.
    EXPECT_THAT(dialogs.messageTexts(), ::testing::ElementsAre("Field Slope: '2.5' is not a whole number"));
    EXPECT_EQ(fileBytes(userTable), tableBefore);
    EXPECT_EQ(widget<QTableView>("DBGrid1").model()->rowCount(), rowsBefore);
    EXPECT_EQ(widget<QLineEdit>("SlopeED").text().toStdString(), "2.5");
    EXPECT_EQ(widget<QLineEdit>("AcresBox").text().toStdString(), "25");
    EXPECT_EQ(widget<QComboBox>("CountyBox").currentText(), county);
    EXPECT_EQ(widget<QComboBox>("CropBox2").currentText().toStdString(), "Corn");

    // With a whole-number slope the same save succeeds, adds one grid row and resets the inputs.
    type("SlopeED", "2");
    dialogs.clearRecords();
    dialogs.answerText("Slope with decimals");
    widget<QPushButton>("SaveBtn").click();
    EXPECT_THAT(dialogs.messageTexts(), ::testing::IsEmpty());
    EXPECT_EQ(widget<QTableView>("DBGrid1").model()->rowCount(), rowsBefore + 1) << "corrected, it saves";
    EXPECT_EQ(widget<QLineEdit>("SlopeED").text().toStdString(), "") << "a save resets the inputs";
}

TEST_F(RecordViewGui, TwoRowsSelectedInTheGridAreCopiedAndPastedWhole)
{
    start();
    widget<QTabWidget>("PageControl1").setCurrentIndex(2);
    auto& grid = widget<QTableView>("DBGrid1");
    QAbstractItemModel& rows = *grid.model();
    // Both rows are added to the selection, so both are copied.
    grid.selectionModel()->select(rows.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(rows.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    widget<QPushButton>("CopySelectedRecordsBtn").click();
    widget<QPushButton>("PasteSelectedRecordsBtn").click();

    EXPECT_TRUE(dialogs.messageTexts().empty()) << dialogs.messageTexts().front();
    ASSERT_EQ(rows.rowCount(), 4);
    // Every column of each pasted row (rows 2 and 3) must equal that of its original (rows 0 and
    // 1).
    for (int column = 0; column < rows.columnCount(); ++column) {
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(rows.index(row + 2, column).data(), rows.index(row, column).data())
                << "row " << row << " column " << rows.headerData(column, Qt::Horizontal).toString().toStdString();
        }
    }
    // Column 15 is the BMP column, as its name says; its comma-holding value comes back whole
    // rather than split.
    const int bmpColumn = 15;
    EXPECT_EQ(rows.index(3, bmpColumn).data().toString(), "1,4");
}

} // namespace
} // namespace verdalis::testing
