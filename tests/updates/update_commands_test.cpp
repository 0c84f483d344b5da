// The main window's update commands: the daily check's questions and
// dates, and the Download Updates button with its backup and restore.
#include "update_fixture.h"
#include "update_ftp_server.h"
#include "updates/update_commands.h"
#include "updates/update_texts.h"
#include "util/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

namespace texts = updates::texts;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The main window's toolbar as far as the commands use it.
class ToolbarForm : public ui::Form {
public:
    // Only the controls the commands look up by name are made. LoadingLBL starts hidden because
    // the tests check that it shows during a run and hides afterwards.
    ToolbarForm() : ui::Form("Form1")
    {
        add<ui::Button>("ExitBtn");
        add<ui::Button>("DownloadBtn");
        add<ui::Label>("LoadingLBL").hide();
        add<ui::PopupMenu>("DownloadPopup").add<ui::MenuItem>("ForceAutomaticDownload1");
    }
};

// Records what the commands asked of the rest of the program, and what the
// toolbar showed while the run went on.
class ProgramRecorder : public updates::UpdateHost, public updates::UserTableBackup {
public:
    // Each override appends a fixed label, so a test can compare the order of the host and backup
    // calls with ElementsAre. One object serves as both the UpdateHost and the UserTableBackup.
    void closeTableViewer() override { calls.push_back("close viewer"); }
    void refreshVersion() override { calls.push_back("refresh version"); }
    void closeAndBackUp() override { calls.push_back("back up"); }
    void reopen() override { calls.push_back("reopen"); }
    std::vector<std::string> calls;
};

class UpdateCommandsTest : public UpdateFixture {
protected:
    // The commands get the fixture's updateRun, the toolbar controls, both dialogs, the recorder
    // in both roles, and the scripted services. form, location, checking and recorder are declared
    // before commands, so they already exist when this initializer uses them.
    UpdateCommandsTest()
        : commands(updateRun,
                   {form.get<ui::Button>("ExitBtn"), form.get<ui::Button>("DownloadBtn"),
                    form.get<ui::Label>("LoadingLBL"), form.get<ui::MenuItem>("ForceAutomaticDownload1"), location,
                    checking},
                   recorder, recorder,
                   {.dialogs = dialogs,
                    .application = application,
                    .processes = processes,
                    .clock = clock,
                    .programDir = programDir})
    {
        // wireHandlers connects the controls, so userClick on a button or menu item runs the
        // matching command. The clock's today is fixed, so a stored date can be compared with a
        // fixed string.
        commands.wireHandlers();
        clock.setToday(ui::Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day{13}});
    }
    std::string storedDate(const fs::path& file) const
    {
        // Reads LastAutoCheckDate from [Version Changes] of any settings file. It is used for both
        // TableLocations.ini and the temporary date copy.
        return SettingsFile(file).readString("Version Changes", "LastAutoCheckDate");
    }
    fs::path tempDateFile() const { return programDir / "TempVersionDateFile.ini"; }
    // The location dialog answers OK with the source chosen.
    void chooseSource(bool fromFolder)
    {
        // This registers what to do in the next DownloadUpdateLocation modal, so it must be called
        // before the click that opens it. The chosen radio button is clicked, then OKBtn.
        application.expectModal("DownloadUpdateLocation", [fromFolder](ui::Form& dialog) {
            auto& location = static_cast<updates::TDownloadUpdateLocation&>(dialog);
            (fromFolder ? location.FromFolderRB : location.FromInternetRB)->userClick();
            dialog.get<ui::Button>("OKBtn").userClick();
        });
    }

    ToolbarForm form;
    updates::TDownloadUpdateLocation location;
    updates::TCheckForUpdatesMsg checking;
    ProgramRecorder recorder;
    updates::UpdateCommands commands;
};

