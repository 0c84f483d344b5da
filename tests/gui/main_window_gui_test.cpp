// The real Qt widgets of the main window, offscreen: started on a program
// folder, they follow the model and pass the user's actions to it.
#include "gui/bar_chart_widget.h"
#include "gui/desktop_program.h"
#include "program_folder.h"
#include "qt_environment.h"
#include "tables/table.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;

// Fixture for the main-window tests. Each test fills `folder` with program files, calls startOn,
// and then reaches the Qt widgets by object name through widget<W>.
class MainWindowGui : public ::testing::Test {
protected:
    // The folder name is a parameter so a derived fixture can work in its own folder.
    // qtApplication() runs in the constructor so that it comes before startOn builds any widget.
    explicit MainWindowGui(std::string_view folderName = "gui-main-window") : folder(folderName)
    {
        qtApplication();
    }

    void startOn(const std::string& executable)
    {
        // The scripted process list is set before DesktopProgram takes it, so the program's start
        // already finds the executable listed as running.
        processes.setRunning({executable});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, executable);
        // An ASSERT inside a void helper only returns from startOn. The calling test carries on
        // unless it checks for a fatal failure itself.
        ASSERT_TRUE(program->start());
        // A true start() does not mean the form has finished starting. Events are pumped until the
        // main form reports startupComplete, and the assert fails if processEventsUntil gives up
        // first.
        ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
    }

    // The top-level Qt window behind the main form's view. It only exists after startOn, since
    // `program` is null before that.
    QWidget& window() { return program->mainView().window(); }
    template <class W>
    W& widget(const char* name)
    {
        // The window's Qt children carry the model's control names as object names, so one name
        // such as "PageControl1" reaches both the model control and its widget.
        return childWidget<W>(window(), name);
    }

    ProgramFolder folder;
    // Records each message the program shows, so tests can check message texts and clear them
    // between steps.
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    // Held by pointer so a test can reset it and start a fresh program on the same folder.
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(MainWindowGui, ShowsTheTabsAndLoadsADocumentWhenItsTabIsChosen)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().windowTitle().toStdString(), "Verdalis     v2.50  12/10/2026");

    // The tab widget and the model's page control share the name "PageControl1", which lets the
    // test compare the two sides.
    auto& tabs = widget<QTabWidget>("PageControl1");
    QStringList captions;
    // Collects every tab caption in order, so the whole tab set is compared as one joined string.
    for (int tab = 0; tab < tabs.count(); ++tab) {
        captions << tabs.tabText(tab);
    }
    EXPECT_EQ(captions.join("|").toStdString(),
              "Main|What-if|Record View|View Tables|Impaired Subwatersheds|About Zorv and Tamb|Version History|Credits");
    EXPECT_TRUE(tabs.isTabEnabled(0));

    // Index 7 is the last tab, Credits. Choosing it in Qt must move the model's active page, which
    // is checked by page name.
    tabs.setCurrentIndex(7);
    EXPECT_EQ(program->mainForm().control<ui::PageControl>("PageControl1").activePage()->name(), "TS_Credits");
    EXPECT_TRUE(widget<QTextEdit>("CreditsRE").toPlainText().contains("Credits of the program"));
    // The chosen tab's caption is drawn in the colour RGB (0, 0, 128).
    EXPECT_EQ(tabs.tabBar()->tabTextColor(7), QColor(0, 0, 128));

    // Index 2 is Record View. Leaving Credits empties the credits text, and the record grid shows
    // a model with 47 columns.
    tabs.setCurrentIndex(2);
    EXPECT_TRUE(widget<QTextEdit>("CreditsRE").toPlainText().isEmpty());
    EXPECT_TRUE(widget<QTableView>("DBGrid1").isVisible());
    EXPECT_EQ(widget<QTableView>("DBGrid1").model()->columnCount(), 47);
    EXPECT_TRUE(dialogs.messageTexts().size() == 1); // "Creating new Input Table..."
}

