// List runs of the real program on lists made from the bundled samples: the
// sample list and the sample user table (both methods, nutrient sources,
// BMPs, and records that fail) repeated to 1,000 and 10,000 records, run in
// batch on a copy of the built program folder with the real calculations.
// Prints records/s, ms per record, the bytes the run wrote (every byte
// handed to the system, from /proc/self/io) against the bytes of its three
// outputs, and how the cost per record grows from 1,000 to 10,000 records;
// then verdalis-cli itself on the 10,000 records with one job, with two
// jobs and as two one-job runs side by side, for the speed-up of two jobs
// over one and the most this machine allows.
#include "cli/batch_command.h"
#include "records/record_texts.h"
#include "tables/table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace verdalis;

const fs::path buildDir = VERDALIS_BUILD_DIR;

// Bytes this process handed to write calls so far.
uint64_t bytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") {
            return value;
        }
    }
    return 0;
}

// CPU seconds of this process and of its waited-for workers: what a run
// costs on one core, whatever else the machine is doing.
double cpuSeconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        ::getrusage(who, &usage);
        for (const timeval& time : {usage.ru_utime, usage.ru_stime}) {
            total += static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
        }
    }
    return total;
}

struct SampleRecords {
    std::vector<FieldDef> columns;
    std::vector<std::vector<std::string>> rows;
};

// The records of the bundled sample list and of the sample user table.
SampleRecords readSamples()
{
    SampleRecords samples;
    for (const fs::path& table : {buildDir / "samples/SampleBatchList.dbf", buildDir / "Verdalis/UserTables/UserInputs.dbf"}) {
        Table source;
        source.open(table.parent_path(), table.filename().string());
        if (samples.columns.empty()) {
            for (size_t column = 0; column < source.fieldCount(); ++column) {
                samples.columns.push_back(source.fieldDef(column));
            }
        }
        for (; !source.eof(); source.next()) {
            std::vector<std::string> row;
            for (const FieldDef& column : samples.columns) {
                row.push_back(source.hasField(column.name) ? source.field(column.name).asText() : std::string());
            }
            samples.rows.push_back(std::move(row));
        }
    }
    return samples;
}

// A list of `count` records cycling through the samples, each named apart.
void writeList(const fs::path& path, size_t count)
{
    const SampleRecords samples = readSamples();
    Table::create(path.parent_path(), path.filename().string(), TableType::Dbase, samples.columns);
    Table list;
    list.setDurability(Durability::WithinASecond);
    list.open(path.parent_path(), path.filename().string());
    for (size_t record = 0; record < count; ++record) {
        const std::vector<std::string>& sample = samples.rows[record % samples.rows.size()];
        list.append();
        for (size_t column = 0; column < samples.columns.size(); ++column) {
            list.field(column).setText(sample[column]);
        }
        const std::string name = sample[0] + " " + std::to_string(record + 1);
        list.field("RecordName").setText(name.substr(0, static_cast<size_t>(samples.columns[0].size)));
        list.post();
    }
    list.close();
}

uintmax_t outputBytes(const fs::path& dir)
{
    uintmax_t total = 0;
    for (const std::string_view name : {records::texts::batchTableName, records::texts::batchLogName,
                                        records::texts::errorLogName}) {
        total += fs::file_size(dir / name);
    }
    return total;
}

