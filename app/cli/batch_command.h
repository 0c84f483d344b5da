// `verdalis-cli batch`: a record list (dBASE, or CSV with user table
// columns) run in batch on a program folder, with the result table and the
// two logs written to the output folder, optionally the results as CSV,
// JSON or XLSX beside them, progress on the error stream and a summary of
// the outcome on `out`.
//
// The list is run from a copy in the run's own temporary folder, where the
// dialogs' working tables go too, so that the program folder may be
// read-only and two runs at once do not meet.
#pragma once

#include "cli/table_export.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace verdalis::cli {

struct BatchOptions {
    std::filesystem::path list;
    // Beside the list when not given.
    std::optional<std::filesystem::path> outputDir;
    // Adds the detailed calculations to the batch log with a right password.
    std::optional<std::string> detailedPassword;
    bool ignoreMuName = false;
    // Results written beside the result table, one file per format.
    std::vector<ExportFormat> formats;
    // Records calculated at once. The run takes them one after another for
    // now; the option is kept so that scripts need not change when it does
    // more.
    unsigned jobs = 1;
};

// Where the progress goes: one line per record, or, on a terminal, one
// line written over and over.
enum class ProgressDisplay { Lines, OneLine };

// Answers the exit status (cli/exit_status.h).
int runBatch(const std::filesystem::path& programDir, const BatchOptions& options, std::ostream& out,
             std::ostream& err, ProgressDisplay progress);

} // namespace verdalis::cli
