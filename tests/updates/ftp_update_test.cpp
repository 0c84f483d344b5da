// Update runs against a real FTP server (pyftpdlib on 127.0.0.1) that lists
// its folder in the DOS style of the update server.
#include "update_fixture.h"
#include "update_ftp_server.h"
#include "updates/update_manifest.h"
#include "updates/update_texts.h"
#include "util/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace verdalis::testing {
namespace {

namespace texts = updates::texts;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A port of 127.0.0.1 on which nothing listens.
int closedPort()
{
    // Binds a fresh TCP socket on the loopback address with port zero, so the system picks a free
    // port, reads that port back with getsockname, then closes the socket so nothing is left
    // listening on it.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // sin_port is held in network byte order, and ntohs turns it into the plain number that the
    // settings text expects.
    return ntohs(address.sin_port);
}

// Adds two things to UpdateFixture. The first is the Updates folder under the program folder,
// where each run places what it fetches. The second is a listing of that folder that reads as
// empty when the folder is absent, so a test can assert that nothing was written without first
// checking that the folder exists.
class FtpUpdate : public UpdateFixture {
protected:
    fs::path updates() const { return programDir / "Updates"; }
    // The files written into the Updates folder, temporary ones included.
    std::vector<std::string> downloaded() const
    {
        // filesUnder is only called on an existing folder, so a run that never created Updates
        // yields an empty list.
        return fs::exists(updates()) ? filesUnder(updates()) : std::vector<std::string>{};
    }
};

// The server holds one file older than the local copy, one newer file, three packages and a
// subfolder. The run must skip the older file and the folder, fetch the rest, install the packages
// in order and then hand over to the updater.
TEST_F(FtpUpdate, FullRunFetchesNewerFilesInstallsThemAndHandsThePackageToTheUpdater)
{
    // The server files get their dates here so that the listing carries them, and the run compares
    // each date with the local file's date to decide what to fetch.
    writeFileDated(serverFolder / "Older.db", "old rows", daysAgo(30));
    writeFileDated(serverFolder / "Newer.db", "new rows", daysAgo(2));
    writeFileDated(serverFolder / "CountyUpdate.exe", "county package", daysAgo(2));
    writeFileDated(serverFolder / "TableLocations.exe", "settings package", daysAgo(2));
    writeFileDated(serverFolder / "TambZorvUpdate.exe", "program package", daysAgo(2));
    // A subfolder shows as a folder line in the listing and must not be fetched, so it never
    // appears in downloaded().
    fs::create_directories(serverFolder / "Subfolder");
    // The local copy of Older.db is more recent than the server's.
    writeFileDated(updates() / "Older.db", "local rows", daysAgo(1));
    // The updater program must exist in the program folder for the final hand-over; the next test
    // shows the run without it.
    writeFile(programDir / "SoftwareUpdater", "updater");
    const fs::path commands = scratch.path() / "commands.log";
    UpdateFtpServer server(serverRoot, "normal", {}, commands);
    // The Download Directories key sends CountyUpdate.exe to its own folder. The value ends in a
    // backslash that is absent from the expected parameters below, so the run drops it.
    writeSettings(serverSettings(server.port()) + "[Download Directories]\nCountyUpdate.exe="
                  + (programDir / "CountyTables").string() + "\\\n");

    ASSERT_TRUE(run());

    EXPECT_THAT(dialogs.messages(), IsEmpty());
    EXPECT_EQ(readFile(updates() / "Newer.db"), "new rows");
    EXPECT_EQ(readFile(updates() / "Older.db"), "local rows");
    // Older.db is listed only because its local copy was written before the run; its content stays
    // as it was and no RETR for it is sent.
    EXPECT_THAT(downloaded(), ElementsAre("CountyUpdate.exe", "Newer.db", "Older.db", "TableLocations.exe",
                                          "TambZorvUpdate.exe"));
    EXPECT_TRUE(hasLine("Downloading Newer.db..."));
    EXPECT_FALSE(hasLine("Downloading Older.db..."));
    // The first status line says that every download was placed, and the second names the Updates
    // folder, indented by three blanks.
    EXPECT_THAT(lines().front(), texts::allDownloadsPlaced);
    EXPECT_EQ(lines()[1], "   " + updates().string());
    EXPECT_EQ(updateRun.dialog().caption(), "Connected To:  Verdalis Updates");

    // The table package into its folder, the settings package last, then
    // the updater with the quoted package path, and the program ends.
    const auto& started = processes.started();
    ASSERT_EQ(started.size(), 3u);
    // CountyUpdate.exe runs first and is waited on, with its folder taken from the settings.
    // TableLocations.exe runs second and targets the program folder itself.
    EXPECT_EQ(started[0].program, (updates() / "CountyUpdate.exe").string());
    EXPECT_EQ(started[0].parameters, "/a /o /s /d " + (programDir / "CountyTables").string());
    EXPECT_TRUE(started[0].waited);
    EXPECT_EQ(started[1].program, (updates() / "TableLocations.exe").string());
    EXPECT_EQ(started[1].parameters, "/a /o /s /d " + programDir.string());
    // The program package is not started itself: the updater gets its path in quotes, so blanks in
    // the path survive. The updater is not waited on, because the application then terminates.
    EXPECT_EQ(started[2].program, (programDir / "SoftwareUpdater").string());
    EXPECT_EQ(started[2].parameters, "\"" + (updates() / "TambZorvUpdate.exe").string() + "\"");
    EXPECT_FALSE(started[2].waited);
    EXPECT_TRUE(updateRun.handedOver());
    EXPECT_TRUE(application.terminated());
    // Fetched packages get the owner execute bit, which the process start needs in order to run
    // them.
    EXPECT_TRUE(fs::perms::owner_exec
                == (fs::status(updates() / "CountyUpdate.exe").permissions() & fs::perms::owner_exec));

    // Logged in with the update server's user, in active mode (the server
    // connects back), binary transfers asked as "TYPE L 8".
    const std::string sent = readFile(commands);
    EXPECT_THAT(sent, HasSubstr("USER mentors\n"));
    EXPECT_THAT(sent, HasSubstr("PASS rok4mile\n"));
    EXPECT_THAT(sent, HasSubstr("CWD AutoUpdate\n"));
    EXPECT_THAT(sent, HasSubstr("LIST\n"));
    // EPRT with address family 1 is the active-mode request, and the absence of PASV shows that
    // passive mode is never tried.
    EXPECT_THAT(sent, HasSubstr("EPRT |1|127.0.0.1|"));
    EXPECT_THAT(sent, Not(HasSubstr("PASV")));
    // For each file the transfer type is set and the size is asked, then the file is retrieved, in
    // exactly this order.
    EXPECT_THAT(sent, HasSubstr("TYPE L 8\nSIZE CountyUpdate.exe\nRETR CountyUpdate.exe\n"));
    EXPECT_THAT(sent, Not(HasSubstr("RETR Older.db")));
}

// A .ZIP file on the server draws a notice that names the program folder. The missing
// SoftwareUpdater is reported instead of a hand-over, so the application keeps running.
TEST_F(FtpUpdate, ASecondRunFindsNothingNewerAndAMissingUpdaterOrAZipFileIsReported)
{
    writeFileDated(serverFolder / "TambZorvUpdate.exe", "program package", daysAgo(2));
    writeFileDated(serverFolder / "Maps.ZIP", "zipped maps", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));