TEST_F(UpdateCommandsTest, TheLastCheckDateComesFromTheTemporaryCopyFirstAndDefaultsToTheYear2000)
{
    writeSettings("[Version Changes]\nVersionNum=2.5\n");
    // With no stored date the default is returned and also written into the settings file.
    EXPECT_EQ(commands.readLastCheckDate(), "1/01/2000");
    EXPECT_EQ(storedDate(settingsPath()), "1/01/2000");

    // A temporary copy takes precedence. Its date is returned, copied into the settings file and
    // the copy deleted, so the second read still gets the same date from the settings.
    writeFile(tempDateFile(), "[Version Changes]\nLastAutoCheckDate=12/12/2026\n");
    EXPECT_EQ(commands.readLastCheckDate(), "12/12/2026");
    EXPECT_FALSE(fs::exists(tempDateFile()));
    EXPECT_EQ(storedDate(settingsPath()), "12/12/2026");
    EXPECT_EQ(commands.readLastCheckDate(), "12/12/2026");
}

TEST_F(UpdateCommandsTest, TheDailyCheckAsksTheQuestionThatFitsWhatIsNew)
{
    struct Case {
        std::string file;
        std::string question;
    };
    // A plain table file leads to the ordinary question, and a file named
    // TambZorvUpdate_Private.exe leads to the private one.
    const Case cases[] = {
        {"Crops.db", std::string(texts::newUpdatesQuestion)},
        {"TambZorvUpdate_Private.exe", std::string(texts::newPrivateUpdatesQuestion)},
    };
    for (const auto& c : cases) {
        // Each case empties the server folder so it holds only that case's file. It also starts
        // its own server, whose port needs new settings.
        fs::remove_all(serverFolder);
        writeFileDated(serverFolder / c.file, "rows", daysAgo(2));
        UpdateFtpServer server(serverRoot);
        writeSettings(serverSettings(server.port()));
        dialogs.clearRecords();
        // No makes the check ask without downloading. Both the settings file and the temporary
        // copy must then carry today, and the toolbar and checking message must be back as before.
        dialogs.answer(ui::Answer::No);

        commands.CheckForUpdates();

        EXPECT_THAT(dialogs.messageTexts(), ElementsAre(c.question));
        EXPECT_EQ(storedDate(settingsPath()), "12/13/2026");
        EXPECT_EQ(storedDate(tempDateFile()), "12/13/2026");
        EXPECT_TRUE(form.get<ui::Button>("ExitBtn").visible());
        EXPECT_TRUE(form.get<ui::Button>("DownloadBtn").visible());
        EXPECT_FALSE(checking.visible());
        // The copy is removed so the next case reads its date like the first.
        fs::remove(tempDateFile());
    }
}

TEST_F(UpdateCommandsTest, ACheckThatFindsNothingOnlyDatesTheSettingsFile)
{
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));
    commands.CheckForUpdates();
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    EXPECT_EQ(storedDate(settingsPath()), "12/13/2026");
    EXPECT_FALSE(fs::exists(tempDateFile()));
    // Even a check that finds nothing calls refresh version once.
    EXPECT_THAT(recorder.calls, ElementsAre("refresh version"));
}

TEST_F(UpdateCommandsTest, YesToTheCheckDownloadsWithoutAskingAboutTheConnection)
{
    writeFileDated(serverFolder / "Crops.db", "rows", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));
    dialogs.answer(ui::Answer::Yes);

    commands.CheckForUpdates();

    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::newUpdatesQuestion));
    EXPECT_EQ(readFile(programDir / "Updates" / "Crops.db"), "rows");
    // The check adds its own refresh version, as the test above shows, so here it appears twice
    // against once for the button's run.
    EXPECT_THAT(recorder.calls,
                ElementsAre("close viewer", "back up", "reopen", "refresh version", "refresh version"));
}

