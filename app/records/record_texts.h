// The messages and captions of the user table, record loading and list
// processing.
#pragma once

#include <string>
#include <string_view>

namespace verdalis::records::texts {

// reopenUserTable joins this name to UserTablesDir, and ClearTable1Click passes it to
// CreateNewUserInputTable.
inline constexpr std::string_view userTableName = "UserInputs.dbf";
// Descriptions alternate with file patterns, separated by '|', giving three choices with dBase
// first.
inline constexpr std::string_view openFilter = "DBase (*.dbf)|*.dbf|Paradox (*.db)|*.db|ASCII Text (*.txt)|*.txt";
// This is appended straight after the chosen path, hence the leading blank: '<path> does not
// exist.'.
inline constexpr std::string_view doesNotExist = " does not exist.";
inline constexpr std::string_view confirmDelete = "Delete record?";
// ClearTable1Click shows this, and only a Yes lets the table be closed and recreated.
inline constexpr std::string_view confirmClearTable =
    "Are you sure you want to DELETE your current UserInputs Table?\nYou will lose any saved information.";

// Saving.
inline constexpr std::string_view notEnoughToSave = "Not enough information to SAVE.";
// Caption and prompt of the name query that a save asks.
inline constexpr std::string_view saveNameCaption = "Session/Record Name";
inline constexpr std::string_view saveNamePrompt = "Please enter a name for this session";
inline constexpr std::string_view saveNameMissing = "You Must Enter a Session/Record Name in order to SAVE";
inline constexpr std::string_view notSaved = "Session/Record NOT SAVED";
inline constexpr std::string_view notSavedBecause = "The record was not saved: ";
inline constexpr std::string_view saveCurrentRecord = "Would you like to SAVE the current record?";
inline std::string overwriteQuestion(const std::string& name)
{
    // For the name Field7 this gives 'The Session/Record Name:Field7', a line break, ' already
    // exists.', a line break, then 'Would you like to OVERWRITE Field7?'. No blank follows the
    // colon.
    return "The Session/Record Name:" + name + "\n" + " already exists." + "\n" + "Would you like to OVERWRITE "
           + name + "?";
}

// Fetching and loading.
inline constexpr std::string_view fetchCaption = "Record/Session Name";
// Caption and prompt of GetRecordBtnClick's name query, which also offers RecordNameList as
// suggestions.
inline constexpr std::string_view fetchPrompt = "Please Enter a Record/Session Name";
// GetRecordBtnClick appends the upper-cased name, as in 'Could not find FIELD7'.
inline constexpr std::string_view couldNotFind = "Could not find ";
// Table1AfterScroll shows this whenever ImportDatabase answers false; the embedded line break
// splits it over two lines.
inline constexpr std::string_view notImported = "Some or all of the information in the record could not\nbe imported.";
inline constexpr std::string_view undefinedModeType = "Error in Table!  ModeType is Undefined";
inline constexpr std::string_view unknownCrop = "Unknown Crop:  ";
inline constexpr std::string_view drainageMissing = "Drainage Info does not exist";
inline constexpr std::string_view bmpAcresMissing = "BMP Acres Affected must be entered for the chosen BMPs.";
inline std::string bmpAcresNotANumber(std::string_view text)
{
    // For the text abc this gives: BMP Acres Affected: 'abc' is not a number.
    return "BMP Acres Affected: '" + std::string(text) + "' is not a number.";
}
inline constexpr std::string_view noCountyInBatch = "No County in the record\nThe record cannot be calculated";
inline constexpr std::string_view nAppRateCaption = "N Application Rate (lbs of N/acre)";
// "Error in County Name", the value indented by five blanks, "is INVALID".
inline std::string invalidEntry(std::string_view what, std::string_view value)
{
    return "Error in " + std::string(what) + "\n     " + std::string(value) + "\nis INVALID";
}

// Search.
inline constexpr std::string_view searchCaption = "Record Search Dialog";
inline constexpr std::string_view chooseColumn = "Choose a Field (Column) Name";
inline constexpr std::string_view enterItem = "Enter Record Item of the Field selected above:";
inline constexpr std::string_view notEnoughInfo = "Not Enough Info";
inline constexpr std::string_view invalidFieldType = "Invalid Input in Field Type";
inline constexpr std::string_view invalidRecordName = "Invalid Input in Record Name";
inline constexpr std::string_view notFound = " not found";

// The record clipboard and the backup.
inline std::string confirmDeleteSelected(size_t count)
{
    // For a count of 3 this gives 'Are you sure you want to DELETE 3 record(s) from your table?'.
    return "Are you sure you want to DELETE " + std::to_string(count) + " record(s) from your table?";
}
inline std::string pasteRefused(size_t row, std::string_view reason)
{
    // The row number and the reason go on separate lines: 'Copied record 2 was not pasted:', then
    // the reason.
    return "Copied record " + std::to_string(row) + " was not pasted:\n" + std::string(reason);
}
inline constexpr std::string_view noBackup = "No UserInputs Backup File Found";
inline constexpr std::string_view backupRestored = "Backup Restored";
// The user table's name with '.bak' appended.
inline constexpr std::string_view backupName = "UserInputs.dbf.bak";

// List processing.
inline constexpr std::string_view noRecords = "No Records in Table!";
inline constexpr std::string_view detailedQuestion =
    "Would you like Detailed Calculations to be put in the\noutput results file (TambBatchFile.txt)?\n(This requires "
    "a password)";
inline constexpr std::string_view passwordInvalid = "Password Invalid.  Detailed calculations will not be used.";
inline constexpr std::string_view done = "Done";
// Neither part has a blank on the inner side, so joining them around x gives 'Processing x...'.
inline constexpr std::string_view processingPrefix = "Processing ";
inline constexpr std::string_view processingSuffix = "...";
inline constexpr std::string_view incorrectInputs = "Could not Calculate Record. InCorrect Inputs";
inline constexpr std::string_view calculationFailed = "Error Calculating this record.";
// This ends with '= ', so a count can follow directly.
inline constexpr std::string_view totalErrors = "TOTAL ERRORS FOUND = ";
inline constexpr std::string_view inputDataError = "Input Data Error";
inline constexpr std::string_view calculationError = "Calculation Error";
// Caption of the Process List popup item that RecordTable toggles; ignoreMuNameWhenProcessing
// reads its check mark.
inline constexpr std::string_view ignoreMuName = "Ignore MuName when processing";
// Caption of the button that buildProcessListButton places on GridViewPnl.
inline constexpr std::string_view processListCaption = "Process List...";

inline std::string listIsAnOutput(const std::string& listName)
{
    // The adjacent string literals join into one text, with a line break between the two
    // sentences.
    return "The list " + listName + " has the name of a file that the run writes beside it.\n"
           "Rename the list or move it to another folder, then process it.";
}
inline std::string logWriteFailed(const std::string& logName, const std::string& reason)
{
    // For the log run.txt and the reason 'disk full' this gives 'Cannot write the log run.txt
    // (disk full); the run ended.'.
    return "Cannot write the log " + logName + " (" + reason + "); the run ended.";
}
// Why a run split across worker processes ended at a part.
inline constexpr std::string_view workerEnded = "its worker process ended before it finished its part of the list";
inline constexpr std::string_view endedEarlyPrefix = "THE RUN ENDED EARLY at record ";
// For record 12 named North, with the reason workerEnded, this gives 'THE RUN ENDED EARLY at
// record 12 (North): its worker process ended before it finished its part of the list'.
inline std::string endedEarly(size_t recordNumber, const std::string& recordName, const std::string& reason)
{
    return std::string(endedEarlyPrefix) + std::to_string(recordNumber) + " (" + recordName + "): " + reason;
}

inline constexpr std::string_view batchTableName = "Verdalis_BatchTable.dbf";
inline constexpr std::string_view batchLogName = "Verdalis_BatchFile.txt";
inline constexpr std::string_view errorLogName = "Verdalis_BatchERRORfile.txt";

} // namespace verdalis::records::texts
