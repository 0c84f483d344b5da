// A list run split across worker processes. The list is cut into parts in
// list order, large ones first and small ones at the end, which the
// workers take one after another as they become free: a worker that the
// machine's other work slows down takes fewer parts instead of holding up
// the end. Each worker has a
// working folder of its own (so that the working tables of two runs never
// meet) and each part a folder for its outputs; the parts' result tables
// and logs are joined in the output folder in list order as they finish,
// as one run of the whole list writes them.
// When a part ends early, the parts after it are left out, as a single run
// would not have reached them.
#pragma once

#include "records/list_processing.h"

#include <filesystem>
#include <functional>

namespace verdalis::records {

// How a part's run went.
struct PartOutcome {
    // The exit status, 0 when the part ran to its end.
    int status = 1;
    ListRunCounts posted;
};

// Runs one part in a worker process: its records of the list, the folder
// for its outputs, and the worker's own folder for working tables (the same
// for every part that worker runs).
using ListPartRun = std::function<PartOutcome(const ListPart& part, const std::filesystem::path& outputFolder,
                                              const std::filesystem::path& workingFolder)>;

// Told, as each part finishes, how many records the finished parts hold.
using JobsProgress = std::function<void(size_t recordsDone)>;

struct JobsOutcome {
    // 0 when every part ran to its end.
    int status = 1;
    // The records counted as failed in the error log's total.
    int errors = 0;
    // What the joined parts posted.
    ListRunCounts posted;
};

// Raises TableError when the list cannot be read, and std::runtime_error
// for a list named like an output of the run, when no worker can start or
// the outputs cannot be written.
JobsOutcome processListInJobs(const std::filesystem::path& list, int jobs, const std::filesystem::path& outputDir,
                              const ListPartRun& runPart, const JobsProgress& onProgress = {});

} // namespace verdalis::records
