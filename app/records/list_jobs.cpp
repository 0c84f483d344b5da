#include "records/list_jobs.h"

#include "records/list_part_join.h"
#include "records/record_texts.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "util/scratch_folder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace verdalis::records {

namespace {

namespace fs = std::filesystem;

// The smallest part: its own result table and logs cost about what a few
// records do. The largest keeps what the scratch folder holds at once to
// a few megabytes a worker, however long the list.
constexpr size_t kSmallestPart = 4;
constexpr size_t kLargestPart = 2000;
// The scratch folder is held in memory only with this much room to spare.
constexpr uintmax_t kScratchRoom = uintmax_t{1} << 30;

constexpr std::string_view kWorkFolderPrefix = "verdalis-jobs-";

// Scratch folders of runs that were killed before they could remove theirs:
// those named after a process that no longer exists ("verdalis-jobs-PID",
// then any suffix after a '-').
void removeAbandonedWorkFolders(const fs::path& temporary)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kWorkFolderPrefix)) {
            continue;
        }
        pid_t owner = 0;
        const char* digits = name.data() + kWorkFolderPrefix.size();
        const auto [end, failed] = std::from_chars(digits, name.data() + name.size(), owner);
        const bool namedAfterProcess = end == name.data() + name.size() || *end == '-';
        if (failed == std::errc() && namedAfterProcess && owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
            fs::remove_all(entry.path(), error);
        }
    }
}