TEST_F(MainWindowGui, CalculationTypeAndInputsGoThroughTheModel)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    auto& form = program->mainForm();
    // Index 0 is the Main tab, where the calculation inputs sit.
    widget<QTabWidget>("PageControl1").setCurrentIndex(0);
    // Before any calculation type is chosen, the soil group stays hidden.
    EXPECT_FALSE(widget<QGroupBox>("SoilGB").isVisible());

    // A real click on the Qt radio button must set the model's calculation type and lay the page
    // out again. In Tamb mode the soil group and the second crop box show, and the first crop box
    // does not.
    widget<QRadioButton>("InTambrb").click();
    EXPECT_EQ(form.record.calculationType, assessment::CalculationType::Tamb);
    EXPECT_TRUE(widget<QRadioButton>("InTambrb").isChecked());
    EXPECT_TRUE(widget<QGroupBox>("SoilGB").isVisible());
    EXPECT_FALSE(widget<QComboBox>("CropBox").isVisible());
    EXPECT_TRUE(widget<QComboBox>("CropBox2").isVisible());
    // Exact positions fix where the Tamb layout puts these controls: CropBox2 at left 8 and the N
    // application-rate button at top 64.
    EXPECT_EQ(widget<QComboBox>("CropBox2").geometry().left(), 8);
    EXPECT_EQ(widget<QPushButton>("NAppRateBtn").geometry().top(), 64);

    // Switching to the combined mode unchecks Tamb and brings back the first crop box and the
    // compare button.
    widget<QRadioButton>("InZorvTambrb").click();
    EXPECT_FALSE(widget<QRadioButton>("InTambrb").isChecked());
    EXPECT_TRUE(widget<QComboBox>("CropBox").isVisible());
    EXPECT_TRUE(widget<QPushButton>("CompareRecsBtn").isVisible());

    // Typed keys reach the model's key handler, which may refuse them.
    auto& acres = form.control<ui::Edit>("AcresBox");
    // The handler gets the key by reference. Setting it to noKey refuses the key, so only the
    // digits 0 to 9 get through.
    acres.onKeyPress = [](ui::Key& key) {
        if (key < '0' || key > '9') {
            key = ui::noKey;
        }
    };
    auto& acresBox = widget<QLineEdit>("AcresBox");
    // The "x" is refused, so typing 4, x, 2 must leave "42" in both the model edit and the Qt line
    // edit.
    for (const char* typed : {"4", "x", "2"}) {
        // The key code is 0 and the character travels only as the event text, which is what the
        // key handler receives.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(&acresBox, &press);
    }
    EXPECT_EQ(acres.text(), "42");
    EXPECT_EQ(acresBox.text().toStdString(), "42");

    auto& counties = widget<QComboBox>("CountyBox");
    // This folder's county list holds exactly two entries. The assert stops the test before index
    // 1 could be out of range.
    ASSERT_EQ(counties.count(), 2);
    // Qt emits activated only for a user's choice, and setCurrentIndex does not emit it. Emitting
    // it here stands for the user picking the second county.
    emit counties.activated(1);
    EXPECT_EQ(form.control<ui::ComboBox>("CountyBox").text(), "Birch");

    // The other direction: a caption set on the model label must reach the Qt label.
    form.control<ui::Label>("TotNLostAnsLbl").setCaption("12.5");
    EXPECT_EQ(widget<QLabel>("TotNLostAnsLbl").text().toStdString(), "12.5");
}

