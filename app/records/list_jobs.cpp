#include "records/list_jobs.h"

#include "records/batch_results.h"
#include "records/list_processing.h"
#include "records/record_texts.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace verdalis::records {

namespace {

namespace fs = std::filesystem;

// A scratch folder that goes with everything in it.
class WorkFolder {
public:
    WorkFolder() : path_(fs::temp_directory_path() / ("verdalis-jobs-" + std::to_string(::getpid())))
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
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
    pid_t worker = -1;
    int status = 1;
};

// The list cut into `jobs` parts in list order, each with a folder of its
// own for its outputs. The workers read the list where it lies: each takes
// its own records, and none writes to the list.
std::vector<Part> planParts(size_t records, size_t jobs, const fs::path& work)
{
    std::vector<Part> parts;
    size_t first = 0;
    for (size_t job = 0; job < jobs; ++job) {
        const size_t count = records / jobs + (job < records % jobs ? 1 : 0);
        Part part;
        part.folder = work / ("job-" + std::to_string(job + 1));
        part.records = {.first = first, .count = count};
        fs::create_directories(part.folder);
        parts.push_back(std::move(part));
        first += count;
    }
    return parts;
}

void startWorker(Part& part, const ListPartRun& runPart)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    part.worker = ::fork();
    if (part.worker < 0) {
        throw std::runtime_error("Cannot start a worker process for the list");
    }
    if (part.worker == 0) {
        int status = 1;
        try {
            status = runPart(part.records, part.folder);
        } catch (...) {
            status = 1;
        }
        std::cout.flush();
        std::cerr.flush();
        ::_exit(status);
    }
}

void waitForWorker(Part& part)
{
    int status = 0;
    while (::waitpid(part.worker, &status, 0) < 0 && errno == EINTR) {
    }
    part.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

std::string readText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The error log of a part without its closing total, which it answers; a
// line about an early end gets the record's number in the whole list.
std::string errorLogBody(std::string log, size_t firstRecord, int& errors)
{
    const std::string total(texts::totalErrors);
    const size_t totalLine = log.rfind(total);
    if (totalLine != std::string::npos) {
        const std::string count = log.substr(totalLine + total.size());
        std::from_chars(count.data(), count.data() + count.size(), errors);
        log.erase(totalLine);
    }
    const std::string earlyEnd(texts::endedEarlyPrefix);
    if (const size_t line = log.rfind(earlyEnd); line != std::string::npos) {
        const size_t number = line + earlyEnd.size();
        size_t inPart = 0;
        const auto [end, error] = std::from_chars(log.data() + number, log.data() + log.size(), inPart);
        if (error == std::errc()) {
            log.replace(number, static_cast<size_t>(end - (log.data() + number)), std::to_string(inPart + firstRecord));
        }
    }
    return log;
}

// Joins the parts that ran, in list order, in the output folder.
JobsOutcome joinParts(const std::vector<Part>& parts, const fs::path& outputDir)
{
    JobsOutcome outcome;
    outcome.status = 0;
    Table::create(outputDir, texts::batchTableName, TableType::Dbase, batchResultColumns());
    const fs::path tablePath = outputDir / texts::batchTableName;
    TableData joined = *TableCache::instance().load(tablePath, TableFormat::Dbase).data;
    std::ofstream batchLog(outputDir / texts::batchLogName, std::ios::binary | std::ios::trunc);
    std::ofstream errorLog(outputDir / texts::errorLogName, std::ios::binary | std::ios::trunc);
    for (const Part& part : parts) {
        const fs::path partTable = part.folder / texts::batchTableName;
        if (fs::exists(partTable)) {
            for (const Row& row : TableCache::instance().load(partTable, TableFormat::Dbase).data->rows) {
                joined.appendRow(row.cells);
            }
        }
        int partErrors = 0;
        batchLog << readText(part.folder / texts::batchLogName);
        errorLog << errorLogBody(readText(part.folder / texts::errorLogName), part.records.first, partErrors);
        outcome.errors += partErrors;
        if (part.status != 0) {
            outcome.status = part.status;
            break; // a single run would have ended here
        }
    }
    errorLog << texts::totalErrors << outcome.errors << "\r\n";
    writeTable(tablePath, joined);
    TableCache::instance().store(tablePath, std::make_shared<const TableData>(std::move(joined)));
    if (!batchLog.flush() || !errorLog.flush()) {
        throw std::runtime_error("Cannot write the logs beside " + outputDir.string());
    }
    return outcome;
}

} // namespace

JobsOutcome processListInJobs(const fs::path& list, int jobs, const fs::path& outputDir, const ListPartRun& runPart)
{
    if (isListRunOutput(list)) {
        throw std::runtime_error(texts::listIsAnOutput(list.filename().string()));
    }
    const fs::path absoluteList = fs::absolute(list);
    const size_t records = TableCache::instance().load(absoluteList, TableFormat::Dbase).data->rows.size();
    const size_t workers = std::clamp<size_t>(static_cast<size_t>(std::max(jobs, 1)), 1, std::max<size_t>(records, 1));
    const WorkFolder work;
    // The list read here stays in this process's table cache, which the
    // workers start with: none of them reads the file again.
    std::vector<Part> parts = planParts(records, workers, work.path());
    try {
        for (Part& part : parts) {
            startWorker(part, runPart);
        }
    } catch (...) {
        for (Part& part : parts) {
            if (part.worker > 0) {
                waitForWorker(part);
            }
        }
        throw;
    }
    for (Part& part : parts) {
        waitForWorker(part);
    }
    return joinParts(parts, outputDir);
}

} // namespace verdalis::records
