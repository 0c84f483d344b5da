// Program updates in the real program's Qt windows, offscreen: the Download
// Updates button fetches a table package from a local FTP server or takes
// it from a folder, the package unpacks into CountyTables, and the View
// Tables tab shows the new rows; the daily check at start-up asks once a day.
#include "gui/desktop_program.h"
#include "program_folder.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "update_ftp_server.h"
#include "updates/spawned_processes.h"
#include "updates/update_texts.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;
namespace texts = updates::texts;
using ::testing::Contains;
using ::testing::ElementsAre;

// Packages really run; the program is the only copy of itself.
class ProgramProcesses : public updates::SpawnedProcesses {
public:
    // Packages still run as real processes, but the process list holds only the program's own
    // executable, so no other running copy is seen.
    explicit ProgramProcesses(std::string executable) : executable_(std::move(executable)) {}
    std::vector<std::string> listProcesses() override { return {executable_}; }

private:
    std::string executable_;
};

// Acts in the modal window of that name once it is up.
void inNextModal(const QString& name, std::function<void(QWidget&)> act)
{
    // The timer is owned by qApp and polls every 10 ms while a modal event loop runs. It stops and
    // is scheduled for deletion before act runs, so act runs once. Because it polls, it must be
    // set up before the click that opens the modal.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->objectName() == name && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(*modal);
        }
    });
    poll->start(10);
}

class UpdateGui : public ::testing::Test {
protected:
    // The package is built from the contents folder's CountyTables by the real verdalis-package
    // into serverFolder. The clock's today is fixed so the stored check dates can be compared.
    UpdateGui() : folder("gui-updates"), contents("gui-update-package"), processes(folder.executable())
    {
        qtApplication();
        folder.addCompleteProgram();
        // The package brings County_Stations.db with one county more.
        contents.addTable("CountyTables", "County_Stations.db", {"County", "LKey"},
                          {{"Birch", "1"}, {"Alder", "2"}, {"Cedar", "6"}});
        const char* binary = std::getenv("VERDALIS_BINARY_DIR");
        const fs::path tool = fs::path(binary != nullptr ? binary : ".") / "bin" / "verdalis-package";
        fs::create_directories(serverFolder);
        const std::string command = "'" + tool.string() + "' make '" + contents.path("CountyTables") + "' '"
                                    + (serverFolder / "CountyUpdate.exe").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        clock.setToday(ui::Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day{13}});
    }
    // serverRoot sits next to the program folder rather than inside it, so it is removed here.
    ~UpdateGui() override { fs::remove_all(serverRoot); }

    void writeSettings(const std::string& downloadSettings, const std::string& lastCheck = "12/13/2026")
    {
        // Lines end in "\r\n". [Download Directories] sends CountyUpdate.exe to the program's
        // CountyTables. By default lastCheck equals the clock's today, so the daily check has no
        // reason to ask.
        folder.writeFile("TableLocations.ini",
                         "[Version Changes]\r\nVersionType=Public\r\nVersionNum=2.5\r\nVersionDate=12/10/2026\r\n"
                         "LastAutoCheckDate="
                             + lastCheck + "\r\n[TableLocations]\r\nCounty_Stations.db=\\CountyTables\r\n"
                             + "[Download Directories]\r\nCountyUpdate.exe=" + folder.path("CountyTables") + "\r\n"
                             + "[Download Settings]\r\nMainProgramName=TambZorvUpdate.exe\r\n" + downloadSettings);
    }
    void start()
    {
        // The program is built on the scripted dialogs and clock and the process list above. The
        // test waits until the main form reports start-up complete.
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
        // The start panel's choice shows the toolbar with Download Updates.
        childWidget<QPushButton>(window(), "ZorvBtn").click();
    }
    QWidget& window() { return program->mainView().window(); }

    // Download Updates, from the source chosen in the location dialog.
    void downloadFrom(const char* sourceButton)
    {
        inNextModal("DownloadUpdateLocation", [sourceButton](QWidget& location) {
            childWidget<QRadioButton>(location, sourceButton).click();
            childWidget<QPushButton>(location, "OKBtn").click();
        });
        childWidget<QPushButton>(window(), "DownloadBtn").click();
    }

    // The counties the View Tables tab shows for County_Stations.db.
    QStringList viewedCounties()
    {
        // Tab 3 is the View Tables tab. The viewer is modal, so its rows are read in the handler,
        // which then clicks OKBtn so the CountyStationsBtn click returns.
        childWidget<QTabWidget>(window(), "PageControl1").setCurrentIndex(3);
        QStringList counties;
        inNextModal("ViewTableDlg", [&counties](QWidget& viewer) {
            const QAbstractItemModel& rows = *childWidget<QTableView>(viewer, "DBGrid1").model();
            for (int row = 0; row < rows.rowCount(); ++row) {
                counties << rows.index(row, 0).data().toString();
            }
            childWidget<QPushButton>(viewer, "OKBtn").click();
        });
        childWidget<QPushButton>(window(), "CountyStationsBtn").click();
        return counties;
    }

    ProgramFolder folder;
    ProgramFolder contents;
    fs::path serverRoot = fs::path(folder.dir()).parent_path() / "gui-update-server";
    fs::path serverFolder = serverRoot / "AutoUpdate";
    ui::ScriptedDialogs dialogs;
    ProgramProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(UpdateGui, DownloadUpdatesFromTheInternetUnpacksTheTablesTheViewerThenShows)
{
    UpdateFtpServer server(serverRoot);
    writeSettings("FTPAddress=127.0.0.1\r\nFTPPort=" + std::to_string(server.port()) + "\r\nDirOnFTPServer=AutoUpdate\r\n");
    start();
    // Before the update the viewer shows the program folder's own five rows.
    EXPECT_EQ(viewedCounties().join("|").toStdString(), "Birch|Alder|ALDER|Unknown|Birch");

    dialogs.clearRecords();
    dialogs.answer(ui::Answer::Yes);
    downloadFrom("FromInternetRB");

    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::connectedQuestion));
    // The update window shows what the run did.
    QWidget* updateWindow = nullptr;
    // The update window is found by its object name among the top-level widgets; if several match,
    // the last one wins.
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->objectName() == "DownloadUpdatesDlg1") {
            updateWindow = topLevel;
        }
    }
    ASSERT_NE(updateWindow, nullptr);
    EXPECT_TRUE(updateWindow->isVisible());
    auto& progressLines = childWidget<QListWidget>(*updateWindow, "UpdatesLB");
    EXPECT_FALSE(progressLines.findItems("Downloading CountyUpdate.exe...", Qt::MatchExactly).isEmpty());
    // The .bak file shows the user tables were backed up before the run.
    EXPECT_TRUE(fs::exists(folder.path("UserTables/UserInputs.dbf.bak")));
    EXPECT_TRUE(childWidget<QPushButton>(window(), "DownloadBtn").isEnabled());
    // After the update only the package's three rows remain, Cedar among them.
    EXPECT_EQ(viewedCounties().join("|").toStdString(), "Birch|Alder|Cedar");
}