    ASSERT_TRUE(run());
    EXPECT_THAT(dialogs.messageTexts(),
                ElementsAre(std::string(texts::zipNotice) + programDir.string(), texts::updaterMissing));
    EXPECT_FALSE(application.terminated());
    // The second, silent run finds everything already fetched by the first, so both flags stay
    // false and nothing is shown.
    dialogs.clearRecords();
    ASSERT_TRUE(run({.silent = true}));
    EXPECT_FALSE(updateRun.NewUpdatesFound);
    EXPECT_FALSE(updateRun.NewPrivateUpdatesFound);
    EXPECT_THAT(dialogs.messages(), IsEmpty());
}

// Each case fills the server folder afresh. A name ending in _Private, whatever its case, counts
// toward NewPrivateUpdatesFound, and any other name counts toward NewUpdatesFound.
TEST_F(FtpUpdate, ASilentCheckOnlyReportsWhatIsNewerAndFetchesNothing)
{
    struct Case {
        std::vector<std::string> names;
        bool newer;
        bool newerPrivate;
    };
    const Case cases[] = {
        {{"TambZorvUpdate_Private.exe"}, false, true},
        {{"Crops.db"}, true, false},
        {{"Crops.db", "Extra_PRIVATE.db"}, true, true},
    };
    for (const auto& c : cases) {
        // Removing the server folder clears the previous case's files before this case writes its
        // own.
        fs::remove_all(serverFolder);
        for (const auto& name : c.names) {
            writeFileDated(serverFolder / name, "rows", daysAgo(2));
        }
        // A new server for each case, so each listing shows only that case's files.
        UpdateFtpServer server(serverRoot);
        writeSettings(serverSettings(server.port()));
        ASSERT_TRUE(run({.silent = true}));
        // c.names.front() labels a failing expectation with the case it belongs to.
        EXPECT_EQ(updateRun.NewUpdatesFound, c.newer) << c.names.front();
        EXPECT_EQ(updateRun.NewPrivateUpdatesFound, c.newerPrivate) << c.names.front();
        EXPECT_THAT(downloaded(), IsEmpty());
        EXPECT_FALSE(updateRun.dialog().visible());
        EXPECT_THAT(dialogs.messages(), IsEmpty());
        // Closes the connection that the silent check used before the next case starts a server of
        // its own.
        updateRun.CloseFTPSocket();
    }
}