TEST_F(MainWindowGui, CalculateShowsTheNitrogenTotalAndItsChart)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    auto& form = program->mainForm();
    widget<QTabWidget>("PageControl1").setCurrentIndex(0);
    widget<QRadioButton>("InZorvrb").click();
    // These inputs are set on the model controls, not typed, because this test covers the
    // calculation and how its result is shown.
    auto& mapUnits = form.control<ui::ComboBox>("SoilMapUnitBox");
    // The map unit is added as an item before setText chooses it.
    mapUnits.addItem("AbC: Abell loam");
    mapUnits.setText("AbC: Abell loam");
    form.control<ui::ComboBox>("CountyBox").setText("Birch");
    form.control<ui::ComboBox>("CropBox").setText("Wheat");
    // Inputs for the calculation: 10 acres, an N rate of 150, and a yield of 100.
    for (auto [box, value] : {std::pair{"AcresBox", "10"}, {"NAppRateBox", "150"}, {"RYEBox", "100"}}) {
        form.control<ui::Edit>(box).setText(value);
    }
    // The chart is a custom widget. dynamic_cast checks its type, and the assert stops the test
    // before a null pointer could be used.
    auto* chartWidget = dynamic_cast<gui::BarChartWidget*>(&widget<QWidget>("NitrogenChart"));
    ASSERT_NE(chartWidget, nullptr);
    auto& chart = *chartWidget;
    // The chart stays hidden until a calculation has run.
    EXPECT_FALSE(chart.isVisible());

    widget<QPushButton>("CalculateBtn").click();
    // Without the factor tables an N factor of 1 and no NUE: 1,000 lbs
    // needed, all of it lost, with 5 % of the 500 in excess at the surface.
    EXPECT_EQ(widget<QLabel>("TotNLostAnsLbl").text().toStdString(), "1,500 lbs");
    // The same result also goes into the print-results dialog's rich text. Its first line is the
    // version header and its last line is the total.
    const ui::RichText& report = *program->dialogForms().PrintResultsDlg->RichEdit1;
    EXPECT_EQ(report.line(0), "Verdalis Version: 2.50");
    EXPECT_EQ(report.line(report.lineCount() - 1), "Total_N_Lost =                   1,500 lbs");
    ASSERT_TRUE(chart.isVisible());
    // Seven bars are drawn. The first, "Applied", and the last both hold 1,500, the same total as
    // the label.
    ASSERT_EQ(chart.data().bars.size(), 7u);
    EXPECT_EQ(chart.data().bars.front().label, "Applied");
    EXPECT_EQ(chart.data().bars.front().value, 1500);
    EXPECT_EQ(chart.data().bars.back().value, 1500);

    // The applied and the total bars are drawn, each in its colour.
    const QImage image = chart.grab().toImage();
    // Scans every pixel for an exact match with the bar's colour. Only a flat-filled area can
    // match, because shaded or blended edge pixels differ.
    const auto holdsColour = [&image](const Color& colour) {
        const QColor wanted(colour.red, colour.green, colour.blue);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == wanted) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(holdsColour(chart.data().bars.front().color));
    EXPECT_TRUE(holdsColour(chart.data().bars.back().color));
}

TEST_F(MainWindowGui, CalculateRefusesTypedAcresNoFieldCanHave)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    auto& form = program->mainForm();
    widget<QTabWidget>("PageControl1").setCurrentIndex(0);
    widget<QRadioButton>("InZorvrb").click();
    // The same controls, reached here as members of the form rather than by name.
    form.SoilMapUnitBox.addItem("AbC: Abell loam");
    form.SoilMapUnitBox.setText("AbC: Abell loam");
    form.CountyBox.setText("Birch");
    form.CropBox.setText("Wheat");
    form.NAppRateBox.setText("150");
    auto& acresBox = widget<QLineEdit>("AcresBox");
    // Each case types a bad acreage and expects exactly one message naming what is wrong with it.
    for (const auto& [typed, refusal] : {std::pair{"-50", "Field Acres must be greater than 0."},
                                         std::pair{"abc", "Field Acres: 'abc' is not a number."}}) {
        SCOPED_TRACE(typed);
        // Selecting all first makes the first typed key replace the previous case's text.
        acresBox.selectAll();
        // Each character goes as its own key press, so the edit's key handling sees the minus sign
        // and the letters as a user would type them.
        for (const QChar key : QString(typed)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(&acresBox, &press);
        }
        // The edit must hold the whole typed text, so the refusal comes from Calculate and not
        // from the keys.
        ASSERT_EQ(form.AcresBox.text(), typed);
        // Earlier messages are cleared, so ElementsAre sees only this click's refusal.
        dialogs.clearRecords();
        widget<QPushButton>("CalculateBtn").click();
        EXPECT_THAT(dialogs.messageTexts(), ::testing::ElementsAre(refusal));
        // A refused calculation leaves the result label hidden.
        EXPECT_FALSE(widget<QLabel>("TotNLostAnsLbl").isVisible());
    }
}

