// Update runs from folders: single-file mode copies newer files and writes
// the updater log; plain mode installs the package files where they lie.
#include "update_fixture.h"
#include "updates/update_manifest.h"
#include "updates/update_texts.h"
#include "updates/updater_log.h"
#include "util/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

namespace texts = updates::texts;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Separator line that begins every updater log entry.
constexpr std::string_view rule = "//===========================================================================";

// Fixture with an update folder and an application folder that already holds the installed main
// program; the fixed clock makes the log header's timestamp predictable.
class FolderUpdate : public UpdateFixture {
protected:
    FolderUpdate()
    {
        fs::create_directories(updateFolder);
        fs::create_directories(appFolder);
        writeFile(appFolder / "TambZorvUpdate.exe", "installed program");
        clock.set({ui::Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day{13}},
                   std::chrono::hours(15) + std::chrono::minutes(5) + std::chrono::seconds(9)});
    }
    // Settings section for the main program that points LANServerDir at the update folder and
    // ApplicationDir at the application folder.
    std::string packageSection() const
    {
        return "[TambZorvUpdate.exe]\nLANServerDir=" + updateFolder.string() + "\nApplicationDir=" + appFolder.string()
               + "\n";
    }
    std::string log() const { return readFile(programDir / updates::updaterLogName); }
    // Runs the updater in folder mode; force defaults to false.
    bool runFromFolder(bool force = false) { return run({.force = force, .fromFolder = true}); }

    fs::path updateFolder = scratch.path() / "LAN" / "Updates";
    fs::path appFolder = scratch.path() / "App";
};

TEST_F(FolderUpdate, SingleFileModeCopiesNewerSourcesAndLogsWhatItDid)
{
    // Newer.db exists only in the update folder and is copied; Older.db there is 30 days old
    // against a 2-day-old application copy, so the application copy is kept.
    writeFileDated(updateFolder / "Newer.db", "new rows", daysAgo(1));
    writeFileDated(updateFolder / "Older.db", "old rows", daysAgo(30));
    writeFileDated(appFolder / "Older.db", "kept rows", daysAgo(2));
    const fs::path elsewhere = scratch.path() / "Elsewhere";
    writeFileDated(elsewhere / "Single.db", "single", daysAgo(1));
    const fs::path complete = scratch.path() / "Complete";
    for (const char* name : {"a.db", "b.db", "c.db"}) {
        writeFileDated(complete / name, name, daysAgo(1));
    }
    fs::create_directories(appFolder / "CountyTables");
    // The single-file section lists Single.db with no target (it lands in the application folder),
    // a missing Gone.db, and Newer.db with an explicit target; the complete-folder section copies
    // every file of one folder into CountyTables.
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\n" + packageSection()
                  + "[TambZorvUpdate.exe Single File Updates]\n" + (elsewhere / "Single.db").string() + "\n"
                  + (scratch.path() / "Gone.db").string() + "\n" + (updateFolder / "Newer.db").string() + "="
                  + appFolder.string() + "\n[TambZorvUpdate.exe Complete Folder Updates]\n" + complete.string() + "="
                  + (appFolder / "CountyTables").string() + "\n");

    ASSERT_TRUE(runFromFolder());

    EXPECT_EQ(readFile(appFolder / "Newer.db"), "new rows");
    EXPECT_EQ(readFile(appFolder / "Older.db"), "kept rows");
    EXPECT_EQ(readFile(appFolder / "Single.db"), "single");
    EXPECT_THAT(filesUnder(appFolder / "CountyTables"), ElementsAre("a.db", "b.db", "c.db"));
    // A copied file keeps the modification time of its source.
    EXPECT_EQ(fs::last_write_time(appFolder / "Newer.db"), fs::last_write_time(updateFolder / "Newer.db"));
    EXPECT_EQ(updateRun.dialog().caption(), "Updating From Folder: " + updateFolder.string());
    // Newer.db is listed once although the folder and the section both name it.
    const std::vector<std::string> expectedLines{
        "Updating Program From Directory:",
        "   " + updateFolder.string(),
        "Updating " + (elsewhere / "Single.db").string() + "...",
        "Error!",
        "   " + (scratch.path() / "Gone.db").string() + " Does not exist.",
        "Updating " + (updateFolder / "Newer.db").string() + "...",
        "Updating " + (complete / "a.db").string() + "...",
        "Updating " + (complete / "b.db").string() + "...",
        "Updating " + (complete / "c.db").string() + "...",
    };
    EXPECT_EQ(lines(), expectedLines);
    // Counts come from the lines above: five files copied (Single, Newer, a, b, c) and one error
    // (Gone.db); each display line is then repeated with four spaces of indent, and the entry ends
    // with two lines holding a single space.
    std::string expectedLog = std::string(rule) + "\nPelm Software Updater: 12/13/2026 3:05:09 PM\n"
                              + "  5 files updated.\n  1 File Errors\n";
    for (const auto& line : expectedLines) {
        expectedLog += "    " + line + "\n";
    }
    expectedLog += " \n \n";
    EXPECT_EQ(log(), expectedLog);

    // Nothing newer the second time (and nothing missing): the log says so
    // in its short form.
    writeFileDated(scratch.path() / "Gone.db", "found again", daysAgo(40));
    writeFileDated(appFolder / "Gone.db", "newer here", daysAgo(1));
    ASSERT_TRUE(runFromFolder());
    EXPECT_EQ(log().substr(expectedLog.size()), std::string(rule)
                                                    + "\nPelm Software Updater: 12/13/2026 3:05:09 PM\n"
                                                      "No new updates were found.\n \n \n");
}