// The settings carry only the older DirOnServer key. The run moves its value to DirOnFTPServer,
// removes the old key and still reaches the folder.
TEST_F(FtpUpdate, TheOldServerFolderKeyMovesToTheNewOne)
{
    writeFileDated(serverFolder / "Crops.db", "rows", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nFTPAddress=127.0.0.1\nFTPPort="
                  + std::to_string(server.port()) + "\nDirOnServer=AutoUpdate\n");

    ASSERT_TRUE(run());

    // Reopening the settings file reads what the run saved, not what the test wrote.
    const SettingsFile settings(settingsPath());
    EXPECT_EQ(settings.readString("Download Settings", "DirOnFTPServer"), "AutoUpdate");
    EXPECT_FALSE(settings.keyExists("Download Settings", "DirOnServer"));
    EXPECT_EQ(readFile(updates() / "Crops.db"), "rows");
}

// The server copy is older than the local one, so a plain run keeps the local file, while force
// ignores the dates and fetches it again.
TEST_F(FtpUpdate, AForcedRunFetchesEveryFileAgain)
{
    writeFileDated(serverFolder / "Crops.db", "server rows", daysAgo(30));
    writeFileDated(updates() / "Crops.db", "local rows", daysAgo(1));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));

    ASSERT_TRUE(run());
    EXPECT_EQ(readFile(updates() / "Crops.db"), "local rows");
    ASSERT_TRUE(run({.force = true}));
    EXPECT_EQ(readFile(updates() / "Crops.db"), "server rows");
}

TEST_F(FtpUpdate, AForcedRunWithoutAPackageTakesTheProgramsOwnSet)
{
    // The settings give no MainProgramName, and the port comes from closedPort, so any attempt to
    // connect is refused.
    writeSettings("[Download Settings]\nFTPAddress=127.0.0.1\nFTPPort=" + std::to_string(closedPort()) + "\n");
    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::settingsFileError));
    dialogs.clearRecords();
    // Forced, the program's own package is chosen and the run goes on to
    // connect (and fails there, as nothing listens).
    EXPECT_FALSE(run({.force = true}));
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::couldNotConnect));
}

// A silent run hides the connect failure, while a visible run shows couldNotConnect. Unlike the
// watchdog case below, neither blocks later runs.
TEST_F(FtpUpdate, ARefusedConnectionFailsTheRunAndSaysSoUnlessSilent)
{
    writeSettings(serverSettings(closedPort()));
    EXPECT_FALSE(run({.silent = true}));
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::couldNotConnect));
    EXPECT_FALSE(updateRun.UpdatesBlocked);
}

// The "silent" server mode never answers, so the 300 ms watchdog fires. The run shows
// watchdogFired and sets UpdatesBlocked.
TEST_F(FtpUpdate, AServerThatNeverAnswersTripsTheWatchdogAndBlocksLaterRuns)
{
    UpdateFtpServer server(serverRoot, "silent");
    writeSettings(serverSettings(server.port()) + "WatchdogMilliseconds=300\n");

    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::watchdogFired));
    EXPECT_TRUE(updateRun.UpdatesBlocked);
    dialogs.clearRecords();
    // Once updates are blocked, a further run fails without showing any message.
    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messages(), IsEmpty());
}

// An empty server folder name in the settings leaves the run waiting until the watchdog fires,
// with the same block as a server that never answers.
TEST_F(FtpUpdate, AnEmptyServerFolderLeavesTheRunToTheWatchdog)
{
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port(), "") + "WatchdogMilliseconds=300\n");
    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::watchdogFired));
    EXPECT_TRUE(updateRun.UpdatesBlocked);
}

