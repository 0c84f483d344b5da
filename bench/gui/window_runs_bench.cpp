// The main window on the real Qt widgets, offscreen, on a copy of the built
// program folder with "Brackwater Drained Corn" fetched: one CALCULATE as
// the user clicks it (the results report written into its text view
// included), and a 31-point N rate sweep of the What-if tab. Each iteration
// lets Qt handle the events the click left, so what the widgets do after
// the click is timed too.
#include "gui/desktop_program.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace verdalis;

const fs::path buildDir = VERDALIS_BUILD_DIR;

class WindowOnRecord {
public:
    WindowOnRecord() : dir_(fs::temp_directory_path() / ("gui-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir_);
        fs::copy(buildDir / "Verdalis", dir_, fs::copy_options::recursive);
        const std::string executable = (dir_ / "Verdalis").string();
        processes_.setRunning({executable});
        program_ = std::make_unique<gui::DesktopProgram>(dialogs_, processes_, clock_, executable);
        if (!program_->start() || !waitFor([this] { return program_->mainForm().startupComplete(); })) {
            throw std::runtime_error("the program did not start");
        }
        dialogs_.answerText("Brackwater Drained Corn");
        button("GetRecordBtn").click();
        if (!dialogs_.messageTexts().empty()) {
            throw std::runtime_error("the record did not load: " + dialogs_.messageTexts().front());
        }
    }
    ~WindowOnRecord()
    {
        program_.reset();
        fs::remove_all(dir_);
    }

    QPushButton& button(const char* name) { return *window().findChild<QPushButton*>(name); }
    QWidget& window() { return program_->mainView().window(); }

private:
    static bool waitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 10000) {
            QCoreApplication::processEvents();
        }
        return condition();
    }

    fs::path dir_;
    ui::ScriptedDialogs dialogs_;
    ui::ScriptedProcesses processes_;
    ui::ScriptedClock clock_;
    std::unique_ptr<gui::DesktopProgram> program_;
};

void BM_CalculateInWindow(benchmark::State& state)
{
    WindowOnRecord window;
    QPushButton& calculate = window.button("CalculateBtn");
    for (auto _ : state) {
        calculate.click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CalculateInWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WhatIfNRateSweepInWindow(benchmark::State& state)
{
    WindowOnRecord window;
    window.window().findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    const auto set = [&window](const char* name, const char* text) {
        window.window().findChild<QLineEdit*>(name)->setText(text);
    };
    // The edits' texts reach the model as the user's typing does.
    for (const auto& [name, text] : {std::pair{"WhatIfFromED", "0"}, {"WhatIfToED", "300"}, {"WhatIfStepED", "10"}}) {
        set(name, text);
        emit window.window().findChild<QLineEdit*>(name)->textEdited(text);
    }
    QPushButton& sweep = window.button("WhatIfSweepBtn");
    for (auto _ : state) {
        sweep.click();
        QCoreApplication::processEvents();
    }
    state.counters["points"] = 31;
}
BENCHMARK(BM_WhatIfNRateSweepInWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
