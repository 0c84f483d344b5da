#include "records/list_part_join.h"

#include "records/batch_results.h"
#include "records/record_texts.h"
#include "tables/dbase_format.h"
#include "tables/table.h"
#include "tables/table_cache.h"
#include "tables/table_file.h"
#include "tables/table_format.h"

#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace verdalis::records {

namespace {

namespace fs = std::filesystem;

// A file open for reading, closed with it; none when it could not be
// opened.
class ReadFile {
public:
    explicit ReadFile(const fs::path& path) : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadFile()
    {
        if (file_ >= 0) {
            ::close(file_);
        }
    }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;
    bool isOpen() const { return file_ >= 0; }
    int get() const { return file_; }

private:
    int file_;
};

[[noreturn]] void cannotReadPartLog(const fs::path& path)
{
    throw std::runtime_error("Cannot read " + path.string() + ", a log of a part of the run");
}

// A part that ran to its end wrote both of its logs; one that failed may
// have ended before it started them, and adds nothing.
bool partLogIsMissing(const ReadFile& log, const fs::path& path, int status)
{
    if (!log.isOpen() && status == 0) {
        cannotReadPartLog(path);
    }
    return !log.isOpen();
}

std::string partLogText(const fs::path& path, int status)
{
    const ReadFile log(path);
    std::string text;
    if (partLogIsMissing(log, path, status)) {
        return text;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(log.get(), buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            return text;
        } else if (errno != EINTR) {
            cannotReadPartLog(path);
        }
    }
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

TableData emptyResultTable(const fs::path& outputDir)
{
    Table::create(outputDir, texts::batchTableName, TableType::Dbase, batchResultColumns());
    return *TableCache::instance().load(outputDir / texts::batchTableName, TableFormat::Dbase).data;
}

} // namespace

JoinedLog::JoinedLog(fs::path path)
    : path_(std::move(path)), file_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
{
    if (file_ < 0) {
        failed();
    }
}

JoinedLog::~JoinedLog()
{
    if (file_ >= 0) {
        ::close(file_);
    }
}

void JoinedLog::failed() const
{
    throw std::runtime_error("Cannot write " + path_.string() + ": " + std::strerror(errno));
}

void JoinedLog::append(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(file_, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed();
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}

void JoinedLog::appendFile(int from)
{
    // A part's log is megabytes in a long list; the system copies it from
    // file to file.
    constexpr size_t kChunk = size_t{1} << 30;
    ssize_t copied = 0;
    while ((copied = ::sendfile(file_, from, nullptr, kChunk)) != 0) {
        if (copied < 0 && errno != EINTR) {
            failed();
        }
    }
}

ListPartJoin::ListPartJoin(const fs::path& outputDir)
    : tablePath_(outputDir / texts::batchTableName), columns_(emptyResultTable(outputDir)),
      batchLog_(outputDir / texts::batchLogName), errorLog_(outputDir / texts::errorLogName)
{
}

bool ListPartJoin::add(const fs::path& partFolder, const ListPart& records, int status)
{
    if (ended_) {
        return false;
    }
    const fs::path partTable = partFolder / texts::batchTableName;
    if (fs::exists(partTable)) {
        // The records are copied as the part's run wrote them, appended in
        // place as each part comes, so that the end of the run has only the
        // last part to add.
        const StoredAppend append =
            dbaseAppendStoredPatch(columns_, recordsInFile_, readWholeFile(partTable), partTable.string());
        if (append.records > 0) {
            // On the disk at most a second after it was joined, as a run in
            // one process keeps its records, so that a system crash keeps
            // what was joined before.
            const auto now = std::chrono::steady_clock::now();
            const bool flushNow = now - lastFlush_ >= std::chrono::seconds(1);
            patchFile(tablePath_, append.patch, flushNow);
            if (flushNow) {
                lastFlush_ = now;
            }
            recordsInFile_ += append.records;
        }
    }
    const fs::path partBatchLog = partFolder / texts::batchLogName;
    if (const ReadFile log(partBatchLog); !partLogIsMissing(log, partBatchLog, status)) {
        batchLog_.appendFile(log.get());
    }
    int partErrors = 0;
    errorLog_.append(errorLogBody(partLogText(partFolder / texts::errorLogName, status), records.first, partErrors));
    errors_ += partErrors;
    ended_ = status != 0;
    return !ended_;
}

void ListPartJoin::endAt(size_t recordNumber, const std::string& recordName, std::string_view reason)
{
    if (ended_) {
        return;
    }
    errorLog_.append(texts::endedEarly(recordNumber, recordName, std::string(reason)) + "\r\n");
    ++errors_;
    ended_ = true;
}

int ListPartJoin::finish()
{
    errorLog_.append(std::string(texts::totalErrors) + std::to_string(errors_) + "\r\n");
    flushFile(tablePath_);
    return errors_;
}

} // namespace verdalis::records