// Each server mode refuses one command. The CWD and LIST refusals run silently and still show
// their message, while the RETR refusal is checked in a visible run. No file is left in Updates in
// any of the three.
TEST_F(FtpUpdate, RefusedCommandsShowTheirMessagesEvenInSilentRuns)
{
    writeFileDated(serverFolder / "Crops.db", "rows", daysAgo(2));
    const std::pair<std::string, std::string_view> cases[] = {
        {"refuse-cwd", texts::changeDirFailed},
        {"refuse-list", texts::listFailed},
        {"refuse-retr", texts::downloadFailed},
    };
    for (const auto& [mode, message] : cases) {
        UpdateFtpServer server(serverRoot, mode);
        writeSettings(serverSettings(server.port()));
        dialogs.clearRecords();
        EXPECT_FALSE(run({.silent = mode != "refuse-retr"})) << mode;
        EXPECT_THAT(dialogs.messageTexts(), ElementsAre(message)) << mode;
        EXPECT_THAT(downloaded(), IsEmpty()) << mode;
    }
}

// The "cut" mode breaks off the 200000-byte transfer partway through. The partial file, temporary
// copies included, must be gone and no package may be started.
TEST_F(FtpUpdate, ATransferCutInTheMiddleLeavesNoFileBehind)
{
    writeFileDated(serverFolder / "Crops.db", std::string(200000, 'r'), daysAgo(2));
    UpdateFtpServer server(serverRoot, "cut");
    writeSettings(serverSettings(server.port()));

    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::downloadFailed));
    EXPECT_THAT(downloaded(), IsEmpty());
    EXPECT_THAT(processes.started(), IsEmpty());
}

// 300000 bytes divided by 1024 is 292.97, which is shown as 292, so the label, the bar maximum and
// the bar position all read 292 kilobytes.
TEST_F(FtpUpdate, TheStatusLineAndTheBarFollowTheReceivedKilobytes)
{
    writeFileDated(serverFolder / "Crops.db", std::string(300000, 'r'), daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));

    ASSERT_TRUE(run());
    EXPECT_EQ(updateRun.dialog().StatusLBL->caption(), "292 KiloBytes received out of 292");
    EXPECT_EQ(updateRun.dialog().progressMax(), 292);
    EXPECT_EQ(updateRun.dialog().progress(), 292);
    // The transfer pumps messages while it runs, which keeps the dialog live and is the hook that
    // the next test uses.
    EXPECT_GT(application.processMessagesCalls(), 0);
}

TEST_F(FtpUpdate, ClosingTheDialogStopsTheTransferAndKeepsNothing)
{
    // 16 MiB keeps the transfer running long enough for the close to land in the middle of the
    // download.
    writeFileDated(serverFolder / "Crops.db", std::string(16 << 20, 'r'), daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));
    // The user closes the window once the first kilobytes have arrived.
    std::function<void()> closeWhenReceiving = [&] {
        if (updateRun.dialog().StatusLBL->caption().empty()) {
            application.duringNextMessages(closeWhenReceiving);
        } else {
            updateRun.dialog().userClose();
        }
    };
    application.duringNextMessages(closeWhenReceiving);

    // Closing the dialog fails the run, but it shows no message and keeps no partial file.
    EXPECT_FALSE(run());
    EXPECT_FALSE(updateRun.dialog().visible());
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    EXPECT_THAT(downloaded(), IsEmpty());
}

TEST_F(FtpUpdate, RequiredTlsRefusesAServerWithoutIt)
{
    UpdateFtpServer server(serverRoot);
    // With FTPS required against a server that offers no TLS, the run ends as couldNotConnect
    // rather than going on without TLS.
    writeSettings(serverSettings(server.port()) + "FTPS=required\n");
    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::couldNotConnect));
}

TEST_F(FtpUpdate, AnUnreadableRemoteDateCountsAsNewer)
{
    writeFileDated(serverFolder / "Crops.db", "rows", daysAgo(30));
    writeFileDated(updates() / "Crops.db", "local rows", daysAgo(1));
    // The server lists the same file a second time with a date that is none.
    UpdateFtpServer server(serverRoot, "normal", {"someday  noon                    4 Crops.db"});
    writeSettings(serverSettings(server.port()));

    ASSERT_TRUE(run());
    EXPECT_TRUE(hasLine("Failed getting Remote File Date someday noon for Crops.db..."));
    // The server content replaced the local rows, which shows that the unreadable date counted as
    // newer.
    EXPECT_EQ(readFile(updates() / "Crops.db"), "rows");
}