TEST_F(FolderUpdate, SettingsAreWrittenBackAndADownloadFileListHoldsTheSections)
{
    // DownloadFileList names a second file whose sections drive the copy, and InstallLocation
    // stands in for the missing ApplicationDir.
    const fs::path list = scratch.path() / "List.ini";
    writeFileDated(scratch.path() / "Listed.db", "listed", daysAgo(1));
    writeFile(list, "[TambZorvUpdate.exe Single File Updates]\n" + (scratch.path() / "Listed.db").string() + "\n");
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nInstallLocation=" + appFolder.string()
                  + "\n[TambZorvUpdate.exe]\nLANServerDir=" + updateFolder.string() + "\nDownloadFileList="
                  + list.string() + "\n");

    ASSERT_TRUE(runFromFolder());

    EXPECT_EQ(readFile(appFolder / "Listed.db"), "listed");
    // After the run both the application folder and the update folder are written back into the
    // main program's section.
    const SettingsFile settings(settingsPath());
    EXPECT_EQ(settings.readString("TambZorvUpdate.exe", "ApplicationDir"), appFolder.string());
    EXPECT_EQ(settings.readString("TambZorvUpdate.exe", "LANServerDir"), updateFolder.string());
}

TEST_F(FolderUpdate, RefusalsEndTheRunBeforeAnythingIsCopied)
{
    const fs::path list = scratch.path() / "List.ini";
    writeFile(scratch.path() / "Empty.ini", "[Other]\n");
    const std::string head = "[Download Settings]\nMainProgramName=TambZorvUpdate.exe\n";
    const fs::path missingFolder = scratch.path() / "Missing";
    // Three refusals, each producing exactly one message: a DownloadFileList file that does not
    // exist, a list holding neither update section, and a LANServerDir that does not exist.
    const std::pair<std::string, std::string> cases[] = {
        {head + "[TambZorvUpdate.exe]\nApplicationDir=" + appFolder.string() + "\nDownloadFileList=" + list.string()
             + "\n",
         "Error in ini file:  DownloadFileList=" + list.string() + "\n" + list.string() + "\ndoes not exist"},
        {head + "[TambZorvUpdate.exe]\nApplicationDir=" + appFolder.string() + "\nDownloadFileList="
             + (scratch.path() / "Empty.ini").string() + "\n",
         "[TambZorvUpdate.exe Single File Updates] does not exist\n[TambZorvUpdate.exe Complete Folder Updates] "
         "does not exist"},
        {head + "[TambZorvUpdate.exe]\nApplicationDir=" + appFolder.string() + "\nLANServerDir="
             + missingFolder.string() + "\n[TambZorvUpdate.exe Single File Updates]\n",
         "Error in ini file:\n   Check [TambZorvUpdate.exe] --> LANServerDir\n   Check [TambZorvUpdate.exe Single "
         "File Updates]\n   Check [TambZorvUpdate.exe Complete Folder Updates]"},
    };
    for (const auto& [settings, message] : cases) {
        writeSettings(settings);
        // Records are cleared per case so each message list holds only that run's output.
        dialogs.clearRecords();
        EXPECT_FALSE(runFromFolder());
        EXPECT_THAT(dialogs.messageTexts(), ElementsAre(message));
    }
    // No refusal copied a file or created the updater log.
    EXPECT_THAT(filesUnder(appFolder), ElementsAre("TambZorvUpdate.exe"));
    EXPECT_FALSE(fs::exists(programDir / updates::updaterLogName));
}

