// The outputs of a list run split into parts, joined in the output folder
// in list order as the parts finish: the result table and the two logs as
// one run of the whole list writes them.
#pragma once

#include "records/list_processing.h"
#include "tables/table_data.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace verdalis::records {

// A log that the parts' logs are appended to, straight to its file.
class JoinedLog {
public:
    // Starts the file empty. Raises std::runtime_error when it cannot.
    explicit JoinedLog(std::filesystem::path path);
    ~JoinedLog();
    JoinedLog(const JoinedLog&) = delete;
    JoinedLog& operator=(const JoinedLog&) = delete;

    // These raise std::runtime_error naming the log when it cannot be
    // written.
    void append(std::string_view text);
    // The whole of the open file `from`, copied by the system without
    // passing through this process.
    void appendFile(int from);

private:
    [[noreturn]] void failed() const;

    std::filesystem::path path_;
    int file_ = -1;
};

class ListPartJoin {
public:
    // Starts the result table and the logs in `outputDir`.
    explicit ListPartJoin(const std::filesystem::path& outputDir);

    // Adds the outputs a part left in `partFolder`, after those of the part
    // before it in the list. `status` is the part's exit status: a part
    // that ended early is the last one joined, as a single run would have
    // ended there. False once that happened.
    bool add(const std::filesystem::path& partFolder, const ListPart& records, int status);

    // Ends the joining at a part whose worker ended without finishing it:
    // the error log tells at which record of the list (1-based) the run
    // ended and why, as a run in one process tells of an early end, and the
    // record counts as an error.
    void endAt(size_t recordNumber, const std::string& recordName, std::string_view reason);

    // Writes the result table and the closing total of the error log;
    // answers the records counted as errors. Raises std::runtime_error when
    // the logs cannot be written.
    int finish();

private:
    std::filesystem::path tablePath_;
    // The result table's columns and header; its records are in the file
    // alone.
    TableData columns_;
    size_t recordsInFile_ = 0;
    std::chrono::steady_clock::time_point lastFlush_;
    JoinedLog batchLog_;
    JoinedLog errorLog_;
    int errors_ = 0;
    bool ended_ = false;
};

} // namespace verdalis::records
