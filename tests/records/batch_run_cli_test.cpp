// verdalis-cli batch where a run can go wrong: a list named like one of the
// run's outputs, logs that cannot be written, a corrupt value in a list,
// and a run killed at random moments, which must leave a result table that
// opens and holds every record posted more than a second before the kill.
#include "program_folder.h"
#include "records_fixture.h"
#include "tables/table_cache.h"
#include "util/scratch_folder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace verdalis::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

// The build folder, taken from VERDALIS_BINARY_DIR or else the current directory. The cli, the
// samples and the bundled program folder are found under it.
std::string binaryDir()
{
    const char* dir = std::getenv("VERDALIS_BINARY_DIR");
    return dir != nullptr ? dir : ".";
}

std::string fileText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// verdalis-cli batch LIST --program-dir DIR, its output read as it comes.
class BatchProcess {
public:
    // Forks a child that sends its stdout and stderr into two pipes and runs the cli with the
    // list, the program folder and the job count. The child exits with 127 if exec fails.
    BatchProcess(const fs::path& list, const fs::path& programDir, int jobs = 1)
    {
        const std::string jobCount = std::to_string(jobs);
        int out[2];
        int err[2];
        // A failing pipe throws before any process is started.
        if (::pipe(out) != 0 || ::pipe(err) != 0) {
            throw std::runtime_error("no pipe");
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            const std::string cli = binaryDir() + "/bin/verdalis-cli";
            ::execl(cli.c_str(), cli.c_str(), "batch", list.c_str(), "--program-dir", programDir.c_str(), "--jobs",
                    jobCount.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        // The parent keeps only the read ends. Its copies of the write ends are closed so a read
        // sees end-of-file once the run and its children close theirs.
        out_ = out[0];
        err_ = err[0];
    }
    // A run that was neither finished nor killed still has pid_ above zero and is killed here
    // before the pipes are closed.
    ~BatchProcess()
    {
        if (pid_ > 0) {
            kill();
        }
        ::close(out_);
        ::close(err_);
    }

    // Reads the output that arrives until `until`, noting when each
    // progress line arrived. False when the run ended before.
    bool readUntil(Clock::time_point until)
    {
        while (Clock::now() < until) {
            // Progress and messages come on the error stream.
            pollfd ready{err_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            // poll waits at most the time left, clamped at zero. A timeout or error just rechecks
            // the clock.
            if (::poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t read = ::read(err_, buffer, sizeof buffer);
            // A read of zero means every writer closed stderr, so the run has ended.
            if (read <= 0) {
                return false;
            }
            // messages_ keeps everything read, while pending_ keeps only the line not yet ended by
            // a newline.
            messages_.append(buffer, static_cast<size_t>(read));
            pending_.append(buffer, static_cast<size_t>(read));
            // Each complete line is removed from pending_. Only "Processing " lines are timed,
            // with the time they were read, which is never before they were written.
            for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
                if (pending_.starts_with("Processing ")) {
                    progressArrivals_.push_back(Clock::now());
                }
            }
        }
        return true;
    }

    // Waits for the first progress line: the result table exists from then.
    bool waitForFirstRecord()
    {
        // Reads in 10 ms slices for up to 120 seconds. It returns false if the stream ends first
        // or no progress line arrives.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
        while (progressArrivals_.empty() && Clock::now() < deadline) {
            if (!readUntil(Clock::now() + std::chrono::milliseconds(10))) {
                return false;
            }
        }
        return !progressArrivals_.empty();
    }

    // Sends SIGKILL to the run alone and reaps it. Setting pid_ to -1 stops the destructor from
    // killing again.
    void kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Reads to the end; answers the exit status and the messages.
    std::pair<int, std::string> finish()
    {
        // Reads for up to 60 seconds or to end-of-file, then reaps the run. The status is -1 when
        // it did not exit normally, as after a signal.
        readUntil(Clock::now() + std::chrono::seconds(60));
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, messages_};
    }

    pid_t pid() const { return pid_; }

    // What the run printed on its output stream, once it finished.
    std::string output() const
    {
        std::string text;
        char buffer[4096];
        for (ssize_t read; (read = ::read(out_, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<size_t>(read));
        }
        return text;
    }

    // The records posted before `moment`: record k is posted before the
    // progress line of record k + 1 is written.
    size_t postedBefore(Clock::time_point moment) const
    {
        // Counts the progress lines that arrived before moment, then drops one. For example, with
        // arrivals at 0.1, 0.5 and 0.9 s and moment 0.7 s, two lines count and one record is
        // posted. With no lines the count is 0.
        size_t lines = 0;
        while (lines < progressArrivals_.size() && progressArrivals_[lines] < moment) {
            ++lines;
        }
        return lines == 0 ? 0 : lines - 1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string pending_;
    std::string messages_;
    std::vector<Clock::time_point> progressArrivals_;
};

class BatchRunCli : public RecordsTest {
protected:
    BatchRunCli() : RecordsTest("batch-run-cli") {}

    // Lists live in the "lists" folder of the fixture's program folder.
    fs::path list(std::string_view name = "List.dbf") const { return folder.path("lists/" + std::string(name)); }

    std::pair<int, std::string> runBatch(const fs::path& listPath)
    {
        // Runs one job to the end. The temporary BatchProcess closes both pipes when it is
        // destroyed after finish().
        return BatchProcess(listPath, folder.dir()).finish();
    }

};

TEST_F(BatchRunCli, AListNamedLikeAnOutputIsRefusedBeforeAnythingIsWritten)
{
    // The mixed-case name shows that an output name matches whatever its case.
    for (const std::string_view name : {"Verdalis_BatchTable.dbf", "verdalis_batchfile.TXT", "Verdalis_BatchERRORfile.txt"}) {
        SCOPED_TRACE(name);
        // The lists folder is rebuilt each round, so the only file in it is the renamed list.
        fs::remove_all(folder.path("lists"));
        fs::create_directories(folder.path("lists"));
        assessment::CreateNewUserInputTable(folder.path("lists"), "Made.dbf");
        appendRecords(list("Made.dbf"), {{{"RecordName", "Corn field"}, {"ModeType", "Zorv"}, {"County", "Birch"}}});
        // The list is made under a neutral name and then renamed, so creating it never writes an
        // output's name.
        fs::rename(list("Made.dbf"), list(name));
        const std::string before = fileText(list(name));

        const auto [status, messages] = runBatch(list(name));
        EXPECT_EQ(status, 1);
        EXPECT_THAT(messages, HasSubstr("is also the output file"));
        EXPECT_THAT(messages, HasSubstr(std::string(name)));
        // The refused list is left byte for byte as it was.
        EXPECT_EQ(fileText(list(name)), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path("lists")), {}), 1) << "nothing written beside it";
    }
}

TEST_F(BatchRunCli, ALogThatCannotBeWrittenEndsTheRunWithAClearMessage)
{
    for (const std::string_view log : {"Verdalis_BatchFile.txt", "Verdalis_BatchERRORfile.txt"}) {
        SCOPED_TRACE(log);
        fs::remove_all(folder.path("lists"));
        fs::create_directories(folder.path("lists"));
        assessment::CreateNewUserInputTable(folder.path("lists"), "List.dbf");
        appendRecords(list(), {{{"RecordName", "Lost county"}, {"ModeType", "Zorv"}, {"County", "Mistwood"}},
                               {{"RecordName", "Lost again"}, {"ModeType", "Zorv"}, {"County", "Mistwood"}}});
        // A full disk under the log.
        fs::create_symlink("/dev/full", list(log));

        const auto [status, messages] = runBatch(list());
        EXPECT_EQ(status, 1);
        EXPECT_THAT(messages, HasSubstr("Cannot write the log " + std::string(log) + " (No space left on device)"));
    }
}

TEST_F(BatchRunCli, ACorruptValueInAListNamesTheRecordAndItsName)
{
    assessment::CreateNewUserInputTable(folder.path("lists"), "List.dbf");
    appendRecords(list(), {{{"RecordName", "First"}, {"FieldACRES", "1"}},
                           {{"RecordName", "Second"}, {"FieldACRES", "2"}},
                           {{"RecordName", "Third"}, {"FieldACRES", "98765"}}});
    // Another program wrote "N/A" into the number column of record 3.
    std::string bytes = fileText(list());
    // The field is 20 wide: 15 spaces plus the 5 digits, right-aligned.
    const std::string stored = std::string(15, ' ') + "98765"; // N(20,10), right-aligned
    const size_t value = bytes.find(stored);
    ASSERT_NE(value, std::string::npos);
    // "N/A" plus 17 spaces is also 20 bytes, so the record layout around it stays intact.
    bytes.replace(value, stored.size(), "N/A" + std::string(17, ' '));
    std::ofstream(list(), std::ios::binary | std::ios::trunc) << bytes;

    const auto [status, messages] = runBatch(list());
    EXPECT_EQ(status, 1);
    // The message counts records from 1 and gives the record's RecordName and the column.
    EXPECT_THAT(messages, HasSubstr("record 3 (RecordName 'Third'): column FieldACRES"));
    EXPECT_THAT(messages, HasSubstr("N/A"));
}

// The records of the bundled sample list, repeated to `count` records named
// apart.
void writeSampleList(const fs::path& path, size_t count)
{
    Table samples;
    // The sample's rows are read first. The sample file itself is then copied, so the first
    // rows.size() records are the originals.
    samples.open(binaryDir() + "/samples", "SampleBatchList.dbf");
    TextRows rows = allText(samples);
    fs::copy_file(binaryDir() + "/samples/SampleBatchList.dbf", path);
    Table list;
    list.setDurability(Durability::WithinASecond);
    list.open(path.parent_path(), path.filename().string());
    // Further records cycle through the sample rows, each with its number appended to the name.
    // With 10 sample rows, record index 10 repeats row 0 with " 11" appended.
    for (size_t record = rows.size(); record < count; ++record) {
        std::vector<std::string> row = rows[record % rows.size()];
        row[0] += " " + std::to_string(record + 1);
        appendTextRows(list, {row});
    }
}

// The time of day in the report headings is the one part of the logs that
// changes from run to run.
std::string withoutTimes(const std::string& log)
{
    // Matches times such as "9:05:07 PM" and replaces each with "hh:mm:ss".
    static const std::regex timeOfDay(R"(\d{1,2}:\d{2}:\d{2} [AP]M)");
    return std::regex_replace(log, timeOfDay, "hh:mm:ss");
}

TEST(BatchRunInJobs, WritesWhatOneRunWritesInListOrder)
{
    ProgramFolder work("batch-run-jobs");
    const fs::path programDir = work.path("Verdalis");
    // Both runs share one copy of the bundled program folder, while each run's list and outputs
    // sit in a folder of their own.
    fs::copy(binaryDir() + "/Verdalis", programDir, fs::copy_options::recursive);
    std::map<int, std::map<std::string, std::string>> outputs;
    for (const int jobs : {1, 3}) {
        const fs::path folder = work.path("jobs-" + std::to_string(jobs));
        fs::create_directories(folder);
        writeSampleList(folder / "SampleList.dbf", 47);
        BatchProcess run(folder / "SampleList.dbf", programDir, jobs);
        const auto [status, messages] = run.finish();
        // Exit status 3 is what this list yields, since some of its records fail on purpose.
        ASSERT_EQ(status, 3) << "the sample list holds records that fail on purpose\n" << messages;
        if (jobs > 1) {
            EXPECT_THAT(messages, ::testing::HasSubstr("Processed 47 of 47 records in 3 jobs"));
        }
        // The summary's counts; the output files it names are in each run's folder.
        const std::string summary = run.output();
        // The summary is cut before "Output files" because that part names paths under each run's
        // own folder.
        outputs[jobs]["summary"] = summary.substr(0, summary.find("Output files"));
        for (const std::string_view name :
             {"Verdalis_BatchTable.dbf", "Verdalis_BatchFile.txt", "Verdalis_BatchERRORfile.txt"}) {
            outputs[jobs][std::string(name)] = withoutTimes(fileText(folder / name));
        }
        EXPECT_EQ(readRecords((folder / "Verdalis_BatchTable.dbf").string()).size(), 47u);
    }
    // Every output of the one-job run must equal the three-job run's output once the times are
    // masked.
    for (const auto& [name, text] : outputs[1]) {
        EXPECT_TRUE(outputs[3][name] == text) << name << " differs between one job and three";
    }
    EXPECT_THAT(outputs[3]["Verdalis_BatchERRORfile.txt"], ::testing::EndsWith("TOTAL ERRORS FOUND = 20\r\n"));
    // Of the 47 records, 27 are calculated; the error log ends with a total of 20.
    EXPECT_THAT(outputs[3]["summary"], ::testing::HasSubstr("Records             47\nCalculated          27\n"));
}

// The worker processes of a run, once it started them.
std::vector<pid_t> workersOf(pid_t run)
{
    // Polls the children file of the run's main thread every 5 ms for up to 60 seconds until two
    // children are listed. On timeout it returns whatever it read last, which may hold fewer.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    std::vector<pid_t> workers;
    while (workers.size() < 2 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream children("/proc/" + std::to_string(run) + "/task/" + std::to_string(run) + "/children");
        workers.clear();
        for (pid_t child = 0; children >> child;) {
            workers.push_back(child);
        }
    }
    return workers;
}

// Gone, or ended and waiting to be reaped by whoever took it over.
bool hasEnded(pid_t process)
{
    // The first three fields of the stat file are pid, name and state. An unreadable file means
    // the process is gone, and Z or X means it has ended.
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string pid, name, state;
    return !(stat >> pid >> name >> state) || state == "Z" || state == "X";
}

TEST(BatchRunInJobs, AKilledRunTakesItsWorkersWithIt)
{
    ProgramFolder work("batch-run-jobs-killed");
    const fs::path programDir = work.path("Verdalis");
    fs::copy(binaryDir() + "/Verdalis", programDir, fs::copy_options::recursive);
    // The first part is the largest, 2,000 records.
    writeSampleList(work.path("SampleList.dbf"), 10000);
    BatchProcess run(work.path("SampleList.dbf"), programDir, 2);
    // The run's scratch folder is named from this prefix plus the run's pid.
    const std::string scratchName = "verdalis-jobs-" + std::to_string(run.pid()) + "-";
    const std::vector<pid_t> workers = workersOf(run.pid());
    ASSERT_EQ(workers.size(), 2u);
    fs::path scratch;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratchFolderRoot(uintmax_t{1} << 30))) {
        if (entry.path().filename().string().starts_with(scratchName)) {
            scratch = entry.path();
        }
    }
    ASSERT_FALSE(scratch.empty()) << "the run's scratch folder";
    // The scratch folder must carry owner permissions only.
    EXPECT_EQ(fs::status(scratch).permissions() & fs::perms::all, fs::perms::owner_all) << "for this user alone";
    // Only the run itself is killed. Its workers then get 30 seconds to end on their own.
    run.kill();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (!std::ranges::all_of(workers, hasEnded) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const pid_t worker : workers) {
        EXPECT_TRUE(hasEnded(worker)) << "worker " << worker << " outlived its run";
    }
    // A worker that went on after its run was killed finished its part.
    const fs::path firstPart = scratch / "part-1" / "Verdalis_BatchTable.dbf";
    if (fs::exists(firstPart)) {
        // The cache is cleared so the part's table is read fresh from disk.
        TableCache::instance().clear();
        // If the first part's table exists, it must hold fewer than its 2,000 records.
        EXPECT_LT(readRecords(firstPart.string()).size(), 2000u);
    }
    fs::remove_all(scratch);
}