TEST_F(FolderUpdate, ARunningPackageMustBeShutDownFirst)
{
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\n" + packageSection());
    // A running process with the program's name, here in another directory and without the
    // extension, blocks the run.
    processes.setRunning({"/opt/other/TambZorvUpdate"});
    EXPECT_FALSE(runFromFolder());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre("You must shut down TambZorvUpdate.exe\nbefore updating the files."));
}

TEST_F(FolderUpdate, AMissingProgramIsLookedForInAChosenFolder)
{
    // With the program gone from ApplicationDir the user is asked to pick its folder; cancelling
    // that dialog ends the run with both messages.
    fs::remove(appFolder / "TambZorvUpdate.exe");
    writeFileDated(updateFolder / "Newer.db", "new rows", daysAgo(1));
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\n" + packageSection());

    dialogs.answerFile(std::nullopt);
    EXPECT_FALSE(runFromFolder());
    EXPECT_THAT(dialogs.messageTexts(),
                ElementsAre("Please select the Folder where TambZorvUpdate.exe is located.",
                            "EXE File: TambZorvUpdate.exe Does not exist in\n" + appFolder.string()));
    EXPECT_EQ(dialogs.fileDialogs().back().request.fileName, texts::chooseDirectoryFileName);

    const fs::path other = scratch.path() / "OtherApp";
    writeFile(other / "TambZorvUpdate.exe", "program");
    dialogs.clearRecords();
    // Choosing the program file in another folder makes that folder the application folder: the
    // update is copied there and ApplicationDir is saved.
    dialogs.answerFile((other / "TambZorvUpdate.exe").string());
    ASSERT_TRUE(runFromFolder());
    EXPECT_EQ(readFile(other / "Newer.db"), "new rows");
    EXPECT_EQ(SettingsFile(settingsPath()).readString("TambZorvUpdate.exe", "ApplicationDir"), other.string());
}

TEST_F(FolderUpdate, WithoutAnUpdateFolderTheUserChoosesOne)
{
    // Without a section for the main program there is no update folder, so the user is asked for
    // one.
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nSubFiles=Crops.db\n");
    dialogs.answerFile(std::nullopt);
    EXPECT_FALSE(runFromFolder());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::chooseMainFolder));
    const auto& request = dialogs.fileDialogs().back().request;
    EXPECT_EQ(request.fileName, texts::chooseFolderFileName);
    EXPECT_EQ(request.filter, "All Files (*.*)|*.*|Self Extracting Zip Files (*.exe)|*.exe");

    dialogs.clearRecords();
    // A chosen path whose folder does not exist is refused with a second message.
    dialogs.answerFile((scratch.path() / "Nowhere" / "x").string());
    EXPECT_FALSE(runFromFolder());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::chooseMainFolder, texts::folderDoesNotExist));
}