TEST_F(FtpUpdate, NamesThatWouldLeaveTheUpdatesFolderAreRefused)
{
    writeFileDated(serverFolder / "Crops.db", "rows", daysAgo(2));
    const std::vector<std::string> escaping{"../escape.exe", "..\\escape.exe", "/tmp/absolute.exe", "C:evil.exe",
                                            "C:\\Windows\\evil.exe", "..", "sub/inner.db"};
    std::vector<std::string> extraLines;
    for (const auto& name : escaping) {
        // Each unsafe name gets a well-formed date and size, so only the name check can reject it.
        extraLines.push_back("12-01-26  10:00AM                   10 " + name);
    }
    UpdateFtpServer server(serverRoot, "normal", extraLines);
    writeSettings(serverSettings(server.port()));

    ASSERT_TRUE(run());

    for (const auto& name : escaping) {
        EXPECT_TRUE(hasLine(std::string(texts::unsafeNamePrefix) + name + std::string(texts::unsafeNameSuffix)))
            << name;
    }
    // Only the settings file and the one plain download exist under the scratch Verdalis folder,
    // so no file was written outside Updates.
    EXPECT_THAT(filesUnder(scratch.path() / "Verdalis"), ElementsAre("TableLocations.ini", "Updates/Crops.db"));
    EXPECT_FALSE(fs::exists(scratch.path() / "escape.exe"));
    EXPECT_THAT(processes.started(), IsEmpty());
}

// Two private files, one ending in _Private and one in _private. Each case answers Yes and then
// gives a password. The first two passwords are accepted, and the lowercase form of the second is
// refused, so the match is case-sensitive. A cancelled prompt fetches nothing and shows nothing
// more. The question appears only once per run, though two files need it.
TEST_F(FtpUpdate, PrivateFilesNeedTheirPasswordAndTheQuestionIsAskedOnce)
{
    struct Case {
        std::optional<std::string> password;
        bool fetched;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"tresko", true, {std::string(texts::privateQuestion)}},
        {"QuillFen", true, {std::string(texts::privateQuestion)}},
        {"quillfen", false, {std::string(texts::privateQuestion), std::string(texts::passwordInvalid)}},
        {std::nullopt, false, {std::string(texts::privateQuestion)}},
    };
    writeFileDated(serverFolder / "One_Private.db", "one", daysAgo(2));
    writeFileDated(serverFolder / "Two_private.db", "two", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));
    for (const auto& c : cases) {
        // Clearing Updates makes each case fetch from scratch, so the existence checks reflect
        // only this run.
        fs::remove_all(updates());
        dialogs.clearRecords();
        dialogs.answer(ui::Answer::Yes).answerText(c.password);
        ASSERT_TRUE(run());
        EXPECT_EQ(dialogs.messageTexts(), c.messages);
        EXPECT_EQ(fs::exists(updates() / "One_Private.db"), c.fetched);
        EXPECT_EQ(fs::exists(updates() / "Two_private.db"), c.fetched);
    }
    // No password at all: nothing is asked beyond the question.
    fs::remove_all(updates());
    dialogs.clearRecords();
    // Answering No skips the password prompt entirely.
    dialogs.answer(ui::Answer::No);
    ASSERT_TRUE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::privateQuestion));
    EXPECT_THAT(downloaded(), IsEmpty());
}

// The table folder named in the settings does not exist. Answering No logs that the package will
// not be installed and starts nothing. Answering Yes on a forced run creates the folder and
// installs into it. Forced once more with a failing process start, the run still succeeds but
// reports that it could not execute the package.
TEST_F(FtpUpdate, ATableFolderThatDoesNotExistIsCreatedOnlyWhenTheUserSaysYes)
{
    writeFileDated(serverFolder / "CountyUpdate.exe", "county package", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    const fs::path target = programDir / "NewTables";
    writeSettings(serverSettings(server.port()) + "[Download Directories]\nCountyUpdate.exe=" + target.string()
                  + "\n");
    const std::string question =
        "The Direcotry: " + target.string() + "\ndoes not exist.\nWould you like to create it now?";

    dialogs.answer(ui::Answer::No);
    ASSERT_TRUE(run());
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre(question));
    EXPECT_TRUE(hasLine("CountyUpdate.exe will not be installed."));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_THAT(processes.started(), IsEmpty());

    dialogs.clearRecords();
    dialogs.answer(ui::Answer::Yes);
    // Force makes the run fetch and install the package again, whatever the dates say.
    ASSERT_TRUE(run({.force = true}));
    EXPECT_TRUE(fs::is_directory(target));
    ASSERT_EQ(processes.started().size(), 1u);
    EXPECT_EQ(processes.started()[0].parameters, "/a /o /s /d " + target.string());

    dialogs.clearRecords();
    processes.setStartSucceeds(false);
    ASSERT_TRUE(run({.force = true}));
    EXPECT_THAT(dialogs.messageTexts(), ElementsAre("Could not execute CountyUpdate.exe program"));
}

