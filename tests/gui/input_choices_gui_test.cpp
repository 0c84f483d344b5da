// The county, map unit and crop choices through the real Qt widgets,
// offscreen: the lists and the derived values follow what the user picks.
#include "command_run.h"
#include "gui/desktop_program.h"
#include "input_tables.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace verdalis::testing {
namespace {

using ::testing::IsEmpty;

namespace fs = std::filesystem;

// The bundled program folder and the saved screenshot and PDF copies are all found relative to
// this directory. It falls back to the working directory when the variable is unset.
fs::path binaryDir()
{
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    return binary != nullptr ? binary : ".";
}

class InputChoicesGui : public ::testing::Test {
protected:
    InputChoicesGui() { qtApplication(); }

    // The scripted processes report the executable as running. The helper waits until startup
    // completes, then clears the scripted dialog records so startup messages do not count against
    // the tests, and selects the combined calculation.
    void startOnFolder()
    {
        processes.setRunning({folder.executable()});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
        dialogs.clearRecords();
        widget<QRadioButton>("InZorvTambrb").click();
    }

    QWidget& window() { return program->mainView().window(); }
    template <class W>
    W& widget(const char* name)
    {
        return childWidget<W>(window(), name);
    }
    // The user types the text key by key into the edit.
    void type(const char* edit, std::string_view text)
    {
        // Sends one KeyPress per character, with key 0 and the character as text, so the edit
        // handles the input as typing rather than as a setText.
        auto& line = widget<QLineEdit>(edit);
        for (char typed : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(typed)));
            QCoreApplication::sendEvent(&line, &press);
        }
    }
    // Copies the program folder the build lays out; false when it has not
    // been built.
    bool copyBundledProgram()
    {
        // One county table's presence is taken as the sign that the build laid the folder out;
        // without it the tests that need it skip.
        const fs::path bundled = binaryDir() / "Verdalis";
        if (!fs::exists(bundled / "CountyTables" / "Soil_Mapunits.db")) {
            return false;
        }
        fs::copy(bundled, folder.dir(), fs::copy_options::recursive);
        fs::remove(folder.path("Verdalis"));
        return true;
    }
    // The user picks the entry from the drop-down list.
    void pick(const char* box, const char* entry)
    {
        // Looks up the exact entry text and fails with the box and entry named if it is missing.
        // setCurrentIndex does not emit activated, so the signal is emitted here to run the
        // handlers a user's pick would run.
        auto& combo = widget<QComboBox>(box);
        const int index = combo.findText(entry);
        ASSERT_GE(index, 0) << box << ": " << entry;
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }

    ProgramFolder folder{"gui-input-choices"};
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

// The map unit list shows every unit of the chosen county in the order listed. The map unit fills
// MUKey and the curve slope and shows the drainage and soil-test inputs. Sweet Corn sets crop code
// 31 and forces RYE to a disabled 0, and No-Till gives tillage id "2". No message appears along
// the way.
TEST_F(InputChoicesGui, ACountyListsItsMapUnitsAndAMapUnitAndACropFillTheDerivedValues)
{
    addInputTables(folder);
    startOnFolder();
    pick("CountyBox", "Brackwater");
    auto& mapUnits = widget<QComboBox>("SoilMapUnitBox");
    QStringList listed;
    for (int item = 0; item < mapUnits.count(); ++item) {
        listed << mapUnits.itemText(item);
    }
    EXPECT_EQ(listed.join("|").toStdString(),
              "BwA: Brackwater silt: flooded|DupB: Dup second|FmA: Fenmire muck|TwA: Tidewell loam");

    pick("SoilMapUnitBox", "TwA: Tidewell loam");
    const assessment::AssessmentRecord& record = program->mainForm().record;
    EXPECT_EQ(record.mapUnit.MUKey, "401001");
    EXPECT_EQ(record.mapUnit.Sur_CurveSlope, "0.0055");
    EXPECT_TRUE(widget<QGroupBox>("DrainageGB").isVisible());
    EXPECT_TRUE(widget<QLineEdit>("SoilTestP1ED").isVisible());

    pick("CropBox", "Sweet Corn");
    EXPECT_EQ(record.zorvCrop.ZorvCropCode, "31");
    EXPECT_EQ(widget<QLineEdit>("RYEBox").text().toStdString(), "0");
    EXPECT_FALSE(widget<QLineEdit>("RYEBox").isEnabled());
    EXPECT_TRUE(widget<QComboBox>("TillageZorvBox").isVisible());
    pick("TillageZorvBox", "No-Till");
    EXPECT_EQ(program->mainForm().values.ZorvTillageId, "2");
    EXPECT_THAT(dialogs.messageTexts(), IsEmpty());
}

TEST_F(InputChoicesGui, TheBundledTablesTakeEveryChoiceWithoutAMessage)
{
    if (!copyBundledProgram()) {
        GTEST_SKIP() << "the program folder has not been built";
    }
    startOnFolder();
    auto& counties = widget<QComboBox>("CountyBox");
    ASSERT_GT(counties.count(), 0);
    // Whatever names the bundled tables hold, the first county and its first map unit are picked.
    pick("CountyBox", counties.itemText(0).toUtf8().constData());
    auto& mapUnits = widget<QComboBox>("SoilMapUnitBox");
    ASSERT_GT(mapUnits.count(), 0);
    pick("SoilMapUnitBox", mapUnits.itemText(0).toUtf8().constData());
    pick("CropBox", "Corn");
    pick("TillageZorvBox", "No-Till");
    pick("CropBox2", "Corn");
    EXPECT_THAT(dialogs.messageTexts(), IsEmpty());
    EXPECT_NE(program->mainForm().record.mapUnit.MUKey, "");

    // Events are processed after the resize so the new layout is in place before the window is
    // grabbed.
    window().resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window().grab().toImage().save(QString::fromStdString((binaryDir() / "input-choices.png").string())));
}

