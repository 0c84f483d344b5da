// `verdalis-cli update` as a user runs it: the real binary against a real
// FTP server and a folder, with packages made by the real verdalis-package
// and the real SoftwareUpdater in the program folder.
#include "command_run.h"
#include "update_fixture.h"
#include "update_ftp_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>


namespace verdalis::testing {
namespace {

using ::testing::HasSubstr;

// Returns the build folder named by VERDALIS_BINARY_DIR, or the working folder when that variable
// is unset; the tests then find bin/verdalis-package, bin/verdalis-cli and
// Verdalis/SoftwareUpdater under it.
fs::path binaryDir()
{
    const char* dir = std::getenv("VERDALIS_BINARY_DIR");
    return dir != nullptr ? fs::path(dir) : fs::current_path();
}

std::string quoted(const fs::path& path)
{
    // Wraps the path in single quotes, so a path with spaces stays one word in the shell command
    // that runWithErrors runs.
    return "'" + path.string() + "'";
}

bool appearsWithin(const fs::path& path, std::chrono::seconds limit)
{
    // Polls every 50 ms until the file exists or the limit passes, then checks once more. A file
    // made just at the deadline still counts, and a process that is still running after the
    // command has returned gets time to make it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return fs::exists(path);
}

// Helpers that run the real binaries through runWithErrors: packFolder and makePackage build
// packages, and update runs the CLI against the fixture's programDir.
class UpdateCli : public UpdateFixture {
protected:
    // A package made by verdalis-package from a folder.
    void packFolder(const fs::path& contents, const fs::path& package)
    {
        // The tool is given only the package path, so its folder is made here first.
        fs::create_directories(package.parent_path());
        const auto made = runWithErrors(quoted(binaryDir() / "bin" / "verdalis-package") + " make " + quoted(contents)
                                     + " " + quoted(package));
        // A failing ASSERT_EQ returns from this helper only. The calling test goes on after it
        // with a package that may be missing.
        ASSERT_EQ(made.status, 0) << made.out;
    }
    // A table package of the files given.
    void makePackage(const fs::path& package, const std::vector<std::pair<std::string, std::string>>& files)
    {
        // Each package gets its own contents folder named after the package file, so Tables.exe
        // uses scratch/contents-Tables.exe. Names such as sub/Inner.db work because writeFile
        // creates the parent folders.
        const fs::path contents = scratch.path() / ("contents-" + package.filename().string());
        for (const auto& [name, text] : files) {
            writeFile(contents / name, text);
        }
        packFolder(contents, package);
    }
    CommandResult update(const std::string& options)
    {
        // Builds "verdalis-cli update --program-dir '<programDir>' <options>"; with empty options
        // the trailing space is harmless to the shell.
        return runWithErrors(quoted(binaryDir() / "bin" / "verdalis-cli") + " update --program-dir " + quoted(programDir)
                          + " " + options);
    }
};

TEST_F(UpdateCli, AFullRunUnpacksTheTablesAndTheUpdaterInstallsAndRestartsTheProgram)
{
    // The package goes into serverFolder, which the server serves as AutoUpdate under serverRoot.
    // The settings below map CountyUpdate.exe to programDir/CountyTables.
    makePackage(serverFolder / "CountyUpdate.exe", {{"NewCounty.db", "county rows"}});
    // The program package brings a new Verdalis, which leaves a mark when started.
    const fs::path restarted = scratch.path() / "restarted";
    const fs::path programFiles = scratch.path() / "program-files";
    // The new Verdalis is a shell script that touches the restarted mark. Mode 0755 lets it be
    // started as a program.
    writeFile(programFiles / "Verdalis", "#!/bin/sh\ntouch " + quoted(restarted) + "\n");
    fs::permissions(programFiles / "Verdalis", fs::perms(0755));
    packFolder(programFiles, serverFolder / "TambZorvUpdate.exe");
    fs::copy_file(binaryDir() / "Verdalis" / "SoftwareUpdater", programDir / "SoftwareUpdater");
    // The server is started before the settings are written, because its port is known only once
    // it has announced itself.
    UpdateFtpServer server(serverRoot);
    writeSettings(serverSettings(server.port()) + "[Download Directories]\nCountyUpdate.exe="
                  + (programDir / "CountyTables").string() + "\n");

    const CommandResult checked = update("--check");
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_THAT(checked.out, HasSubstr("New updates are available."));
    // --check only reports, so the table must not exist yet.
    EXPECT_FALSE(fs::exists(programDir / "CountyTables" / "NewCounty.db"));

    const CommandResult outcome = update("");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_THAT(outcome.out, HasSubstr("Downloading CountyUpdate.exe..."));
    EXPECT_THAT(outcome.out, HasSubstr("Download Successful"));
    EXPECT_EQ(readFile(programDir / "CountyTables" / "NewCounty.db"), "county rows");
    // The restart happens after verdalis-cli has exited, so the test waits up to 20 s for the
    // mark. ASSERT stops the test if the mark never appears.
    ASSERT_TRUE(appearsWithin(restarted, std::chrono::seconds(20))) << outcome.out;
    EXPECT_TRUE(fs::exists(programDir / "Verdalis"));
}

TEST_F(UpdateCli, AFolderRunInstallsItsPackages)
{
    const fs::path folder = scratch.path() / "LAN";
    makePackage(folder / "CountyUpdate.exe", {{"FromFolder.db", "folder rows"}});
    // No FTP settings are needed here. SubFiles names the one package to take from the folder, and
    // with no [Download Directories] entry its table is expected straight in programDir.
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nSubFiles=CountyUpdate.exe\n");

    const CommandResult outcome = update("--folder " + quoted(folder));
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_THAT(outcome.out, HasSubstr("Updating CountyUpdate.exe..."));
    EXPECT_EQ(readFile(programDir / "FromFolder.db"), "folder rows");
}

TEST_F(UpdateCli, AFailedRunOrAWrongOptionEndsWithANonZeroStatus)
{
    // The run is expected to fail to connect to this address and port, and a failed run must end
    // with status 1.
    writeSettings("[Download Settings]\nMainProgramName=TambZorvUpdate.exe\nFTPAddress=127.0.0.1\nFTPPort=1\n"
                  "DirOnFTPServer=AutoUpdate\n");
    const CommandResult refused = update("");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.out, HasSubstr("A connection to the server could not"));