// The publisher's signed manifest: a program folder with the publisher's
// key installs only what the manifest lists and what matches it.
class SignedFtpUpdate : public FtpUpdate {
protected:
    // The publisher's public key is written as hex into the program folder, and two files are
    // placed on the server before any test signs.
    SignedFtpUpdate()
    {
        writeFile(programDir / updates::publisherKeyFileName,
                  updates::toHex(keys.publicKey.data(), keys.publicKey.size()));
        writeFileDated(serverFolder / "CountyUpdate.exe", "county package", daysAgo(2));
        writeFileDated(serverFolder / "Crops.db", "crops", daysAgo(2));
    }
    // sign builds the manifest from whatever the server folder holds when it is called. A file
    // written after it is therefore unlisted, and a file rewritten after it no longer matches its
    // hash.
    void sign(const updates::SecretKey& key)
    {
        const std::string manifest = updates::manifestOfFolder(serverFolder);
        writeFileDated(serverFolder / updates::manifestFileName, manifest, daysAgo(2));
        writeFileDated(serverFolder / updates::signatureFileName, updates::signManifest(manifest, key), daysAgo(2));
    }

    // A fresh key pair for each test; only the public half is written for the run to check
    // against.
    updates::KeyPair keys = updates::generateKeyPair();
};

// Unlisted.exe is added after signing, so it is skipped with a log line while the two listed files
// are fetched. Exactly one process is started.
TEST_F(SignedFtpUpdate, AVerifiedManifestLetsItsFilesInAndKeepsOthersOut)
{
    sign(keys.secretKey);
    writeFileDated(serverFolder / "Unlisted.exe", "added later", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));

    ASSERT_TRUE(run());
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    EXPECT_THAT(downloaded(), ElementsAre("CountyUpdate.exe", "Crops.db"));
    EXPECT_TRUE(hasLine("Skipped Unlisted.exe: not listed in the signed manifest."));
    ASSERT_EQ(processes.started().size(), 1u);
}

// Signed with another key, the run fails with manifestBadSignature. With the signature file
// removed, it fails with manifestMissing. Each block has its own server scope, so the second
// listing reflects the removal.
TEST_F(SignedFtpUpdate, ABadSignatureOrAMissingManifestInstallsNothing)
{
    sign(updates::generateKeyPair().secretKey);
    {
        UpdateFtpServer server(serverRoot);
        writeSettings(serverSettings(server.port()));
        EXPECT_FALSE(run());
        EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::manifestBadSignature));
    }
    fs::remove(serverFolder / updates::signatureFileName);
    dialogs.clearRecords();
    {
        UpdateFtpServer server(serverRoot);
        writeSettings(serverSettings(server.port()));
        EXPECT_FALSE(run());
        EXPECT_THAT(dialogs.messageTexts(), ElementsAre(texts::manifestMissing));
    }
    EXPECT_THAT(downloaded(), IsEmpty());
    EXPECT_THAT(processes.started(), IsEmpty());
}

// Rewriting CountyUpdate.exe after signing changes its hash. The run fails and names the file,
// does not keep it and starts nothing.
TEST_F(SignedFtpUpdate, AFileChangedAfterSigningIsNeitherKeptNorRun)
{
    sign(keys.secretKey);
    writeFileDated(serverFolder / "CountyUpdate.exe", "tampered package", daysAgo(2));
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()));

    EXPECT_FALSE(run());
    EXPECT_THAT(dialogs.messageTexts(),
                ElementsAre(std::string(texts::hashMismatchPrefix) + "CountyUpdate.exe"
                            + std::string(texts::hashMismatchSuffix)));
    EXPECT_THAT(downloaded(), Not(Contains("CountyUpdate.exe")));
    EXPECT_THAT(processes.started(), IsEmpty());
}

} // namespace
} // namespace verdalis::testing
