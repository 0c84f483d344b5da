#include "cli/batch_command.h"

#include "cli/csv_list.h"
#include "cli/exit_status.h"
#include "cli/headless_program.h"
#include "cli/run_folder.h"
#include "records/list_jobs.h"
#include "records/record_texts.h"
#include "tables/table_cache.h"
#include "util/text_case.h"

#include <iomanip>
#include <optional>

namespace verdalis::cli {

namespace {

namespace fs = std::filesystem;

inline constexpr std::string_view commandName = "verdalis-cli batch: ";
// The list's copy in the run folder keeps the list's name, so that messages
// name it, unless that is the result table's name.
inline constexpr std::string_view otherListName = "RecordList.dbf";
// Erases the terminal line the cursor is on.
inline constexpr std::string_view clearLine = "\r\033[K";

// The files of the run, named in the output folder.
std::vector<std::string> outputNames(const BatchOptions& options)
{
    std::vector<std::string> names{std::string(records::texts::batchTableName),
                                   std::string(records::texts::batchLogName),
                                   std::string(records::texts::errorLogName)};
    for (const ExportFormat format : options.formats) {
        names.push_back(fs::path(records::texts::batchTableName).stem().string() + std::string(extensionOf(format)));
    }
    return names;
}

// Also when `second` does not exist yet, and for names that differ only in
// letter case (one file where names ignore case, as the program's do).
bool sameFile(const fs::path& first, const fs::path& second)
{
    std::error_code error;
    if (fs::equivalent(first, second, error)) {
        return true;
    }
    const fs::path firstPath = fs::weakly_canonical(first, error);
    const fs::path secondPath = error ? fs::path() : fs::weakly_canonical(second, error);
    return !error && firstPath.parent_path() == secondPath.parent_path()
           && equalsIgnoringCase(firstPath.filename().string(), secondPath.filename().string());
}

// The list as a dBASE table in the run folder.
fs::path copyList(const fs::path& list, const fs::path& runDir)
{
    const std::string name = list.stem().string() + ".dbf";
    const fs::path copy = runDir / (equalsIgnoringCase(name, records::texts::batchTableName) ? otherListName : name);
    if (toLowerAscii(list.extension().string()) == ".csv") {
        convertCsvList(list, copy);
    } else {
        fs::copy_file(list, copy);
    }
    return copy;
}

// Reads the list for the whole run. In jobs, the list is read with a thread
// a job: the workers start once it is read and share what was read.
size_t recordCount(const fs::path& table, unsigned jobs)
{
    return TableCache::instance().load(table, TableFormat::Dbase, std::nullopt, jobs).data->rows.size();
}

// Moves a file, also to another file system.
void moveFile(const fs::path& from, const fs::path& to)
{
    std::error_code renameError;
    fs::rename(from, to, renameError);
    if (renameError) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        fs::remove(from);
    }
}

void printSummary(size_t records, const records::ListRunCounts& posted, const std::vector<fs::path>& files,
                  std::ostream& out)
{
    const auto row = [&out](std::string_view label, const auto& value) {
        out << std::left << std::setw(20) << label << value << '\n';
    };
    row("Records", records);
    row("Calculated", posted.results - posted.errors());
    row("Input errors", posted.inputErrors);
    row("Calculation errors", posted.calculationErrors);
    if (posted.results < records) {
        row("Not reached", records - posted.results);
    }
    for (size_t index = 0; index < files.size(); ++index) {
        row(index == 0 ? "Output files" : "", files[index].string());
    }
}

class Progress {
public:
    Progress(std::ostream& err, ProgressDisplay display, size_t records)
        : err_(err), display_(display), records_(records)
    {
    }
    ~Progress()
    {
        if (display_ == ProgressDisplay::OneLine && shown_) {
            err_ << '\n';
        }
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // A run in one process: each record as its turn comes.
    void record(const std::string& name)
    {
        ++started_;
        show("Processing " + std::to_string(started_) + " of " + std::to_string(records_) + ": " + name);
    }

    // A run in jobs: the records of the parts that finished.
    void recordsDone(size_t done, size_t jobs)
    {
        show("Processed " + std::to_string(done) + " of " + std::to_string(records_) + " records in "
             + std::to_string(jobs) + " jobs");
    }

private:
    void show(const std::string& line)
    {
        shown_ = true;
        // One write a line: the error stream is unbuffered, and a list run
        // shows a line for every record.
        if (display_ == ProgressDisplay::OneLine) {
            err_ << (std::string(clearLine) + line) << std::flush;
        } else {
            err_ << (line + '\n');
        }
    }

    std::ostream& err_;
    ProgressDisplay display_;
    size_t records_;
    size_t started_ = 0;
    bool shown_ = false;
};

// The list cut into parts, run by worker processes that each have a
// working folder of its own; the parts' outputs are joined in the output
// folder as one run writes them.
ListRunEnd runListInJobs(const fs::path& programDir, const BatchOptions& options, const fs::path& list,
                   const fs::path& outputDir, std::ostream& err, Progress& progress)
{
    // Each worker process starts the program once, on its first part, and
    // runs all its parts in it.
    std::optional<HeadlessProgram> worker;
    const auto runPart = [&](const records::ListPart& part, const fs::path& partFolder,
                             const fs::path& workingDir) -> records::PartOutcome {
        if (!worker) {
            worker.emplace(programDir, workingDir, err);
            if (!worker->start()) {
                return {.status = exit_status::failed, .posted = {}};
            }
        }
        const ListRunSettings settings{.detailedPassword = options.detailedPassword,
                                       .ignoreMuName = options.ignoreMuName,
                                       .onRecord = {},
                                       .outputDir = partFolder,
                                       .part = part};
        const ListRunEnd end = worker->runList(list, settings);
        return {.status = end.ranToItsEnd ? exit_status::done : exit_status::failed, .posted = end.posted};
    };
    const auto onProgress = [&](size_t done) { progress.recordsDone(done, options.jobs); };
    const records::JobsOutcome outcome =
        records::processListInJobs(list, static_cast<int>(options.jobs), outputDir, runPart, onProgress);
    return {.ranToItsEnd = outcome.status == 0, .posted = outcome.posted};
}

// The run itself, once the options passed their checks; may raise.
int runList(const fs::path& programDir, const BatchOptions& options, const fs::path& outputDir, std::ostream& out,
            std::ostream& err, ProgressDisplay display)
{
    const RunFolder run;
    const fs::path workingDir = run.path() / "work";
    const fs::path listDir = run.path() / "list";
    fs::create_directories(workingDir);
    fs::create_directories(listDir);
    // A dBASE list runs where it lies and writes straight to the output
    // folder, so that a run stopped half-way leaves what it posted there; a
    // CSV list runs from its dBASE copy. Jobs read the list where it lies
    // and join their parts in the output folder.
    const bool csvList = toLowerAscii(options.list.extension().string()) == ".csv";
    const fs::path list = csvList ? copyList(options.list, listDir) : fs::absolute(options.list);
    const size_t records = recordCount(list, options.jobs);

    HeadlessProgram program(programDir, workingDir, err);
    if (!program.start()) {
        err << commandName << "the program folder " << programDir.string() << " could not be started\n";
        return exit_status::failed;
    }
    ListRunEnd end;
    // An empty list has nothing to share out: it ends as a run in one
    // process does.
    if (options.jobs > 1 && records > 0) {
        Progress progress(err, display, records);
        end = runListInJobs(programDir, options, list, outputDir, err, progress);
    } else {
        Progress progress(err, display, records);
        const ListRunSettings settings{.detailedPassword = options.detailedPassword,
                                       .ignoreMuName = options.ignoreMuName,
                                       .onRecord = [&progress](const std::string& name) { progress.record(name); },
                                       .outputDir = outputDir,
                                       .part = std::nullopt};
        end = program.runList(list, settings);
    }

    std::vector<fs::path> written;
    for (const std::string_view name :
         {records::texts::batchTableName, records::texts::batchLogName, records::texts::errorLogName}) {
        if (fs::exists(listDir / name)) {
            moveFile(listDir / name, outputDir / name);
        }
        if (fs::exists(outputDir / name)) {
            written.push_back(outputDir / name);
        }
    }
    const fs::path results = outputDir / records::texts::batchTableName;
    if (fs::exists(results)) {
        for (const ExportFormat format : options.formats) {
            fs::path file = results;
            file.replace_extension(extensionOf(format));
            exportTable(results, format, file);
            written.push_back(file);
        }
    }
    printSummary(records, end.posted, written, out);

    if (!end.ranToItsEnd) {
        err << commandName << "the run ended early, after " << end.posted.results << " of " << records
            << " records\n";
        return exit_status::failed;
    }
    if (end.posted.errors() > 0) {
        err << commandName << end.posted.errors() << " of " << records << " records could not be calculated\n";
        return exit_status::recordErrors;
    }
    return exit_status::done;
}

} // namespace

int runBatch(const fs::path& programDir, const BatchOptions& options, std::ostream& out, std::ostream& err,
             ProgressDisplay progress)
{
    if (!fs::is_regular_file(options.list)) {
        err << commandName << options.list.string() << " does not exist\n";
        return exit_status::failed;
    }
    const fs::path outputDir = fs::absolute(options.outputDir.value_or(fs::absolute(options.list).parent_path()));
    for (const std::string& name : outputNames(options)) {
        if (sameFile(options.list, outputDir / name)) {
            err << commandName << "the list " << options.list.string() << " is also the output file " << name
                << " and would be overwritten; rename it or choose another --output-dir\n";
            return exit_status::failed;
        }
    }
    try {
        fs::create_directories(outputDir);
        return runList(programDir, options, outputDir, out, err, progress);
    } catch (const std::exception& error) {
        err << commandName << error.what() << '\n';
        return exit_status::failed;
    }
}

} // namespace verdalis::cli