TEST_F(UpdateGui, DownloadUpdatesFromALocalFolderInstallsItsPackage)
{
    // No FTP settings are written; LANServerDir points at the same folder the server would serve.
    writeSettings("SubFiles=CountyUpdate.exe\r\n[TambZorvUpdate.exe]\r\nLANServerDir=" + serverFolder.string() + "\r\n");
    start();
    dialogs.clearRecords();
    downloadFrom("FromFolderRB");
    EXPECT_THAT(dialogs.messageTexts(), ::testing::IsEmpty());
    EXPECT_EQ(viewedCounties().join("|").toStdString(), "Birch|Alder|Cedar");
}

TEST_F(UpdateGui, TheDailyCheckAtStartUpAsksOnceADay)
{
    UpdateFtpServer server(serverRoot);
    // The last check is set to an earlier date and AutoCheckSettings.ini turns the check on, so
    // the first start asks. No leaves the tables alone.
    writeSettings("FTPAddress=127.0.0.1\r\nFTPPort=" + std::to_string(server.port()) + "\r\nDirOnFTPServer=AutoUpdate\r\n",
                  "12/12/2026");
    folder.writeFile("AutoCheckSettings.ini", "[Download Settings]\r\nAutoCheckForUpdates=true\r\n");

    dialogs.answer(ui::Answer::No);
    start();
    EXPECT_THAT(dialogs.messageTexts(), Contains(std::string(texts::newUpdatesQuestion)));

    // Started again the same day: no check, no question.
    program.reset();
    dialogs.clearRecords();
    start();
    EXPECT_THAT(dialogs.messageTexts(), ::testing::Not(Contains(std::string(texts::newUpdatesQuestion))));
    EXPECT_TRUE(fs::exists(folder.path("CountyTables/County_Stations.db")));
}

} // namespace
} // namespace verdalis::testing