TEST(BatchRunKilled, LeavesAValidTableWithEveryRecordPostedASecondBeforeAndValidLogs)
{
    ProgramFolder work("batch-run-killed");
    const fs::path programDir = work.path("Verdalis");
    fs::copy(binaryDir() + "/Verdalis", programDir, fs::copy_options::recursive);
    const fs::path listPath = work.path("SampleList.dbf");
    writeSampleList(listPath, 10000);
    std::vector<std::string> names;
    {
        Table list;
        list.open(listPath.parent_path(), listPath.filename().string());
        for (; !list.eof(); list.next()) {
            names.push_back(list.field("RecordName").asText());
        }
    }

    // A fixed seed makes every run draw the same kill delays.
    std::mt19937 random(20261213);
    // Each round kills the run between 300 and 2500 ms after its first progress line.
    std::uniform_int_distribution<int> killAfterMs(300, 2500);
    for (int round = 0; round < 4; ++round) {
        BatchProcess run(listPath, programDir);
        ASSERT_TRUE(run.waitForFirstRecord());
        Clock::time_point kill = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
        if (!run.readUntil(kill)) {
            kill = Clock::now(); // a fast machine ran the whole list: its outputs must be valid too
        }
        run.kill();
        // Only records posted more than a second before the kill are required to have survived.
        const size_t required = run.postedBefore(kill - std::chrono::seconds(1));
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(required) + " records required");

        // The cache is cleared so the table is read from the file the killed run left.
        TableCache::instance().clear();
        std::vector<Columns> results;
        ASSERT_NO_THROW(results = readRecords(work.path("Verdalis_BatchTable.dbf")));
        ASSERT_GE(results.size(), required);
        const std::string batchLog = fileText(work.path("Verdalis_BatchFile.txt"));
        const std::string errorLog = fileText(work.path("Verdalis_BatchERRORfile.txt"));
        size_t logged = 0;
        for (size_t record = 0; record < results.size(); ++record) {
            // Result records follow the list order, and their RecordName is cut to 55 characters.
            ASSERT_EQ(results[record].at("RecordName"), names[record].substr(0, 55));
            // Each result record's lines are in the logs, in list order.
            const std::string progress = "Processing " + names[record] + "...\r\n";
            // Searching the batch log from the last match makes the progress lines appear in list
            // order. The error log only has to contain each line.
            logged = batchLog.find(progress, logged);
            ASSERT_NE(logged, std::string::npos) << progress;
            ASSERT_NE(errorLog.find(progress), std::string::npos) << progress;
        }
    }
}

} // namespace
} // namespace verdalis::testing
