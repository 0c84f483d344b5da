// The what-if runs on one core: a 31-point sweep of the N rate (0 to 300 by
// 10) and a practice advisor run with ten widths and four acre shares, both
// methods for every point and combination, on "Brackwater Drained Corn" of
// a copy of the built program folder. Prints the time of one whole run, the
// points or combinations it calculated (the advisor's count includes the
// assessment as entered) and how many it calculates per second.
#include "cli/headless_program.h"
#include "cli/run_folder.h"
#include "whatif/input_sweep.h"
#include "whatif/practice_advisor.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include <sched.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace verdalis;

const fs::path buildDir = VERDALIS_BUILD_DIR;
inline constexpr std::string_view recordName = "Brackwater Drained Corn";

// The program on its own copy of the program folder, the record loaded.
class LoadedProgram {
public:
    LoadedProgram() : dir_(fs::temp_directory_path() / ("whatif-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir_);
        fs::copy(buildDir / "Verdalis", dir_, fs::copy_options::recursive);
        program_ = std::make_unique<cli::HeadlessProgram>(dir_, run_.path(), messages_);
        std::string reason;
        if (!program_->start()
            || program_->load(std::string(recordName), reason) != cli::HeadlessProgram::Calculation::Calculated) {
            throw std::runtime_error("the benchmark record did not load: " + reason + messages_.str());
        }
    }
    ~LoadedProgram() { fs::remove_all(dir_); }

    cli::HeadlessProgram& program() { return *program_; }

private:
    fs::path dir_;
    cli::RunFolder run_;
    std::ostringstream messages_;
    std::unique_ptr<cli::HeadlessProgram> program_;
};

void BM_NRateSweep(benchmark::State& state)
{
    LoadedProgram loaded;
    std::string problem;
    const std::vector<double> values = whatif::sweepValues({.from = 0, .to = 300, .step = 10}, problem);
    auto& windows = loaded.program().windows();
    size_t calculated = 0;
    for (auto _ : state) {
        const auto points = whatif::runSweep(*windows.Form1, loaded.program().batch(), whatif::SweepInput::NRate,
                                             values);
        calculated = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(calculated);
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(calculated), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PracticeAdvisor(benchmark::State& state)
{
    LoadedProgram loaded;
    auto& windows = loaded.program().windows();
    whatif::PracticeAdvisor advisor(*windows.Form1, loaded.program().batch(), *windows.bmpChoice);
    const whatif::AdvisorChoices choices{.widths = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
                                         .acreShares = {0.25, 0.5, 0.75, 1.0}};
    size_t calculated = 0;
    for (auto _ : state) {
        const whatif::Advice advice = advisor.advise(choices);
        calculated = advice.outcomes.size() + 1;
        benchmark::DoNotOptimize(advice.outcomes.data());
    }
    state.counters["combinations"] = static_cast<double>(calculated);
    state.counters["combinations/s"] =
        benchmark::Counter(static_cast<double>(calculated), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_NRateSweep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PracticeAdvisor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // One core, as the figures are meant.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) {
        std::cerr << "whatif_bench: could not keep to one core\n";
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
