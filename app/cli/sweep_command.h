// verdalis-cli sweep NAME --input INPUT --from A --to B --step S
// [--format csv|json]: a saved record calculated by both methods once for
// each value of one input, the figures of every point on the output. The
// record and the user table stay as they are.
#pragma once

#include "whatif/sweep_input.h"
#include "whatif/input_sweep.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace verdalis::cli {

enum class SweepFormat { Csv, Json };

struct SweepOptions {
    std::string recordName;
    whatif::SweepInput input = whatif::SweepInput::NRate;
    whatif::SweepRange range;
    SweepFormat format = SweepFormat::Csv;
};

// Answers the exit status (cli/exit_status.h): done when every point was
// calculated, recordErrors when some were not (each says why in its
// "error" column), failed when the record could not be loaded, usage for
// a range that gives no points.
int runSweep(const std::filesystem::path& programDir, const SweepOptions& options, std::ostream& out,
             std::ostream& err);

} // namespace verdalis::cli