// A copy of the built program folder and a list of `records` sample
// records beside it, in a scratch folder that goes with them.
struct BenchFolder {
    BenchFolder(size_t records, std::string_view name)
        : work(fs::temp_directory_path()
               / ("records-bench-" + std::to_string(::getpid()) + "-" + std::string(name)))
    {
        fs::remove_all(work);
        fs::create_directories(work / "list");
        fs::copy(buildDir / "Verdalis", work / "Verdalis", fs::copy_options::recursive);
        writeList(list, records);
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        fs::remove_all(work, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    fs::path work;
    fs::path list = work / "list/SampleList.dbf";
};

// Milliseconds per record by list size and jobs, for the figures at the end:
// of wall time, and of CPU time (all processes of the run together); the
// best of the repetitions, the one least disturbed by the machine's other
// work.
std::map<std::pair<int64_t, int64_t>, double> msPerRecord;
std::map<std::pair<int64_t, int64_t>, double> cpuMsPerRecord;

void BM_SampleListRun(benchmark::State& state)
{
    const auto records = static_cast<size_t>(state.range(0));
    const auto jobs = static_cast<int>(state.range(1));
    const std::pair<int64_t, int64_t> size{state.range(0), state.range(1)};
    const BenchFolder folder(records, "run");
    const fs::path& list = folder.list;
    const fs::path& work = folder.work;

    cli::BatchOptions options;
    options.list = list;
    options.jobs = static_cast<unsigned>(jobs);
    uint64_t written = 0;
    int status = 0;
    double wallMs = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        std::ostringstream summary;
        std::ostringstream progress;
        const uint64_t bytesBefore = bytesWritten();
        const double cpuBefore = cpuSeconds();
        const auto started = std::chrono::steady_clock::now();
        status = cli::runBatch(work / "Verdalis", options, summary, progress, cli::ProgressDisplay::Lines);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        written = bytesWritten() - bytesBefore;
        state.SetIterationTime(elapsed.count());
        wallMs = 1e3 * elapsed.count() / static_cast<double>(records);
        cpuMs = 1e3 * (cpuSeconds() - cpuBefore) / static_cast<double>(records);
        msPerRecord[size] = msPerRecord.contains(size) ? std::min(msPerRecord[size], wallMs) : wallMs;
        cpuMsPerRecord[size] = cpuMsPerRecord.contains(size) ? std::min(cpuMsPerRecord[size], cpuMs) : cpuMs;
    }
    // Status 3: the sample list holds records that fail on purpose.
    if (status != 0 && status != 3) {
        state.SkipWithError("the list run did not complete");
    }
    const uintmax_t outputs = outputBytes(list.parent_path());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ms/record"] = wallMs;
    state.counters["cpu_ms/record"] = cpuMs;
    state.counters["output_bytes"] = static_cast<double>(outputs);
    // The workers' writes are not this process's: bytes of one-job runs only.
    if (jobs == 1) {
        state.counters["bytes_written"] = static_cast<double>(written);
        state.counters["written/output"] = static_cast<double>(written) / static_cast<double>(outputs);
    }
}
BENCHMARK(BM_SampleListRun)
    ->ArgNames({"records", "jobs"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The command-line program as a user runs it, on 10,000 records: with
// --jobs 1, with --jobs 2, and two --jobs 1 runs at once on copies of their
// own, in turn, five rounds, so that all three meet the same moments of the
// machine's other work. Two jobs can at best be two runs side by side, so
// 2 / their slow-down is the most two jobs can gain on this machine (shared
// caches and memory, other machines on the same host).
struct CommandLineFigures {
    double oneJobMs = 0;
    double twoJobsMs = 0;
    double sideBySideMs = 0;
};
std::optional<CommandLineFigures> commandLine;

// Runs `verdalis-cli batch` on each folder's list at once; the wall time,
// or nothing when a run failed.
std::optional<double> runCommandLine(const std::vector<const BenchFolder*>& folders, unsigned jobs)
{
    const std::string cli = (buildDir / "bin/verdalis-cli").string();
    const std::string jobCount = std::to_string(jobs);
    const auto started = std::chrono::steady_clock::now();
    std::vector<pid_t> runs;
    for (const BenchFolder* folder : folders) {
        const pid_t run = ::fork();
        if (run == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            const std::string programDir = (folder->work / "Verdalis").string();
            const std::string list = folder->list.string();
            ::execl(cli.c_str(), cli.c_str(), "batch", list.c_str(), "--program-dir", programDir.c_str(), "--jobs",
                    jobCount.c_str(), nullptr);
            ::_exit(127);
        }
        runs.push_back(run);
    }
    bool ran = true;
    for (const pid_t run : runs) {
        int status = 1;
        ::waitpid(run, &status, 0);
        // Status 3: the sample list holds records that fail on purpose.
        ran = ran && run > 0 && WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    return ran ? std::optional(elapsed.count()) : std::nullopt;
}

void BM_CommandLineJobs(benchmark::State& state)
{
    const auto records = static_cast<size_t>(state.range(0));
    const BenchFolder first(records, "first");
    const BenchFolder second(records, "second");
    CommandLineFigures best{.oneJobMs = 1e300, .twoJobsMs = 1e300, .sideBySideMs = 1e300};
    for (auto _ : state) {
        const std::optional<double> oneJob = runCommandLine({&first}, 1);
        const std::optional<double> twoJobs = runCommandLine({&first}, 2);
        const std::optional<double> sideBySide = runCommandLine({&first, &second}, 1);
        if (!oneJob || !twoJobs || !sideBySide) {
            state.SkipWithError("a list run did not complete");
            return;
        }
        state.SetIterationTime(*twoJobs / 1e3);
        best = {std::min(best.oneJobMs, *oneJob), std::min(best.twoJobsMs, *twoJobs),
                std::min(best.sideBySideMs, *sideBySide)};
        state.counters["1 job ms"] = *oneJob;
        state.counters["2 jobs ms"] = *twoJobs;
        state.counters["side by side ms"] = *sideBySide;
    }
    commandLine = best;
}
BENCHMARK(BM_CommandLineJobs)
    ->ArgNames({"records"})
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::pair<int64_t, int64_t> small{1000, 1}, large{10000, 1};
    if (msPerRecord.contains(small) && msPerRecord.contains(large)) {
        std::cout << "\nsample lists: cost per record at 10,000 records / at 1,000 records = "
                  << msPerRecord[large] / msPerRecord[small] << " (goal: at most 1.2)\n"
                  << "goals: at least 2,000 records/s at 10,000 records; written/output at most 5\n"
                  << "10,000 records on one core: " << 1e3 / cpuMsPerRecord[large]
                  << " records per CPU second (the wall figure above also holds what else the machine ran)\n";
    }
    if (commandLine) {
        const double slowDown = commandLine->sideBySideMs / commandLine->oneJobMs;
        std::cout << "verdalis-cli batch, 10,000 records, best of 5 rounds: 1 job " << commandLine->oneJobMs
                  << " ms, 2 jobs " << commandLine->twoJobsMs << " ms: "
                  << commandLine->oneJobMs / commandLine->twoJobsMs
                  << "x as fast (goal: at least 1.8x on 2 free cores)\n"
                  << "two 1-job runs side by side: each takes " << slowDown
                  << "x the time of one alone, so 2 jobs can gain at most " << 2 / slowDown << "x on this machine\n";
    }
    return 0;
}