TEST_F(FolderUpdate, PlainModeInstallsThePackagesWhereTheyLieAndHandsOverTheProgram)
{
    // SubFiles makes this a plain run even though a single-file section exists; the private
    // question is answered No.
    writeFile(updateFolder / "TambZorvUpdate.exe", "program package");
    writeFile(updateFolder / "CountyUpdate.exe", "county package");
    writeFile(updateFolder / "Notes_Private.txt", "private notes");
    writeFile(programDir / "SoftwareUpdater.exe", "updater");
    // Single-file sections exist, but SubFiles makes the run plain.
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nSubFiles=CountyUpdate.exe, Notes.txt, "
                  "Absent.db, ../escape.exe\n"
                  + packageSection() + "[TambZorvUpdate.exe Single File Updates]\n");
    dialogs.answer(ui::Answer::No);

    ASSERT_TRUE(runFromFolder());

    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::privateQuestion));
    // CountyUpdate.exe and the main program are listed, Absent.db and Notes.txt add no line, and
    // the path that leaves the folder is reported as an unsafe name and not run.
    EXPECT_THAT(lines(), ElementsAre("Updating Program From Directory:", "   " + updateFolder.string(),
                                     "Updating TambZorvUpdate.exe...", "Updating CountyUpdate.exe...",
                                     std::string(texts::unsafeNamePrefix) + "../escape.exe"
                                         + std::string(texts::unsafeNameSuffix)));
    // First the county package is started with the parameters shown against the program directory,
    // then the updater is handed the quoted main-program package, after which the application
    // terminates.
    ASSERT_EQ(processes.started().size(), 2u);
    EXPECT_EQ(processes.started()[0].program, (updateFolder / "CountyUpdate.exe").string());
    EXPECT_EQ(processes.started()[0].parameters, "/a /o /s /d " + programDir.string());
    EXPECT_EQ(processes.started()[1].program, (programDir / "SoftwareUpdater.exe").string());
    EXPECT_EQ(processes.started()[1].parameters, "\"" + (updateFolder / "TambZorvUpdate.exe").string() + "\"");
    EXPECT_TRUE(application.terminated());
    // Plain runs keep no log, and copy nothing.
    EXPECT_FALSE(fs::exists(programDir / updates::updaterLogName));
    EXPECT_THAT(filesUnder(appFolder), ElementsAre("TambZorvUpdate.exe"));
}

TEST_F(FolderUpdate, RunProgramAfterDownloadStartsTheInstalledProgram)
{
    writeFileDated(updateFolder / "Newer.db", "new rows", daysAgo(1));
    // With RunProgramAfterDownload set, the installed program in the application folder is started
    // once after copying, without waiting.
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nRunProgramAfterDownload=TRUE\n"
                  + packageSection());
    ASSERT_TRUE(runFromFolder());
    ASSERT_EQ(processes.started().size(), 1u);
    EXPECT_EQ(processes.started()[0].program, (appFolder / "TambZorvUpdate.exe").string());
    EXPECT_FALSE(processes.started()[0].waited);
}

TEST_F(FolderUpdate, APlainFolderWithoutAValidManifestIsRefusedWhenThePublisherKeyIsPresent)
{
    // A publisher key file holding the hex of the 32-byte public key makes plain runs require a
    // signed manifest, so the first run is refused.
    const auto keys = updates::generateKeyPair();
    writeFile(programDir / updates::publisherKeyFileName, updates::toHex(keys.publicKey.data(), 32));
    writeFile(updateFolder / "CountyUpdate.exe", "county package");
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nSubFiles=CountyUpdate.exe\n"
                  + packageSection());

    EXPECT_FALSE(runFromFolder());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::manifestMissing));

    // A manifest of the folder signed with the matching secret key lets the run proceed silently
    // and start the package.
    const std::string manifest = updates::manifestOfFolder(updateFolder);
    writeFile(updateFolder / updates::manifestFileName, manifest);
    writeFile(updateFolder / updates::signatureFileName, updates::signManifest(manifest, keys.secretKey));
    dialogs.clearRecords();
    ASSERT_TRUE(runFromFolder());
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    ASSERT_EQ(processes.started().size(), 1u);

    // Changing a package after signing makes the manifest no longer match, so the run fails and
    // nothing more is started.
    writeFile(updateFolder / "CountyUpdate.exe", "changed package");
    EXPECT_FALSE(runFromFolder());
    EXPECT_EQ(processes.started().size(), 1u);
}

} // namespace
} // namespace verdalis::testing
