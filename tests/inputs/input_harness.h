// The main window on scripted services with the real input choices: the
// program's own parts replay the choices through the boxes' handlers, and
// the phosphorus crop lookups are recorded.
#pragma once

#include "inputs/input_changes.h"
#include "program_folder.h"
#include "program/program_entry.h"
#include "program/program_parts.h"
#include "ui/scripted_application.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <chrono>
#include <gtest/gtest.h>

namespace verdalis::testing {

// Stands in for the phosphorus crop inputs and records each call as one string in `calls`, in call
// order, with the crop text appended for getCropBoxRelatedInfo, so a test can compare the exact
// sequence of calls the choices caused.
class PhosphorusCropRecorder : public inputs::PhosphorusCropInputs {
public:
    std::vector<std::string> calls;
    void getCropBoxRelatedInfo(const std::string& cropText) override
    {
        calls.push_back("getCropBoxRelatedInfo " + cropText);
    }
    void TillageCBNewChange() override { calls.push_back("TillageCBNewChange"); }
};

class InputHarness {
public:
    // The program's own executable is marked as running, and the clock is pinned to one fixed day
    // so that anything computed from today's date comes out the same in every run.
    explicit InputHarness(const ProgramFolder& folder) : executable_(folder.executable())
    {
        processes.setRunning({executable_});
        using namespace std::chrono;
        clock.setToday(year{2010} / June / day{15});
    }

    // Program entry and start-up; then the input choices with the
    // phosphorus recorder take over the boxes.
    void start()
    {
        // The windows have to exist before parts.attach, the idle pass and InputChanges, since
        // each of these reads `windows`; form() and control() are usable only once this has run.
        windows = program::createProgramWindows({dialogs, application, processes, clock, batch, batchDialogs, executable_, pdfWriter},
                                              parts.parts());
        parts.attach(windows);
        application.idle();
        inputs = std::make_unique<inputs::InputChanges>(form(), dialogs, application, batch, *windows.lookups,
                                                        phosphorus);
        // Records from start-up are dropped so a test sees only the dialogs its own choices raise.
        dialogs.clearRecords();
    }

    assessment::TForm1& form() { return *windows.Form1; }
    template <class T>
    T& control(std::string_view name)
    {
        return form().control<T>(name);
    }
    // ASSERT_TRUE inside a void helper returns from the helper only, not from the calling test, so
    // a failed click or selection is reported but the test keeps running.
    void chooseType(const char* button) { ASSERT_TRUE(control<ui::RadioButton>(button).userClick()); }
    void choose(const char* box, std::string_view entry)
    {
        ASSERT_TRUE(control<ui::ComboBox>(box).userSelectText(entry)) << box << ": " << entry;
    }

    ui::ScriptedDialogs dialogs;
    ui::ScriptedApplication application;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    ui::BatchState batch;
    ui::BatchDialogs batchDialogs{dialogs, batch};
    ui::ScriptedPdfWriter pdfWriter;
    // The members are built in declaration order, so dialogs and batch come before batchDialogs
    // and parts, which take them by reference; moving these declarations above them would hand
    // over unbuilt objects.
    program::ProgramParts parts{dialogs};
    program::ProgramWindows windows;
    PhosphorusCropRecorder phosphorus;
    // Empty until start() builds it.
    std::unique_ptr<inputs::InputChanges> inputs;

private:
    std::string executable_;
};

} // namespace verdalis::testing
