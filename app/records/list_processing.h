// Processing a record list ("Process List..."): every record of a chosen
// list is loaded explicitly by the ordinary record load and calculated by CALCULATE
// with the batch state set, and its outcome is read from the results
// report into the result table Verdalis_BatchTable.dbf, with every report
// line in the batch log and the failed records in the error log. The three
// files go beside the list.
//
// However the run ends (Cancel, an error that escapes a step), it closes
// its files, clears the batch state, reopens the default user table and
// shows "Done"; an escaping error is then passed on to the caller's error
// report.
#pragma once

#include "assessment/program_dirs.h"
#include "records/process_list_msg.h"
#include "records/record_table.h"
#include "reports/password_dlg.h"
#include "reports/print_results_dlg.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>

namespace verdalis::records {

// Whether a list of this name would be overwritten by one of the files its
// run writes beside it.
bool isListRunOutput(const std::filesystem::path& list);

// The records of a list one run takes: `count` records from the 0-based
// `first`, for a list split across worker processes.
struct ListPart {
    size_t first = 0;
    size_t count = 0;
};

// The result records a run posted, by how their records ended.
struct ListRunCounts {
    size_t results = 0;
    // Of them, those marked "Input Data Error" and those marked
    // "Calculation Error" (with or without the method that failed).
    size_t inputErrors = 0;
    size_t calculationErrors = 0;

    size_t errors() const { return inputErrors + calculationErrors; }
    ListRunCounts& operator+=(const ListRunCounts& other)
    {
        results += other.results;
        inputErrors += other.inputErrors;
        calculationErrors += other.calculationErrors;
        return *this;
    }
};

class ListProcessing {
public:
    // Nothing is owned. Wires the "Process List..." button. The folders
    // tell where the dialogs keep the working tables a run holds in memory.
    ListProcessing(RecordTable& records, assessment::TForm1& form, const assessment::MainFormServices& services,
                   const ProgramDirs& dirs, reports::TPrintResultsDlg& report, reports::TPasswordDlg& passwordDlg,
                   TProcessListMsg& progress);

    void ProcessListBtnClick();

    // What the last run did: whether a list was processed, the records it
    // counted as failed (in the error log's total), and what it posted.
    struct Outcome {
        bool processed = false;
        int errors = 0;
        ListRunCounts posted;
    };
    const Outcome& lastRun() const { return lastRun_; }
    // Told each progress line as the run writes it to its logs.
    std::function<void(const std::string& line)> onProgress;
    // Where a run writes its result table and logs; beside the list when
    // unset.
    std::optional<std::filesystem::path> outputDir;
    // The records a run takes; the whole list when unset.
    std::optional<ListPart> part;

private:
    struct Run;

    void runRecords(Run& run);
    void askForDetailedCalculations();
    // Moves the list's cursor, writes the record's progress line and loads it.
    void loadRecord(Run& run, const std::function<void(Table&)>& move);
    // A record that failed: counted, logged under the heading with the
    // batch message, and its result record marked with the error.
    void recordFailure(Run& run, std::string_view heading, std::string_view error);
    void calculateRecord(Run& run);
    // An error that ends the run early counts the record it ended at, and
    // the error log says where and why.
    void recordEarlyEnd(Run& run, const std::exception_ptr& failure);

    RecordTable& records_;
    assessment::TForm1& form_;
    const ProgramDirs& dirs_;
    ui::Dialogs& dialogs_;
    ui::Application& application_;
    ui::BatchState& batch_;
    reports::TPrintResultsDlg& report_;
    reports::TPasswordDlg& passwordDlg_;
    TProcessListMsg& progress_;
    Outcome lastRun_;
};

} // namespace verdalis::records
