/*
 * Runs every record of a list, or of the set part of it, through the ordinary record load and
 * CALCULATE, writing one result record and lines in the batch and error logs for each.
 * ProcessListBtnClick opens and checks the list, builds a Run (which empties both logs and creates
 * the result table), and calls runRecords. However that ends, it drops the Run, clears detailed
 * calculations, reopens the user table and shows the done message before passing on any error. Run
 * carries the current record's number, name and counting state, which recordEarlyEnd reads when an
 * error ends the run partway.
 */
#include "records/list_processing.h"

#include "records/batch_results.h"
#include "records/record_texts.h"
#include "reports/password_sets.h"

#include "tables/held_tables.h"
#include "tables/steady_file_stamps.h"
#include "util/atomic_file_write.h"
#include "util/case_insensitive_path.h"
#include "util/text_case.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace verdalis::records {

namespace {

namespace fs = std::filesystem;

// The two passwords that let a list run add the detailed calculations.
constexpr std::string_view detailedCalculationPasswords[] = {reports::masterPassword, "tresko"};
inline constexpr int blankLinesAfterRecord = 3;
inline constexpr std::string_view lineEnd = "\r\n";

// A text log of the run, written line by line and handed to the system
// record by record, so that a run that ends in any way leaves whole
// records in it. A write that fails ends the run.
class RunLog {
public:
    // The truncating open starts each run with an empty log; check raises FileWriteError at once
    // when the file cannot be opened.
    explicit RunLog(const fs::path& path) : path_(path), file_(path, std::ios::binary | std::ios::trunc)
    {
        check();
    }
    void line(std::string_view text)
    {
        file_ << text << lineEnd;
        check();
    }
    void blankLines()
    {
        for (int count = 0; count < blankLinesAfterRecord; ++count) {
            line(" ");
        }
    }
    void flush()
    {
        file_.flush();
        check();
    }

private:
    void check()
    {
        if (!file_) {
            throw FileWriteError(texts::logWriteFailed(path_.filename().string(), std::strerror(errno)));
        }
    }

    fs::path path_;
    std::ofstream file_;
};

} // namespace

// Only the file name counts, compared without case, so a list named verdalis_batchtable.DBF in any
// folder matches the result table's name.
bool isListRunOutput(const fs::path& list)
{
    const std::string name = list.filename().string();
    return std::ranges::any_of(std::initializer_list<std::string_view>{texts::batchTableName, texts::batchLogName,
                                                                       texts::errorLogName},
                               [&name](std::string_view output) { return equalsIgnoringCase(name, output); });
}

struct ListProcessing::Run {
    // Members are built in declaration order, so both logs are already emptied when the body
    // creates the result table; if that throws, no Run exists and no early end is logged.
    Run(const fs::path& listDir, const fs::path& workingDir)
        : workingTables({resolveCaseInsensitive(workingDir, phosphorus::fertInfoTableName)}),
          batchLog(listDir / texts::batchLogName), errorLog(listDir / texts::errorLogName)
    {
        Table::create(listDir, texts::batchTableName, TableType::Dbase, batchResultColumns());
        results.setDurability(Durability::WithinASecond);
        results.open(listDir, texts::batchTableName, TableType::Dbase);
    }

    // Every record rebuilds the nutrient dialog's working table; it stays in
    // memory until the run ends.
    HeldTables workingTables;
    // Unposted result records are dropped when the table closes.
    Table results;
    RunLog batchLog;
    RunLog errorLog;
    int errors = 0;
    // 1-based number and name of the record being handled, whether it was
    // counted as failed, and as which kind of error once it is posted.
    size_t recordNumber = 0;
    std::string recordName;
    bool recordCounted = false;
    // Pointer to the ListRunCounts field that the posted record adds to; null for a record that
    // calculated without error.
    size_t ListRunCounts::*postedAs = nullptr;
    // Set before the closing total is written, so a later failure (closing the table) does not add
    // a second early-end line and total.
    bool finished = false;
};

ListProcessing::ListProcessing(RecordTable& records, assessment::TForm1& form, const assessment::MainFormServices& services,
                               const ProgramDirs& dirs, reports::TPrintResultsDlg& report,
                               reports::TPasswordDlg& passwordDlg, TProcessListMsg& progress)
    : records_(records), form_(form), dirs_(dirs), dialogs_(services.dialogs), application_(services.application),
      batch_(services.batch), report_(report), passwordDlg_(passwordDlg), progress_(progress)
{
    records_.processListButton().onClick = [this] { ProcessListBtnClick(); };
}