// A scratch folder that goes with everything in it. The parts' outputs are
// written once, read back once and removed, and the working tables are
// rewritten for every record: none of them needs to reach a disk. It is
// made new, readable by this user alone, under a name nobody can take
// first in a folder that every user writes to.
class WorkFolder {
public:
    WorkFolder()
    {
        const fs::path root = scratchFolderRoot(kScratchRoom);
        removeAbandonedWorkFolders(root);
        std::string pattern = (root / (std::string(kWorkFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Cannot make a scratch folder for the list in " + root.string() + ": "
                                     + std::strerror(errno));
        }
        path_ = pattern;
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Part {
    fs::path folder;
    ListPart records; // in the whole list
    // Once a worker told it.
    std::optional<PartOutcome> outcome;
};

// The list cut into parts in list order, each with a folder of its own for
// its outputs, which the worker that takes it makes. The parts shrink
// towards the end of the list (each a share of what is left, up to the
// largest part), so that the workers start on large parts and end within a
// few records of each other. The workers read the list where it lies: each
// takes the records of its parts, and none writes to the list.
std::vector<Part> planParts(size_t records, size_t jobs, const fs::path& work)
{
    std::vector<Part> parts;
    for (size_t first = 0; first < records || parts.empty();) {
        const size_t left = records - first;
        Part part;
        part.folder = work / ("part-" + std::to_string(parts.size() + 1));
        part.records = {.first = first, .count = std::min(left, std::clamp(left / (2 * jobs), kSmallestPart, kLargestPart))};
        first += part.records.count;
        parts.push_back(std::move(part));
    }
    return parts;
}

// What the workers share: the next part to take, and whether a part ended
// early, after which none is taken.
struct PartQueue {
    std::atomic<size_t> next{0};
    std::atomic<bool> ended{false};
};
static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the queue lives in memory that several processes share");

// A PartQueue in memory that the worker processes forked after it share.
class SharedPartQueue {
public:
    SharedPartQueue()
    {
        void* memory = ::mmap(nullptr, sizeof(PartQueue), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            throw std::runtime_error("Cannot share the list between worker processes");
        }
        queue_ = new (memory) PartQueue;
    }
    ~SharedPartQueue()
    {
        queue_->~PartQueue();
        ::munmap(queue_, sizeof(PartQueue));
    }
    SharedPartQueue(const SharedPartQueue&) = delete;
    SharedPartQueue& operator=(const SharedPartQueue&) = delete;
    PartQueue& operator*() const { return *queue_; }

private:
    PartQueue* queue_ = nullptr;
};

// A finished part, as a worker tells it through the pipe. Smaller than
// PIPE_BUF, so that the reports of two workers never mix.
struct PartReport {
    size_t part = 0;
    PartOutcome outcome;
};
static_assert(std::is_trivially_copyable_v<PartReport> && sizeof(PartReport) <= PIPE_BUF);

// The worker processes; those still running when the run ends by an error
// are stopped.
class Workers {
public:
    Workers() = default;
    ~Workers()
    {
        for (const pid_t worker : running_) {
            ::kill(worker, SIGTERM);
        }
        waitAll();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Forks a process that runs `work` and ends.
    template <typename Work>
    void start(const Work& work)
    {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t run = ::getpid();
        const pid_t worker = ::fork();
        if (worker < 0) {
            throw std::runtime_error("Cannot start a worker process for the list");
        }
        if (worker == 0) {
            // A worker whose run was killed stops too, rather than go on
            // writing parts that nobody joins.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != run) {
                ::_exit(1);
            }
            try {
                work();
            } catch (...) {
                // The part it was running is never reported: the join ends there.
            }
            std::cout.flush();
            std::cerr.flush();
            ::_exit(0);
        }
        running_.push_back(worker);
    }

    void waitAll()
    {
        for (const pid_t worker : running_) {
            while (::waitpid(worker, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        running_.clear();
    }

private:
    std::vector<pid_t> running_;
};

// A worker's loop: takes parts until none is left or one ended early, and
// reports each it finished.
void takeParts(const std::vector<Part>& parts, PartQueue& queue, int reports, const fs::path& workingFolder,
               const ListPartRun& runPart)
{
    while (!queue.ended.load()) {
        const size_t index = queue.next.fetch_add(1);
        if (index >= parts.size()) {
            return;
        }
        PartOutcome outcome;
        try {
            fs::create_directory(parts[index].folder);
            outcome = runPart(parts[index].records, parts[index].folder, workingFolder);
        } catch (...) {
            outcome.status = 1;
        }
        if (outcome.status != 0) {
            queue.ended.store(true);
        }
        const PartReport report{.part = index, .outcome = outcome};
        if (::write(reports, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) {
            return;
        }
    }
}

// The next report, or nothing once every worker has ended.
std::optional<PartReport> nextReport(int reports)
{
    PartReport report;
    ssize_t got = 0;
    while ((got = ::read(reports, &report, sizeof report)) < 0 && errno == EINTR) {
    }
    if (got != static_cast<ssize_t>(sizeof report)) {
        return std::nullopt;
    }
    return report;
}

// The name of a record of the list (0-based), as the logs name records.
std::string recordName(const fs::path& list, size_t record)
{
    Table table;
    table.open(list.parent_path(), list.filename().string(), TableType::Dbase);
    if (!table.hasField("RecordName") || record >= table.recordCount()) {
        return {};
    }
    table.moveTo(record + 1);
    return table.field("RecordName").asText();
}

class Pipe {
public:
    Pipe()
    {
        if (::pipe2(ends_, O_CLOEXEC) != 0) {
            throw std::runtime_error("Cannot start a worker process for the list");
        }
    }
    ~Pipe()
    {
        closeWriteEnd();
        ::close(ends_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeWriteEnd()
    {
        if (ends_[1] >= 0) {
            ::close(ends_[1]);
            ends_[1] = -1;
        }
    }

private:
    int ends_[2] = {-1, -1};
};

} // namespace

JobsOutcome processListInJobs(const fs::path& list, int jobs, const fs::path& outputDir, const ListPartRun& runPart,
                              const JobsProgress& onProgress)
{
    if (isListRunOutput(list)) {
        throw std::runtime_error(texts::listIsAnOutput(list.filename().string()));
    }
    const fs::path absoluteList = fs::absolute(list);
    const size_t records = TableCache::instance().load(absoluteList, TableFormat::Dbase).data->rows.size();
    const size_t workerCount = std::clamp<size_t>(static_cast<size_t>(std::max(jobs, 1)), 1, std::max<size_t>(records, 1));
    const WorkFolder work;
    // The list read here stays in this process's table cache, which the
    // workers start with: none of them reads the file again.
    std::vector<Part> parts = planParts(records, workerCount, work.path());
    const SharedPartQueue queue;
    Pipe reports;
    Workers workers;
    for (size_t worker = 0; worker < workerCount; ++worker) {
        const fs::path workingFolder = work.path() / ("worker-" + std::to_string(worker + 1));
        fs::create_directories(workingFolder);
        workers.start([&] {
            ::close(reports.readEnd());
            takeParts(parts, *queue, reports.writeEnd(), workingFolder, runPart);
        });
    }
    reports.closeWriteEnd();

    // Joined as they finish, in list order, while the later parts still run.
    ListPartJoin join(outputDir);
    JobsOutcome outcome;
    size_t nextToJoin = 0;
    size_t recordsDone = 0;
    bool joining = true;
    while (const std::optional<PartReport> report = nextReport(reports.readEnd())) {
        if (report->part >= parts.size()) {
            continue;
        }
        Part& part = parts[report->part];
        part.outcome = report->outcome;
        recordsDone += part.records.count;
        if (onProgress) {
            onProgress(recordsDone);
        }
        for (; joining && nextToJoin < parts.size() && parts[nextToJoin].outcome; ++nextToJoin) {
            const Part& next = parts[nextToJoin];
            joining = join.add(next.folder, next.records, next.outcome->status);
            outcome.posted += next.outcome->posted;
            if (!joining) {
                outcome.status = next.outcome->status;
            }
            fs::remove_all(next.folder); // read once; the disk is given back as the run goes
        }
    }
    workers.waitAll();
    if (joining && nextToJoin < parts.size()) {
        // A worker ended without telling of the part it ran: the run ends
        // there.
        const size_t first = parts[nextToJoin].records.first;
        join.endAt(first + 1, recordName(absoluteList, first), texts::workerEnded);
        outcome.status = 1;
    } else if (joining) {
        outcome.status = 0;
    }
    outcome.errors = join.finish();
    return outcome;
}

} // namespace verdalis::records