TEST_F(MainWindowGui, BmpDialogChoosesThroughItsWindows)
{
    folder.addCompleteProgram();
    // A BMP list of three entries. The Need Width column is 1 only for the filter strip.
    folder.addTable("BMPrelated", "BMP_List.db", {"BMP Description", "BMP_ID", "BMP_Type", "Need Width"},
                    {{"Grass Filter Strip", "1", "Buffer", "1"},
                     {"Controlled Drainage", "3", "Water Management", "0"},
                     {"Grassed Waterway", "5", "Erosion Control", "0"}});
    // The ini file points BMP_List.db at the BMPrelated folder and gives the version values.
    folder.writeFile("TableLocations.ini", "[TableLocations]\r\nBMP_List.db=\\BMPrelated\r\n"
                                           "[Version Changes]\r\nVersionNum=2.5\r\nVersionDate=12/10/2026\r\n");
    startOn(folder.executable());
    widget<QTabWidget>("PageControl1").setCurrentIndex(0);
    widget<QRadioButton>("InZorvrb").click();

    auto& forms = program->dialogForms();
    // Stays -1 if the BMP dialog never shows and the timer callback never reads the list.
    int offered = -1;
    // The BMP dialog is modal, so clicking BMPbtn does not return until it closes. This zero-delay
    // timer fires inside the dialog's event loop and drives it.
    QTimer::singleShot(0, [&] {
        QWidget& dialog = program->application().viewOf(*forms.BMPInfoDlg)->window();
        offered = dialog.findChild<QListWidget*>("BMPListLB")->count();
        // Picks the second offered row. With the waterway left out that row is Controlled
        // Drainage, whose ID 3 is the value checked in record.bmp.BMPs.
        forms.BMPInfoDlg->BMPListLB->userClick(1);
        // This timer is queued before AddBtn is clicked. Add opens the extra-info dialog modally,
        // and the timer then runs inside that dialog's loop to type 4 acres and press OK.
        QTimer::singleShot(0, [&] {
            QWidget& extra = program->application().viewOf(*forms.ExtraBMPInfo)->window();
            QKeyEvent four(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
            QCoreApplication::sendEvent(extra.findChild<QLineEdit*>("AcreED"), &four);
            extra.findChild<QPushButton*>("OKBtn")->click();
        });
        // Add returns once the extra-info dialog has closed. OK then ends the BMP dialog, and with
        // it the wait in BMPbtn's click.
        dialog.findChild<QPushButton*>("AddBtn")->click();
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    widget<QPushButton>("BMPbtn").click();

    EXPECT_EQ(offered, 2); // the Zorv-only mode leaves the waterway out
    EXPECT_EQ(widget<QLabel>("TotalBMPlbl").text().toStdString(), "BMP Count = 1");
    // The chosen BMP IDs are kept as text, and the typed acreage of 4 as a number.
    EXPECT_EQ(program->mainForm().record.bmp.BMPs, "3");
    EXPECT_EQ(program->mainForm().record.bmp.BMPAcres, 4);
}

TEST_F(MainWindowGui, ClosingTheWindowRunsTheCloseHandler)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    program->mainForm().control<ui::Button>("ExitBtn").hide();
    dialogs.clearRecords();
    // The first close is refused while the closing message shows. A second close then succeeds and
    // hides the main form.
    EXPECT_FALSE(window().close());
    EXPECT_THAT(dialogs.messageTexts(), ::testing::ElementsAre("Closing Internet Connection, Please Wait..."));
    EXPECT_TRUE(window().close());
    EXPECT_FALSE(program->mainForm().visible());
}

// The program's event loop, run until it ends or a few seconds pass; the
// answer is the loop's exit code, or -1 when it did not end by itself.
int runEventLoopBriefly()
{
    // A single-shot timer exits the loop with -1 after 5000 ms, so a program that never quits
    // cannot hang the test.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    giveUp.start(5000);
    // exec returns the code given to exit, which is 0 when the program ended by itself.
    return QApplication::exec();
}

TEST_F(MainWindowGui, ExitAndTheCloseBoxEndTheProgram)
{
    // Two ways of closing, each run on its own freshly started program.
    const std::vector<std::pair<std::string, std::function<void()>>> closers{
        {"Exit button",
         [this] {
             widget<QPushButton>("NPBtn").click(); // the toolbar with Exit shows once an assessment is chosen
             widget<QPushButton>("ExitBtn").click();
         }},
        {"close box", [this] { window().close(); }},
    };
    folder.addCompleteProgram();
    for (const auto& [way, close] : closers) {
        SCOPED_TRACE(way);
        startOn(folder.executable());
        close();
        EXPECT_FALSE(program->mainForm().visible());
        // The application must be marked terminated, and the event loop must then end by itself
        // with 0, not with -1 from the timeout.
        EXPECT_TRUE(program->application().terminated());
        EXPECT_EQ(runEventLoopBriefly(), 0);
        // Destroys the program and its windows before the next way starts a new one on the same
        // folder.
        program.reset();
    }
}

// The drainage Help link opens the manual at its drainage section, selected
// in maroon and scrolled into view however far down the manual it is.
TEST_F(MainWindowGui, TheDrainageHelpLinkShowsItsSectionSelectedInTheManual)
{
    folder.addCompleteProgram();
    // An RTF manual with 200 filler lines ahead of the drainage section, so that the section can
    // only be seen after scrolling.
    std::string manual = "{\\rtf1\\ansi Manual ond\\par ";
    for (int line = 0; line < 200; ++line) {
        manual += "Filler line " + std::to_string(line) + "\\par ";
    }
    // The heading expected to be selected, followed by the drainage paragraph it leads to.
    manual += "Calculating Surface and Subsurface Water Losses for Tamb: Drainage and Hydrologic Condition\\par "
              "Some words\\par Drainage (Tamb only)\\par More words\\par}";
    folder.writeFile("Verdalis_Manual_ond.rtf", manual);
    startOn(folder.executable());
    widget<QRadioButton>("InTambrb").click();
    // The drainage group is shown through the model so that its help label becomes visible and can
    // be clicked.
    program->mainForm().DrainageGB.show();
    auto& help = widget<QLabel>("HelpLBL");
    ASSERT_TRUE(help.isVisible());

    // A real mouse click through QTest, so the label's own mouse handling runs.
    QTest::mouseClick(&help, Qt::LeftButton);

    auto& viewer = widget<QTextEdit>("ManualRE");
    ASSERT_TRUE(viewer.isVisible());
    const QTextCursor selection = viewer.textCursor();
    EXPECT_TRUE(selection.selectedText().startsWith("Calculating Surface and Subsurface Water Losses"))
        << selection.selectedText().toStdString();
    // A cursor's charFormat reports the character before its position, so a second cursor one
    // place into the selection reads the first selected character's colour.
    QTextCursor inside(viewer.document());
    inside.setPosition(selection.selectionStart() + 1);
    EXPECT_EQ(inside.charFormat().foreground().color(), QColor(128, 0, 0));
    // Scrolled away from the top, with the selection's cursor rectangle inside the visible
    // viewport.
    EXPECT_GT(viewer.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(viewer.viewport()->rect().intersects(viewer.cursorRect()));
}

TEST_F(MainWindowGui, FunctionKeysActOnlyWhereTheirControlCanBeClicked)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    // QTest key clicks go to the active window, so the test waits until the main window is active.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    auto& pages = program->mainForm().control<ui::PageControl>("PageControl1");

    // F1 moves the page control to the About page.
    QTest::keyClick(&window(), Qt::Key_F1);
    EXPECT_EQ(pages.activePage()->name(), "TS_AboutZorvTamb");

    // CALCULATE is not offered before a calculation type is chosen.
    dialogs.clearRecords();
    // F9 stands for CALCULATE. With no calculation type chosen it has no effect, so no message
    // appears.
    QTest::keyClick(&window(), Qt::Key_F9);
    EXPECT_TRUE(dialogs.messageTexts().empty());
}

// The report preview gives a larger window to the report; its buttons and
// the what-if check box stay under the report at the window's bottom edge.
TEST_F(MainWindowGui, TheReportPreviewGrowsWithItsWindow)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    ui::Form& preview = *program->dialogForms().PrintResultsDlg;
    QRect designedReport;
    QRect grownReport;
    QRect grownPrint;
    QRect grownWhatIf;
    QSize grownWindow;
    // Set up before showModal, which does not return until this callback's Cancel closes the
    // dialog.
    whenModalShows("PrintResultsDlg", [&](QWidget& dialog) {
        auto& report = childWidget<QTextEdit>(dialog, "RichEdit1");
        // The report's size as designed, read before any resize.
        designedReport = report.geometry();
        // Grows the dialog by 300 by 200. processEvents lets the resize handling move and size the
        // children before they are read.
        dialog.resize(dialog.size() + QSize(300, 200));
        QCoreApplication::processEvents();
        grownReport = report.geometry();
        grownPrint = childWidget<QPushButton>(dialog, "PrintBtn").geometry();
        grownWhatIf = childWidget<QCheckBox>(dialog, "IncludeWhatIfCB").geometry();
        grownWindow = dialog.size();
        dialog.grab().save(screenshotFolder() + "/preview-grown.png");
        childWidget<QPushButton>(dialog, "CancelBtn").click();
    });
    preview.showModal(program->application());

    ASSERT_FALSE(designedReport.isEmpty());
    // Only the report takes the added size and its corner stays put. The print button sits below
    // the report and the check box below the button, both inside the window.
    EXPECT_EQ(grownReport.size(), designedReport.size() + QSize(300, 200));
    EXPECT_EQ(grownReport.topLeft(), designedReport.topLeft());
    EXPECT_GT(grownPrint.top(), grownReport.bottom());
    EXPECT_LE(grownPrint.bottom(), grownWindow.height());
    EXPECT_GT(grownWhatIf.top(), grownPrint.bottom());
    EXPECT_LE(grownWhatIf.bottom(), grownWindow.height());
}

TEST_F(MainWindowGui, ModalFormRunsUntilItHasAResult)
{
    folder.addCompleteProgram();
    startOn(folder.executable());
    ui::Form& password = *program->dialogForms().PasswordDlg;
    // Polls every 10 ms for an active modal widget. The timer is parented to qApp so it lives on
    // after this lambda returns.
    auto pressWhenShown = [](std::function<void(QWidget&)> press) {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll, press] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                // deleteLater rather than delete, because the timer's own slot is still running.
                // Stopping it makes `press` run only once.
                poll->deleteLater();
                poll->stop();
                press(*dialog);
            }
        });
        poll->start(10);
    };

    // OK ends the modal run with Ok and hides the form.
    pressWhenShown([](QWidget& dialog) { dialog.findChild<QPushButton*>("OKBtn")->click(); });
    EXPECT_EQ(password.showModal(program->application()), ui::ModalResult::Ok);
    EXPECT_FALSE(password.visible());

    // Escape sent to the dialog ends its next run with Cancel.
    pressWhenShown([](QWidget& dialog) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
    });
    EXPECT_EQ(password.showModal(program->application()), ui::ModalResult::Cancel);
}