void ListProcessing::ProcessListBtnClick()
{
    // Cleared first, so a run that stops before processing reports processed as false.
    lastRun_ = {};
    Table& list = records_.Table1();
    list.close();
    try {
        records_.OpenBtnClick();
    } catch (...) {
        // A list the table engine cannot open leaves the default table open.
        records_.reopenUserTable();
        throw;
    }
    // When no list ends up open, the user table is put back and nothing runs.
    if (!list.isOpen()) {
        records_.reopenUserTable();
        return;
    }
    if (list.recordCount() == 0) {
        dialogs_.error(texts::noRecords);
        records_.reopenUserTable();
        return;
    }
    if (isListRunOutput(list.path())) {
        dialogs_.error(texts::listIsAnOutput(list.path().filename().string()));
        records_.reopenUserTable();
        return;
    }

    const ui::Cursor previousCursor = application_.cursor();
    application_.setCursor(ui::Cursor::Hourglass);
    std::exception_ptr failure;
    std::unique_ptr<Run> run;
    try {
        run = std::make_unique<Run>(outputDir.value_or(fs::path(form_.values.UserTablePath).parent_path()),
                                    dirs_.WorkingDir);
        runRecords(*run);
    } catch (...) {
        failure = std::current_exception();
        if (run) {
            recordEarlyEnd(*run, failure);
        }
    }
    // Dropping the Run closes the logs and the result table before the user table is reopened over
    // the list.
    run.reset();
    progress_.finish();
    batch_.DetailedCalculations = false;
    try {
        records_.reopenUserTable();
    } catch (...) {
        // The run's own error wins; a failure to reopen is raised only when the run itself
        // succeeded.
        if (!failure) {
            failure = std::current_exception();
        }
    }
    application_.setCursor(previousCursor);
    dialogs_.showMessage(texts::done);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void ListProcessing::askForDetailedCalculations()
{
    if (!dialogs_.confirm(texts::detailedQuestion)) {
        return;
    }
    const auto entry = passwordDlg_.ask(application_);
    if (!entry) {
        return;
    }
    // Detailed calculations are on only when the entry equals one of the two passwords; any other
    // entry turns them off and shows an error.
    batch_.DetailedCalculations = std::ranges::find(detailedCalculationPasswords, *entry)
                                  != std::end(detailedCalculationPasswords);
    if (!batch_.DetailedCalculations) {
        dialogs_.error(texts::passwordInvalid);
    }
}

void ListProcessing::runRecords(Run& run)
{
    progress_.start();
    application_.processMessages();
    batch_.BatchMessagePending = false;
    askForDetailedCalculations();

    lastRun_.processed = true;
    Table& list = records_.Table1();
    const size_t listCount = list.recordCount();
    // Both values are clamped to the list: with 100 records a part {90, 20} takes records 90 to 99
    // (count 10), and a part {120, 5} gets first 100 and count 0, so nothing is loaded.
    const size_t first = part ? std::min(part->first, listCount) : 0;
    const size_t recordCount = part ? std::min(part->count, listCount - first) : listCount;
    const ui::BatchState::ListRun listRun(batch_);
    // Every record looks up the same reference tables many times: the run
    // takes each file's stamp once and reads one version of the tables.
    const SteadyFileStamps steadyStamps;
    if (recordCount > 0) {
        // moveTo is given the 1-based position, so a part starting at 0 lands on the list's first
        // record.
        loadRecord(run, [first](Table& table) { table.moveTo(first + 1); });
    }
    for (size_t record = 0; record < recordCount; ++record) {
        // A cancel is seen only between records; the loop still ends normally and writes the
        // total.
        if (progress_.cancelled()) {
            break;
        }
        if (!batch_.BatchMessage.empty()) {
            progress_.addMessage(batch_.BatchMessage);
        }
        run.results.append();
        if (list.hasField("RecordName")) {
            run.results.field("RecordName")
                .setText(fitToColumn(run.results, "RecordName", list.field("RecordName").asText()));
        }
        // The flag as the record's load left it marks bad inputs, and such a record is not
        // calculated.
        if (batch_.BatchMessagePending) {
            recordFailure(run, texts::incorrectInputs, texts::inputDataError);
        } else {
            calculateRecord(run);
        }
        run.batchLog.blankLines();
        // The logs first: a run killed in between leaves no result record
        // without its lines in the logs.
        run.batchLog.flush();
        run.errorLog.flush();
        run.results.post();
        // The counts rise only after the post succeeds, so they match the records in the table.
        ++lastRun_.posted.results;
        if (run.postedAs != nullptr) {
            ++(lastRun_.posted.*run.postedAs);
        }
        // The cursor moves only when another record follows, so it stays on the last record taken.
        if (record + 1 < recordCount) {
            loadRecord(run, &Table::next);
        }
    }
    run.finished = true;
    // Only a run that reached here writes the total this way; recordEarlyEnd writes its own after
    // its early-end line.
    run.errorLog.line(std::string(texts::totalErrors) + std::to_string(run.errors));
    lastRun_.errors = run.errors;
    run.results.close();
    progress_.finish();
}

void ListProcessing::recordEarlyEnd(Run& run, const std::exception_ptr& failure)
{
    // Number 0 means no record was loaded yet, and a finished run already wrote its total.
    if (run.recordNumber == 0 || run.finished) {
        return;
    }
    // A record that recordFailure already counted is not counted twice.
    if (!run.recordCounted) {
        ++run.errors;
    }
    lastRun_.errors = run.errors;
    std::string reason;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "unknown error";
    }
    // A log that cannot be written any more keeps what it holds.
    try {
        run.errorLog.line(texts::endedEarly(run.recordNumber, run.recordName, reason));
        run.errorLog.line(std::string(texts::totalErrors) + std::to_string(run.errors));
        run.errorLog.flush();
    } catch (const FileWriteError&) {
    }
}