TEST_F(UpdateCommandsTest, TheDownloadButtonBacksUpAsksAboutTheConnectionAndRestoresTheWindow)
{
    writeFileDated(serverFolder / "Crops.db", "rows", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));
    bool buttonDisabledDuringRun = false;
    // The hook is handed to the scripted application for the run's next messages, so it sees the
    // toolbar mid-run. The flag stays false if the hook never runs.
    application.duringNextMessages([&] {
        buttonDisabledDuringRun = !form.get<ui::Button>("DownloadBtn").enabled()
                                  && form.get<ui::Label>("LoadingLBL").visible()
                                  && !form.get<ui::Button>("ExitBtn").visible();
    });

    chooseSource(/*fromFolder=*/false);
    dialogs.answer(ui::Answer::Yes);
    form.get<ui::Button>("DownloadBtn").userClick();

    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::connectedQuestion));
    EXPECT_EQ(readFile(programDir / "Updates" / "Crops.db"), "rows");
    EXPECT_TRUE(buttonDisabledDuringRun);
    EXPECT_THAT(recorder.calls, ElementsAre("close viewer", "back up", "reopen", "refresh version"));
    EXPECT_TRUE(form.get<ui::Button>("DownloadBtn").enabled());
    EXPECT_TRUE(form.get<ui::Button>("ExitBtn").visible());
    EXPECT_FALSE(form.get<ui::Label>("LoadingLBL").visible());
    EXPECT_FALSE(checking.visible());
}

TEST_F(UpdateCommandsTest, NoToTheConnectionQuestionOrCancelInTheDialogRunsNothing)
{
    // The server runs in refuse-list mode, so neither path below may depend on a listing
    // succeeding.
    UpdateFtpServer server(serverRoot, "refuse-list");
    writeSettings(serverSettings(server.port()));
    application.expectModal("DownloadUpdateLocation",
                            [](ui::Form& dialog) { dialog.get<ui::Button>("CancelBtn").userClick(); });
    form.get<ui::Button>("DownloadBtn").userClick();
    EXPECT_THAT(recorder.calls, IsEmpty());

    chooseSource(/*fromFolder=*/false);
    // No to the connection question is the only message, and no host call is expected.
    dialogs.answer(ui::Answer::No);
    form.get<ui::Button>("DownloadBtn").userClick();
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::connectedQuestion));
}

TEST_F(UpdateCommandsTest, ForceAutomaticDownloadForcesOneRunOnly)
{
    // The server's copy is older than the local one, so only a forced run replaces it.
    // ForceDownload must be false again afterwards, so later runs compare dates again.
    writeFileDated(serverFolder / "Crops.db", "server rows", daysAgo(30));
    writeFileDated(programDir / "Updates" / "Crops.db", "local rows", daysAgo(1));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));

    chooseSource(/*fromFolder=*/false);
    dialogs.answer(ui::Answer::Yes);
    form.get<ui::MenuItem>("ForceAutomaticDownload1").userClick();
    EXPECT_EQ(readFile(programDir / "Updates" / "Crops.db"), "server rows");
    EXPECT_FALSE(commands.ForceDownload);
}

TEST_F(UpdateCommandsTest, TheLocalFolderChoiceRunsAFolderUpdate)
{
    const fs::path updateFolder = scratch.path() / "LAN";
    const fs::path appFolder = scratch.path() / "App";
    writeFile(appFolder / "TambZorvUpdate.exe", "program");
    writeFileDated(updateFolder / "Crops.db", "rows", daysAgo(1));
    // LANServerDir and ApplicationDir are read from the section named after MainProgramName. The
    // folder run asks nothing and writes the table into ApplicationDir.
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\n[TambZorvUpdate.exe]\nLANServerDir="
                  + updateFolder.string() + "\nApplicationDir=" + appFolder.string() + "\n");
    chooseSource(/*fromFolder=*/true);
    form.get<ui::Button>("DownloadBtn").userClick();
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    EXPECT_EQ(readFile(appFolder / "Crops.db"), "rows");
}

} // namespace
} // namespace verdalis::testing
