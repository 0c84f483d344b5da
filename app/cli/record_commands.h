// The commands of verdalis-cli on saved records and tables:
//   calculate  one saved record calculated, its report on `out`
//   records    the saved records listed, one per line
//   export     a table (the user table, a batch result) as CSV, JSON or XLSX
// Each answers the exit status (cli/exit_status.h) after saying on `err`
// what went wrong.
#pragma once

#include "cli/table_export.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace verdalis::cli {

// The user table of a program folder.
std::filesystem::path userTableOf(const std::filesystem::path& programDir);

// Prints the report of the saved record; with `pdf`, also writes it there as
// the program's PDF report (title block, report, each method's chart).
int runCalculate(const std::filesystem::path& programDir, const std::string& recordName,
                 const std::optional<std::filesystem::path>& pdf, std::ostream& out, std::ostream& err);

// Name, calculation type, county and crop of every record, separated by
// tabs, under a header line.
int runRecords(const std::filesystem::path& table, std::ostream& out, std::ostream& err);

// To `file`, or to `out` without one.
int runExport(const std::filesystem::path& table, ExportFormat format, const std::optional<std::filesystem::path>& file,
              std::ostream& out, std::ostream& err);

} // namespace verdalis::cli
