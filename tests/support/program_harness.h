// The main window on scripted services, with the parts other modules
// provide recorded instead of run.
#pragma once

#include "program_folder.h"
#include "program/program_entry.h"
#include "program/program_parts.h"
#include "ui/scripted_application.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <chrono>

namespace verdalis::testing {

class RecordedParts : public program::ProgramParts {
public:
    using ProgramParts::ProgramParts;

    // Each override pushes its own name here, so a test can check which parts ran and in what
    // order.
    std::vector<std::string> calls;
    // What the crop change and the methods do, as the test needs it.
    std::function<void()> onCropChange;
    // When a hook is left empty, the change is only recorded.
    std::function<void()> onMapUnitChange;
    std::function<void()> onCalculateZorv;
    std::function<void()> onCalculateTamb;

    void resetBMPInfo() override { calls.push_back("resetBMPInfo"); }
    void soilMapUnitBoxChange() override
    {
        calls.push_back("soilMapUnitBoxChange");
        if (onMapUnitChange) {
            onMapUnitChange();
        }
    }
    void cropBoxChange() override
    {
        calls.push_back("cropBoxChange");
        if (onCropChange) {
            onCropChange();
        }
    }
    void cropBox2Change() override { calls.push_back("cropBox2Change"); }
    void calculateZorv() override
    {
        calls.push_back("calculateZorv");
        if (onCalculateZorv) {
            onCalculateZorv();
        }
    }
    void calculateTamb() override
    {
        calls.push_back("calculateTamb");
        if (onCalculateTamb) {
            onCalculateTamb();
        }
    }
    void checkForUpdates() override { calls.push_back("checkForUpdates"); }
    void disconnect() override { calls.push_back("disconnect"); }
    void deleteTables() override
    {
        calls.push_back("deleteTables");
        // Unlike the other overrides, this one also runs the base deletion, so the tables really
        // go.
        ProgramParts::deleteTables();
    }
};

class ProgramHarness {
public:
    explicit ProgramHarness(std::string executable) : executable_(std::move(executable))
    {
        // The program's own executable counts as running from construction on.
        processes.setRunning({executable_});
        using namespace std::chrono;
        // The clock is fixed to one day, so anything that depends on today's date repeats.
        clock.setToday(year{2010} / June / day{15});
    }

    // Program entry and, unless the program is to end, the first idle moment.
    void start()
    {
        // Windows are created first, then the parts are attached to them, then idle runs, and this
        // order is kept.
        windows = program::createProgramWindows(services(), parts.parts());
        parts.attach(windows);
        application.idle();
    }

    // Valid only after start() has filled windows.
    assessment::TForm1& form() { return *windows.Form1; }
    template <class T>
    T& control(std::string_view name)
    {
        return form().control<T>(name);
    }

    ui::ScriptedDialogs dialogs;
    ui::ScriptedApplication application;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    ui::BatchState batch;
    // Members are initialised in declaration order, so dialogs and batch exist before this member
    // takes them.
    ui::BatchDialogs batchDialogs{dialogs, batch};
    ui::ScriptedPdfWriter pdfWriter;
    // The parts share the same scripted dialogs as the window services.
    RecordedParts parts{dialogs};
    program::ProgramWindows windows;

private:
    // The bundle refers to the members above, so the harness must outlive the windows that use it.
    assessment::MainFormServices services() { return {dialogs, application, processes, clock, batch, batchDialogs, executable_, pdfWriter}; }

    std::string executable_;
};

} // namespace verdalis::testing
