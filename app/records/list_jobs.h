// A list run split across worker processes: the list is cut into as many
// parts as there are jobs, in list order; each part runs in a process of
// its own, in a working folder of its own (so that the working tables of
// two runs never meet), and the parts' result tables and logs are joined
// in the output folder in list order, as one run of the whole list writes
// them.
// When a part ends early, the parts after it are left out, as a single run
// would not have reached them.
#pragma once

#include "records/list_processing.h"

#include <filesystem>
#include <functional>

namespace verdalis::records {

// Runs one part: its records of the list, and the folder for its outputs
// and its working tables; answers the exit status (0 when the part ran to
// its end). Called in the worker process.
using ListPartRun = std::function<int(const ListPart& part, const std::filesystem::path& workFolder)>;

struct JobsOutcome {
    // 0 when every part ran to its end.
    int status = 1;
    int errors = 0;
};

// Raises TableError when the list cannot be read, and std::runtime_error
// for a list named like an output of the run or when no worker can start.
JobsOutcome processListInJobs(const std::filesystem::path& list, int jobs, const std::filesystem::path& outputDir,
                              const ListPartRun& runPart);

} // namespace verdalis::records