TEST_F(MainWindowGui, ATableButtonOfTheViewTablesTabShowsTheTableInTheViewer)
{
    folder.addCompleteProgram();
    // The ini file maps Crops.db to the CropTables folder.
    folder.writeFile("TableLocations.ini", "[Version Changes]\r\nVersionType=Public\r\nVersionNum=2.5\r\n"
                                           "VersionDate=12/10/2026\r\n[TableLocations]\r\nCrops.db=\\CropTables\r\n");
    startOn(folder.executable());
    auto& tabs = widget<QTabWidget>("PageControl1");
    // Index 3 is the View Tables tab.
    tabs.setCurrentIndex(3);
    ASSERT_EQ(program->mainForm().control<ui::PageControl>("PageControl1").activePage()->name(), "TS_ViewTables");
    auto& cropsButton = widget<QPushButton>("CropsBtn");
    ASSERT_TRUE(cropsButton.isVisible());

    QString caption;
    QStringList firstColumn;
    // The viewer is modal, so this poll reads its caption and first column while it shows, then
    // presses OK to let the button click return.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QWidget* viewer = QApplication::activeModalWidget();
        if (viewer == nullptr) {
            return;
        }
        poll->deleteLater();
        poll->stop();
        caption = viewer->windowTitle();
        const QAbstractItemModel& rows = *viewer->findChild<QTableView*>("DBGrid1")->model();
        // The first column of every row, compared later as one joined string.
        for (int row = 0; row < rows.rowCount(); ++row) {
            firstColumn << rows.index(row, 0).data().toString();
        }
        viewer->findChild<QPushButton*>("OKBtn")->click();
    });
    poll->start(10);
    cropsButton.click();

    EXPECT_THAT(dialogs.messageTexts(), ::testing::SizeIs(1)); // "Creating new Input Table..."
    EXPECT_TRUE(caption.contains("Crops.db", Qt::CaseInsensitive)) << caption.toStdString();
    EXPECT_EQ(firstColumn.join("|").toStdString(), "Wheat|Corn|Alfalfa");
    // OK closes the table again.
    EXPECT_FALSE(program->dialogForms().ViewTableDlg->TableOpen());
}

