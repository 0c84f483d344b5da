/*
 * Turns the settings file's Download Settings keys into a DownloadSettings value, using a fallback
 * for each missing key. It also moves the old server-folder key and resolves the install folder.
 * choosePackageForProduct overrides the package from a fixed table of product sets.
 * withPrivateSuffix and privatePackageName derive file names by inserting _Private before the
 * extension.
 */
#include "updates/download_settings.h"

#include "util/number_text.h"
#include "util/path_text.h"
#include "util/text_case.h"

#include <array>

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

struct ProductUpdateSet {
    std::string_view productCode;
    std::string_view package;
    std::string_view serverFolder;
};

// This program's set; the sibling tools of the same server use their own.
constexpr std::array productSets{
    ProductUpdateSet{"Verdalis", "TambZorvUpdate.exe", "Tamb\\AutoUpdate"},
};

std::string readKey(const SettingsFile& file, std::string_view key, std::string_view fallback)
{
    return file.readString(downloadSettingsSection, key, fallback);
}

int readNumber(const SettingsFile& file, std::string_view key, int fallback)
{
    int32_t value = 0;
    // Only a positive integer is taken: "2121" gives 2121, while "0", "-5", an empty value or "x"
    // give the fallback.
    return tryTextToInteger(readKey(file, key, ""), value) && value > 0 ? value : fallback;
}

FtpSecurity readSecurity(const SettingsFile& file)
{
    const std::string value = readKey(file, "FTPS", "");
    // Off and false (in any case) turn TLS off, and required demands it; any other value,
    // including a missing key, gives WhenOffered.
    if (equalsIgnoringCase(value, "off") || equalsIgnoringCase(value, "false")) {
        return FtpSecurity::Off;
    }
    if (equalsIgnoringCase(value, "required")) {
        return FtpSecurity::Required;
    }
    return FtpSecurity::WhenOffered;
}

std::string extensionlessStem(std::string_view name)
{
    // Only the last dot counts: "a.b.exe" gives "a.b", and a name without a dot stays whole.
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

} // namespace

// Examples: "setup.exe" gives "setup_Private.exe", "a.b.c" gives "a.b_Private.c", and "readme"
// gives "readme_Private".
std::string withPrivateSuffix(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::string(name) + "_Private";
    }
    return std::string(name.substr(0, dot)) + "_Private" + std::string(name.substr(dot));
}

std::string DownloadSettings::privatePackageName() const
{
    // Unlike withPrivateSuffix, the extension is always replaced by .exe: "Tool.dll" and "Tool"
    // both give "Tool_Private.exe".
    return extensionlessStem(mainProgramName) + "_Private.exe";
}

DownloadSettings readDownloadSettings(SettingsFile& file, const fs::path& programDir)
{
    DownloadSettings settings;
    settings.mainProgramName = readKey(file, "MainProgramName", unconfiguredPackage);
    // Only "true" in some case turns it on; "yes" or "1" leave it off.
    settings.runProgramAfterDownload = equalsIgnoringCase(readKey(file, "RunProgramAfterDownload", "false"), "true");

    settings.dirOnFtpServer = readKey(file, "DirOnFTPServer", "");
    // The file is changed only when the new key is empty and the old one exists, which is why the
    // file is taken as non-const.
    if (settings.dirOnFtpServer.empty() && file.keyExists(downloadSettingsSection, "DirOnServer")) {
        settings.dirOnFtpServer = readKey(file, "DirOnServer", "");
        file.writeString(downloadSettingsSection, "DirOnFTPServer", settings.dirOnFtpServer);
        file.deleteKey(downloadSettingsSection, "DirOnServer");
    }

    settings.server.host = readKey(file, "FTPAddress", defaultServerAddress);
    settings.server.port = readNumber(file, "FTPPort", 21);
    settings.server.user = readKey(file, "FTPUser", "mentors");
    settings.server.password = readKey(file, "FTPPassword", "rok4mile");
    settings.server.passive = equalsIgnoringCase(readKey(file, "PassiveMode", "false"), "true");
    settings.server.security = readSecurity(file);
    settings.serverOperator = readKey(file, "ServerOperator", defaultServerOperator);
    settings.watchdogMs = readNumber(file, "WatchdogMilliseconds", defaultWatchdogMs);

    const std::string install = readKey(file, "InstallLocation", "");
    // An empty value or "ApplicationDir" (in any case) means the program folder; any other value
    // is passed through toSlashPath.
    settings.installFolder =
        install.empty() || equalsIgnoringCase(install, "ApplicationDir") ? programDir : fs::path(toSlashPath(install));

    // The optional is set whenever the key exists, even with an empty value, because folder runs
    // decide their mode by its presence.
    if (file.keyExists(downloadSettingsSection, "SubFiles")) {
        settings.subFiles = readKey(file, "SubFiles", "");
    }
    return settings;
}

void choosePackageForProduct(DownloadSettings& settings, std::string_view productCode)
{
    // Every matching set is applied in turn, so with several matches the last one would win.
    for (const auto& set : productSets) {
        if (set.productCode == productCode) {
            settings.mainProgramName = std::string(set.package);
            // A server folder already read from the settings is kept.
            if (settings.dirOnFtpServer.empty()) {
                settings.dirOnFtpServer = std::string(set.serverFolder);
            }
        }
    }
}

} // namespace verdalis::updates
