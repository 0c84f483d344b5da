// The outputs of a list run split into parts, joined in the output folder
// in list order as the parts finish: the result table and the two logs as
// one run of the whole list writes them.
#pragma once

#include "records/list_processing.h"
#include "tables/table_data.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace verdalis::records {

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
    TableData joined_;
    std::ofstream batchLog_;
    std::ofstream errorLog_;
    int errors_ = 0;
    bool ended_ = false;
};

} // namespace verdalis::records
