// verdalis-cli: the saved assessments of a program folder, run without a
// display. The commands and their options are described by --help; the
// program folder defaults to the folder of the executable.
#include "cli/advise_command.h"
#include "cli/batch_command.h"
#include "cli/compare_command.h"
#include "cli/exit_status.h"
#include "cli/program_folder_check.h"
#include "cli/record_commands.h"
#include "cli/sweep_command.h"
#include "cli/update_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace cli = verdalis::cli;

// Printed as the footer of the top-level help and, through the loop over the commands further
// down, of each command's help.
constexpr const char* exitStatusHelp =
    "Exit status:\n"
    "  0  done: every record was calculated\n"
    "  1  the run could not start (no program folder, list or record) or ended early\n"
    "  2  wrong usage\n"
    "  3  completed, but records could not be calculated (their count is printed)";

// Reads the /proc/self/exe link, which exists on Linux; when it cannot be read, the current folder
// "." becomes the default program folder.
fs::path executableFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(".") : self.parent_path();
}

// A format option that takes "csv", "json" or "xlsx".
CLI::Option* addFormats(CLI::App& command, std::vector<std::string>& formats, const std::string& help)
{
    // Values are checked against the three names and may be given comma-separated, so "--format
    // csv,json" fills two entries.
    return command.add_option("--format", formats, help)->check(CLI::IsMember({"csv", "json", "xlsx"}))->delimiter(',');
}

std::vector<cli::ExportFormat> formatsNamed(const std::vector<std::string>& names)
{
    // Every name has already passed the IsMember check of addFormats, so each lookup is
    // dereferenced without a test; order and repeats are kept as given.
    std::vector<cli::ExportFormat> formats;
    for (const std::string& name : names) {
        formats.push_back(*cli::exportFormatNamed(name));
    }
    return formats;
}