// A complete nitrogen assessment as a person makes it: the choices, the
// field's numbers, CALCULATE; the total on the Main tab is the report's.
TEST_F(InputChoicesGui, ANitrogenAssessmentOnTheBundledTablesShowsTheReportsTotal)
{
    if (!copyBundledProgram()) {
        GTEST_SKIP() << "the program folder has not been built";
    }
    startOnFolder();
    // Switches from the combined calculation that startOnFolder chose to nitrogen only.
    widget<QRadioButton>("InZorvrb").click();
    pick("CountyBox", "Ashgrove");
    pick("SoilMapUnitBox", "AgB: Ashgrove gravelly loam, 2 to 6 percent slopes");
    pick("CropBox", "Wheat");
    // The tillage box is picked only when it shows for these choices, because pick would fail on a
    // hidden or absent entry otherwise.
    if (widget<QComboBox>("TillageZorvBox").isVisible()) {
        pick("TillageZorvBox", "Reduced Tillage (Chisel)");
    }
    type("AcresBox", "12");
    type("SlopeED", "4");
    type("NAppRateBox", "120");
    widget<QPushButton>("CalculateBtn").click();
    EXPECT_THAT(dialogs.messageTexts(), IsEmpty());

    const std::string shown = widget<QLabel>("TotNLostAnsLbl").text().toStdString();
    EXPECT_TRUE(widget<QLabel>("TotNLostAnsLbl").isVisible());
    std::string reported;
    const ui::RichText& report = *program->dialogForms().PrintResultsDlg->RichEdit1;
    // Scans the whole report, so the last line starting "Total_N_Lost =" is the one compared.
    for (size_t i = 0; i < report.lineCount(); ++i) {
        const std::string line = report.line(i);
        if (line.starts_with("Total_N_Lost =")) {
            reported = line;
        }
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(shown, ::testing::EndsWith(" lbs"));
    // The report line must end with a space and then exactly the label's text, unit included.
    EXPECT_THAT(reported, ::testing::EndsWith(" " + shown));
    EXPECT_TRUE(widget<QWidget>("NitrogenChart").isVisible());
}

// The report a planner hands over, made as a person makes it: Get a saved
// record, CALCULATE, View/Print Results, Print To File as PDF. The PDF has
// the title block naming the field, both methods' charts and numbered pages.
TEST_F(InputChoicesGui, ThePdfOfViewPrintResultsHasTheTitleBlockBothChartsAndPageNumbers)
{
    if (!copyBundledProgram()) {
        GTEST_SKIP() << "the program folder has not been built";
    }
    startOnFolder();
    dialogs.answerText("Brackwater Drained Corn");
    widget<QPushButton>("GetRecordBtn").click();
    widget<QPushButton>("CalculateBtn").click();
    EXPECT_THAT(dialogs.messageTexts(), IsEmpty());

    const fs::path pdf = folder.path("Brackwater report.pdf");
    // Scripts the save-file dialog's answer, so Print To File writes to this path.
    dialogs.answerFile(pdf.string());
    int previewScrolledTo = -1;
    // The handler is registered before View/Print Results is clicked because the dialog is modal.
    // It reads the preview's scroll position and then presses Print To File.
    whenModalShows("PrintResultsDlg", [&previewScrolledTo](QWidget& dialog) {
        previewScrolledTo = dialog.findChild<QTextEdit*>("RichEdit1")->verticalScrollBar()->value();
        dialog.findChild<QPushButton*>("PrintToFileBtn")->click();
    });
    widget<QPushButton>("ViewResultsBtn").click();

    EXPECT_EQ(previewScrolledTo, 0) << "the preview opens at the top of the report";
    ASSERT_TRUE(fs::exists(pdf));
    // The path is single-quoted because the file name has a space, and "-" sends pdftotext's text
    // to standard output.
    const std::string text = runCommand("pdftotext -layout '" + pdf.string() + "' -").out;
    EXPECT_THAT(text, ::testing::HasSubstr("Verdalis "));
    EXPECT_THAT(text, ::testing::HasSubstr("Producer: P-1041    Tract: T-220    Field: 3"));
    EXPECT_THAT(text, ::testing::HasSubstr("County: Brackwater"));
    EXPECT_THAT(text, ::testing::HasSubstr("Calculation: Zorv and Tamb"));
    EXPECT_THAT(text, ::testing::ContainsRegex("Page 1 of [0-9]"));
    const std::string images = runCommand("pdfimages -list '" + pdf.string() + "'").out;
    // pdfimages -list prints two header lines and then one line per image, so the newline count
    // minus 2 is the image count, expected to be the two charts.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n') - 2, 2) << images;
    fs::create_directories(binaryDir() / "screenshots");
    // Keeps a copy of the PDF beside the build, overwriting one from an earlier run.
    fs::copy_file(pdf, binaryDir() / "screenshots" / "brackwater-report.pdf", fs::copy_options::overwrite_existing);
}

} // namespace
} // namespace verdalis::testing