    const CommandResult wrong = update("--sideways");
    // An unknown option ends with status 2, which is kept apart from a failed run's 1, and the
    // message names the option.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_THAT(wrong.out, HasSubstr("--sideways"));
}

TEST_F(UpdateCli, APackageKeepsExistingFilesWithoutOverwriteAndRefusesDamage)
{
    const fs::path package = scratch.path() / "Tables.exe";
    makePackage(package, {{"Crops.db", "new crops"}, {"sub/Inner.db", "inner"}});
    const fs::path target = scratch.path() / "target";
    writeFile(target / "Crops.db", "old crops");

    // The package is run as a program. Without /o the existing Crops.db keeps its old text while
    // the new sub/Inner.db is still written.
    CommandResult kept = runWithErrors(quoted(package) + " /a /s /d " + quoted(target));
    EXPECT_EQ(kept.status, 0) << kept.out;
    EXPECT_EQ(readFile(target / "Crops.db"), "old crops");
    EXPECT_EQ(readFile(target / "sub" / "Inner.db"), "inner");
    CommandResult overwritten = runWithErrors(quoted(package) + " /a /o /s /d " + quoted(target));
    EXPECT_EQ(overwritten.status, 0) << overwritten.out;
    EXPECT_EQ(readFile(target / "Crops.db"), "new crops");

    // A cut package no longer holds its trailer: it is the bare tool then,
    // which refuses the package switches.
    const std::string bytes = readFile(package);
    // Cutting the last three bytes removes the trailer. The mode is set again so the shell can
    // still start the file, and the non-zero status then comes from the tool refusing the package
    // switches, not from a failed start.
    writeFile(package, bytes.substr(0, bytes.size() - 3));
    fs::permissions(package, fs::perms(0755));
    EXPECT_NE(runWithErrors(quoted(package) + " /a /o /s /d " + quoted(target)).status, 0);
}

} // namespace
} // namespace verdalis::testing