TEST_F(MainWindowGui, AnEditInTheTableViewerIsSavedWhenTheViewerCloses)
{
    // Two ways of closing the viewer. The edit must be saved after either one.
    const std::vector<std::pair<std::string, std::function<void(QWidget&)>>> closers{
        {"OK", [](QWidget& viewer) { viewer.findChild<QPushButton*>("OKBtn")->click(); }},
        {"close box", [](QWidget& viewer) { viewer.close(); }},
    };
    folder.addCompleteProgram();
    folder.writeFile("TableLocations.ini", "[Version Changes]\r\nVersionType=Public\r\nVersionNum=2.5\r\n"
                                           "VersionDate=12/10/2026\r\n[TableLocations]\r\nCrops.db=\\CropTables\r\n");
    startOn(folder.executable());
    widget<QTabWidget>("PageControl1").setCurrentIndex(3);
    // Incremented before each use, giving 41 and then 42. Distinct values keep the second case
    // from passing on the first case's save.
    int code = 40;
    for (const auto& [way, close] : closers) {
        SCOPED_TRACE(way);
        const QString typed = QString::number(++code);
        // The password handler is set up before the check box is clicked, because granting edit
        // mode asks for the password in a modal dialog.
        whenModalShows("ViewTableDlg", [&typed, &close](QWidget& viewer) {
            whenModalShows("PasswordDlg", [](QWidget& password) {
                auto& entry = *password.findChild<QLineEdit*>("Password");
                // The password is typed key by key, so the line edit's key handling takes each
                // character.
                for (const QChar typed : QString("QuillFen")) {
                    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
                    QCoreApplication::sendEvent(&entry, &key);
                }
                password.findChild<QPushButton*>("OKBtn")->click();
            });
            // Edit mode, once granted, stays for the next table viewed.
            if (auto& editMode = *viewer.findChild<QCheckBox*>("EditModechkbox"); !editMode.isChecked()) {
                editMode.click();
            }
            auto& grid = *viewer.findChild<QTableView*>("DBGrid1");
            // Row 1, column 1 is the cell that is edited and later read back from disk.
            const QModelIndex cell = grid.model()->index(1, 1);
            grid.setFocus();
            grid.setCurrentIndex(cell);
            grid.edit(cell);
            // The text is set on the cell's line editor. Without an editor the case is recorded as
            // failed instead of crashing.
            if (auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell))) {
                editor->setText(typed);
            } else {
                ADD_FAILURE() << "no cell editor opened";
            }
            close(viewer);
        });
        widget<QPushButton>("CropsBtn").click();

        // Reopens the table from disk. moveBy(1) reaches the second record, the row edited at
        // index 1.
        Table crops;
        crops.open(folder.path("CropTables"), "Crops.db");
        crops.moveBy(1);
        EXPECT_EQ(crops.field("Crop_Code").asText(), typed.toStdString());
    }
}