void ListProcessing::loadRecord(Run& run, const std::function<void(Table&)>& move)
{
    records_.moveListCursor(move);
    Table& list = records_.Table1();
    const std::string recordName = list.hasField("RecordName") ? list.field("RecordName").asText() : "";
    ++run.recordNumber;
    run.recordName = recordName;
    // Reset per record so the previous record's failure state does not carry over.
    run.recordCounted = false;
    run.postedAs = nullptr;
    const std::string progressLine =
        std::string(texts::processingPrefix) + recordName + std::string(texts::processingSuffix);
    run.batchLog.line(progressLine);
    run.errorLog.line(progressLine);
    if (onProgress) {
        onProgress(progressLine);
    }
    records_.loadListRecord();
}

void ListProcessing::recordFailure(Run& run, std::string_view heading, std::string_view error)
{
    ++run.errors;
    run.recordCounted = true;
    // Only the exact input-error text counts as an input error; a calculation error, with or
    // without a method suffix, counts under calculationErrors.
    run.postedAs = error == texts::inputDataError ? &ListRunCounts::inputErrors : &ListRunCounts::calculationErrors;
    const std::string message = batch_.recordMessage();
    for (RunLog* log : {&run.batchLog, &run.errorLog}) {
        log->line(heading);
        log->line(message);
    }
    run.errorLog.blankLines();
    run.results.field("Error").setText(error);
    run.results.field("Error_Dtld").setText(fitToColumn(run.results, "Error_Dtld", message));
    batch_.clearMessage();
}

void ListProcessing::calculateRecord(Run& run)
{
    form_.CalculateBtnClick();
    application_.processMessages();
    const ui::RichText& lines = *report_.RichEdit1;
    // Read before the report lines are copied: every line goes to the batch log and the result
    // record, and to the error log only when the calculation failed.
    const bool failed = batch_.BatchMessagePending;
    // A method that stopped leaves the values the other one calculated.
    for (size_t index = 0; index < lines.lineCount(); ++index) {
        const std::string line = lines.line(index);
        run.batchLog.line(line);
        if (failed) {
            run.errorLog.line(line);
        }
        storeReportLine(line, run.results);
    }
    if (failed) {
        progress_.addMessage(batch_.BatchMessage);
        const std::string& methods = batch_.FailedMethods;
        // With FailedMethods "X" the error becomes the calculation error text followed by " (X)";
        // with none it is the text alone.
        recordFailure(run, texts::calculationFailed,
                      methods.empty() ? std::string(texts::calculationError)
                                      : std::string(texts::calculationError) + " (" + methods + ")");
    }
}

} // namespace verdalis::records
