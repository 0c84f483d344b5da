// The messages, questions and progress lines of update runs, word for word.
#pragma once

#include <string_view>

namespace verdalis::updates::texts {

// Settings and connection.
inline constexpr std::string_view settingsFileError = "Error in the Download Settings File.";
// Line breaks are part of the text, so the message shows in the lines given here; the two spaces
// after the full stop are kept as written.
inline constexpr std::string_view couldNotConnect =
    "A connection to the server could not\nbe established.\nCheck to make sure your computer is connected to\n"
    "the internet.  If so, try connecting again\nat another time.";
inline constexpr std::string_view connectionInterrupted =
    "A connection to the server was interrupted.\nPlease try downloading again at another time.";
// Worded apart from couldNotConnect, although both say that no connection could be made.
inline constexpr std::string_view watchdogFired = "A connection to the internet could not\nbe established.";
// These short status lines stand alone, except connectedTo, which ends in two spaces so that
// whatever follows it stands apart.
inline constexpr std::string_view changeDirFailed = "ChangeDir failed";
inline constexpr std::string_view listFailed = "List failed";
inline constexpr std::string_view downloadFailed = "Download failed";
inline constexpr std::string_view downloadSuccessful = "Download Successful";
inline constexpr std::string_view connectedTo = "Connected To:  ";
// Starts and ends with a space, so it can sit between two figures without further spacing.
inline constexpr std::string_view receivedOutOf = " KiloBytes received out of ";

// The per-file pass.
inline constexpr std::string_view allDownloadsPlaced = "All Downloads will be Placed in the Folder:";
// Ends in a space, like downloading and updating, so a file name can follow it directly.
inline constexpr std::string_view failedRemoteDate = "Failed getting Remote File Date ";
inline constexpr std::string_view downloading = "Downloading ";
inline constexpr std::string_view privateQuestion = "This file is for private release only.\nDo you have a Password?";
inline constexpr std::string_view passwordInvalid = "Password Invalid.  File will not be downloaded.";
// willNotBeInstalled and programSuffix start with a space and follow a name; couldNotExecute ends
// in one and goes before it.
inline constexpr std::string_view willNotBeInstalled = " will not be installed.";
inline constexpr std::string_view couldNotExecute = "Could not execute ";
inline constexpr std::string_view programSuffix = " program";
// Ends in a line break, so the folder that follows goes on a line of its own.
inline constexpr std::string_view zipNotice =
    "One or more of the files downloaded was a ZIP file.\nPlease Exit the Program and Extract the ZIP file(s) to:\n";
inline constexpr std::string_view updaterMissing = "Automatic Update Disabled! Missing SoftwareUpdater.";
inline constexpr std::string_view passError = "An error occurred while downloading";

// The main window's questions and windows.
inline constexpr std::string_view newUpdatesQuestion =
    "There are new updates to download from\nthe internet.  Would you like to download\nthe updates now?";
// The spaces before "users" line the last line up under the text that follows "NOTE:".
inline constexpr std::string_view newPrivateUpdatesQuestion =
    "There are new Private Updates to download from\nthe internet.  Would you like to download\nthe updates "
    "now?\nNOTE:  Private Updates are only available to\n            users with a valid password.";
inline constexpr std::string_view connectedQuestion =
    "Are you connected to the Internet?\n\nIf you are connected click Yes and continue.\nIf not, then click No "
    "and connect to the\ninternet before continuing.";
inline constexpr std::string_view checkingCaption = "Checking for Updates,";
inline constexpr std::string_view pleaseWait = "Please Wait...";
inline constexpr std::string_view loadingUserTable = "Loading User Table, Please Wait...";
inline constexpr std::string_view locationCaption = "Download Program Updates";
inline constexpr std::string_view locationGroup = "Download Updates";
inline constexpr std::string_view fromInternet = "Download Updates from the Internet";
inline constexpr std::string_view fromFolder = "Download Updates from a local folder";

// Folder runs.
inline constexpr std::string_view chooseMainFolder = "Please Choose the Main Folder where the Updates are located";
inline constexpr std::string_view chooseFolderFileName = "Choose Folder, then click Open";
inline constexpr std::string_view chooseDirectoryFileName = "Choose Directory, then click OPEN";
// Filters are pairs of a description and a pattern, all separated by '|'; this one offers every
// file, then .exe files only.
inline constexpr std::string_view folderDialogFilter =
    "All Files (*.*)|*.*|Self Extracting Zip Files (*.exe)|*.exe";
inline constexpr std::string_view allFilesFilter = "All Files (*.*)|*.*";
inline constexpr std::string_view folderDoesNotExist = "The folder specified does not exist";
inline constexpr std::string_view noApplicationDir = "Error Getting Application Directory";
inline constexpr std::string_view updatingFromFolderCaption = "Updating From Folder: ";
inline constexpr std::string_view updatingFromDirectory = "Updating Program From Directory:";
inline constexpr std::string_view updating = "Updating ";
inline constexpr std::string_view errorLine = "Error!";
// Begins with a space and follows a name.
inline constexpr std::string_view doesNotExistSuffix = " Does not exist.";

// Beyond the update server's own rules: names that would leave their
// folder, and the signed manifest.
inline constexpr std::string_view unsafeNamePrefix = "Refused the file name \"";
// The prefix opens a quotation mark and this suffix closes it, so the refused name appears quoted
// between them.
inline constexpr std::string_view unsafeNameSuffix = "\": it would be written outside its folder.";
// Each manifest and key message ends by telling that nothing was installed.
inline constexpr std::string_view manifestMissing =
    "The update folder holds no signed manifest, but this program only installs signed updates.\n"
    "Nothing was installed.";
inline constexpr std::string_view manifestBadSignature =
    "The signature of the update manifest does not match the publisher's key.\n"
    "The updates may have been tampered with; nothing was installed.";
inline constexpr std::string_view manifestUnreadable = "The update manifest cannot be read; nothing was installed.";
inline constexpr std::string_view publisherKeyUnreadable =
    "The publisher's key in the program folder cannot be read; nothing was installed.";
// These prefix and suffix pairs wrap a file name; hashMismatchSuffix goes on to a second line.
inline constexpr std::string_view notInManifestPrefix = "Skipped ";
inline constexpr std::string_view notInManifestSuffix = ": not listed in the signed manifest.";
inline constexpr std::string_view hashMismatchPrefix = "The file ";
inline constexpr std::string_view hashMismatchSuffix =
    " does not match the signed manifest.\nThe updates may have been tampered with; it was not installed.";

} // namespace verdalis::updates::texts