// False, after saying why, when the folder is no program folder; nothing
// is created in it then.
bool isProgramFolder(const fs::path& dir)
{
    // The reason follows the "verdalis-cli: " prefix; the caller turns false into the failed exit
    // status.
    if (const auto reason = cli::notAProgramFolder(dir)) {
        std::cerr << "verdalis-cli: " << *reason << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Calculates the saved nutrient assessments of a Verdalis program folder without a display.",
                 "verdalis-cli"};
    // VERDALIS_VERSION comes from the build; --version prints it and ends parsing with exit code
    // 0, which the catch below maps to done.
    app.set_version_flag("--version", std::string("verdalis-cli ") + VERDALIS_VERSION);
    // Exactly one command must be given; none or two is a parse error and so the usage status.
    app.require_subcommand(1);
    app.footer(exitStatusHelp);
    // Set before the option is added, so it keeps the executable's folder unless --program-dir is
    // given.
    fs::path programDir = executableFolder();
    app.add_option("--program-dir", programDir, "The program folder (default: the folder of verdalis-cli)");

    CLI::App& calculate = *app.add_subcommand("calculate", "Calculate one saved record and print its report");
    std::string recordName;
    calculate.add_option("NAME", recordName, "The record's name (letter case does not matter)")->required();
    std::optional<fs::path> calculatePdf;
    calculate.add_option("--pdf", calculatePdf, "Also write the report as a PDF file: title block, report, charts");

    CLI::App& compare = *app.add_subcommand("compare", "Compare two saved records of one field: both reports and "
                                                       "the framed summary of what changed");
    std::string beforeName;
    std::string afterName;
    std::optional<fs::path> comparePdf;
    compare.add_option("BEFORE", beforeName, "The record before the change")->required();
    compare.add_option("AFTER", afterName, "The record after the change")->required();
    compare.add_option("--pdf", comparePdf, "Also write the report with its charts as a PDF file");

    CLI::App& sweep = *app.add_subcommand("sweep", "Calculate a saved record once for each value of one input over "
                                                   "a range and print the figures of every point");
    cli::SweepOptions sweepOptions;
    std::string sweepInput;
    std::string sweepFormat = "csv";
    sweep.add_option("NAME", sweepOptions.recordName, "The record's name (letter case does not matter)")->required();
    // Only the names whatif::inputNames() lists are accepted, which is why the inputNamed lookup
    // further down is dereferenced without a test.
    sweep.add_option("--input", sweepInput, "The input to vary")
        ->required()
        ->check(CLI::IsMember(verdalis::whatif::inputNames()));
    sweep.add_option("--from", sweepOptions.range.from, "The first value")->required();
    sweep.add_option("--to", sweepOptions.range.to, "The last value")->required();
    sweep.add_option("--step", sweepOptions.range.step, "The step between values")->required();
    // Only csv and json here; the string stays "csv" when --format is not given.
    sweep.add_option("--format", sweepFormat, "csv (default) or json")->check(CLI::IsMember({"csv", "json"}));

    CLI::App& advise = *app.add_subcommand("advise", "List the BMP combinations that bring a saved record's N lost "
                                                     "and P rating down most, as CSV");
    std::string adviseName;
    std::string adviseTarget;
    advise.add_option("NAME", adviseName, "The record's name (letter case does not matter)")->required();
    // Matched ignoring letter case; without --target the string stays empty and is still passed to
    // ratingClassNamed.
    advise.add_option("--target", adviseTarget, "Also list the combinations that reach this rating class")
        ->check(CLI::IsMember({"low", "medium", "high", "very-high"}, CLI::ignore_case));

    CLI::App& records = *app.add_subcommand("records", "List the saved records: name, type, county, crop");
    std::optional<fs::path> recordTable;
    // With --table, the listing reads that table directly and the program folder check is not
    // applied.
    records.add_option("--table", recordTable, "The table to list (default: the program folder's user table)");

    CLI::App& batch = *app.add_subcommand(
        "batch", "Calculate every record of a list (dBASE, or CSV with user table columns by name)");
    cli::BatchOptions batchOptions;
    std::vector<std::string> batchFormats;
    batch.add_option("LIST", batchOptions.list, "The record list, .dbf or .csv")->required();
    bool detailed = false;
    auto* detailedOption = batch.add_flag("--detailed", detailed, "Add the detailed calculations to the batch log");
    std::string password;
    auto* passwordOption =
        batch.add_option("--password", password, "The password that detailed calculations require");
    // The two needs() calls tie --detailed and --password together: either one alone is a usage
    // error.
    detailedOption->needs(passwordOption);
    passwordOption->needs(detailedOption);
    batch.add_flag("--ignore-muname", batchOptions.ignoreMuName, "Match stored map units by their symbol only");
    batch.add_option("--output-dir", batchOptions.outputDir, "Where the result table and logs go (default: beside "
                                                             "the list)");
    addFormats(batch, batchFormats, "Also write the results as csv, json or xlsx beside the result table");
    // CLI::PositiveNumber rejects zero and negative counts.
    batch.add_option("--jobs", batchOptions.jobs,
                     "Worker processes that share the list (default 1); their results are joined in list order")
        ->check(CLI::PositiveNumber);

    CLI::App& exporting = *app.add_subcommand("export", "Write a table (a batch result, the user table) as csv, "
                                                        "json or xlsx");
    std::optional<fs::path> exportTable;
    std::vector<std::string> exportFormat;
    std::optional<fs::path> exportFile;
    exporting.add_option("TABLE", exportTable, "The table (default: the program folder's user table)");
    // Export requires the option and takes one value; formatsNamed(...).front() further down reads
    // it.
    addFormats(exporting, exportFormat, "csv, json or xlsx")->required()->expected(1);
    exporting.add_option("--output", exportFile, "The file to write (default: standard output; xlsx needs one)");

    CLI::App& update = *app.add_subcommand("update", "Install the newer program files from the update server or a "
                                                     "folder");
    cli::UpdateOptions updateOptions;
    auto* folder = update.add_option("--folder", updateOptions.folder, "Take the files from this folder");
    update.add_flag("--force", updateOptions.force, "Take every file, also those not newer");
    // --check cannot be combined with --folder.
    update.add_flag("--check", updateOptions.check, "Only say whether there are new files")->excludes(folder);
    update.add_option("--password", updateOptions.password, "Take the private files too");

    // fallthrough passes options a command does not know, such as --program-dir, on to the top
    // level, so they may also follow the command name.
    for (CLI::App* command : {&calculate, &compare, &sweep, &advise, &records, &batch, &exporting, &update}) {
        command->fallthrough();
        command->footer(exitStatusHelp);
    }

    try {
        // CLI11 raises --help and --version as parse errors with exit code 0; app.exit prints the
        // help, the version or the error, and every nonzero code becomes the usage status.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return error.get_exit_code() == 0 ? cli::exit_status::done : cli::exit_status::usage;
    }

    // These cases come before the program folder check, so it is not applied to update, to records
    // with --table or to export with a TABLE.
    if (update) {
        updateOptions.programDir = programDir;
        return cli::runUpdate(updateOptions, std::cout, std::cerr);
    }
    if (records && recordTable) {
        return cli::runRecords(*recordTable, std::cout, std::cerr);
    }
    if (exporting && exportTable) {
        return cli::runExport(*exportTable, formatsNamed(exportFormat).front(), exportFile, std::cout, std::cerr);
    }
    // Every command below starts the program in the folder or reads its user table, so the folder
    // is checked first; the start-up would otherwise create a user table in whatever folder it was
    // given.
    if (!isProgramFolder(programDir)) {
        return cli::exit_status::failed;
    }
    if (calculate) {
        return cli::runCalculate(programDir, recordName, calculatePdf, std::cout, std::cerr);
    }
    if (compare) {
        return cli::runCompare(programDir, beforeName, afterName, comparePdf, std::cout, std::cerr);
    }
    if (sweep) {
        sweepOptions.input = *verdalis::whatif::inputNamed(sweepInput);
        sweepOptions.format = sweepFormat == "json" ? cli::SweepFormat::Json : cli::SweepFormat::Csv;
        return cli::runSweep(programDir, sweepOptions, std::cout, std::cerr);
    }
    if (advise) {
        return cli::runAdvise(programDir, adviseName, verdalis::whatif::ratingClassNamed(adviseTarget), std::cout,
                              std::cerr);
    }
    if (records) {
        return cli::runRecords(cli::userTableOf(programDir), std::cout, std::cerr);
    }
    if (exporting) {
        return cli::runExport(cli::userTableOf(programDir), formatsNamed(exportFormat).front(), exportFile, std::cout,
                              std::cerr);
    }
    // Reaching here means batch was the command, as exactly one command is required; the password
    // becomes the detailed password only with --detailed.
    if (detailed) {
        batchOptions.detailedPassword = password;
    }
    batchOptions.formats = formatsNamed(batchFormats);
    // The progress display follows whether standard error is a terminal: OneLine when it is, Lines
    // when it is redirected.
    return cli::runBatch(programDir, batchOptions, std::cout, std::cerr,
                         ::isatty(STDERR_FILENO) ? cli::ProgressDisplay::OneLine : cli::ProgressDisplay::Lines);
}