// The bundled program folder when the build has made its tables, else the
// test's own; either way a copy, so that the run changes nothing.
std::string programFolderForScreenshot(ProgramFolder& folder)
{
    // The build directory comes from the environment, or the current directory when the variable
    // is unset.
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    const fs::path bundled = fs::path(binary != nullptr ? binary : ".") / "Verdalis";
    // The stations table is taken as the sign that the build has made the bundled tables.
    if (fs::exists(bundled / "CountyTables" / "County_Stations.db")) {
        fs::copy(bundled, folder.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove(fs::path(folder.dir()) / "Verdalis");
    } else {
        folder.addCompleteProgram();
    }
    return folder.executable();
}

// A fixture with its own folder name, so the screenshot's copied files stay apart from the other
// tests' folder.
class MainWindowScreenshot : public MainWindowGui {
protected:
    MainWindowScreenshot() : MainWindowGui("gui-screenshot") {}
};

TEST_F(MainWindowScreenshot, SavesTheMainWindowAsAnImage)
{
    startOn(programFolderForScreenshot(folder));
    // A new assessment in the combined mode, so the picture shows the full set of inputs.
    widget<QPushButton>("NPBtn").click();
    widget<QRadioButton>("InZorvTambrb").click();
    // A first entry in each list, so the picture shows what the lists hold.
    for (const char* box : {"CroppingYearBox", "CountyBox", "CropBox", "CropBox2"}) {
        program->mainForm().control<ui::ComboBox>(box).setItemIndex(0);
    }
    // A fixed 1280 by 800 size. processEvents lets the layout catch up before the window is
    // grabbed.
    window().resize(1280, 800);
    QCoreApplication::processEvents();
    const QImage image = window().grab().toImage();
    EXPECT_EQ(image.width(), 1280);
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    // The image is saved in the build directory, or the current directory when the variable is
    // unset.
    const QString path = QString(binary != nullptr ? binary : ".") + "/main-window.png";
    EXPECT_TRUE(image.save(path));
}

} // namespace
} // namespace verdalis::testing
