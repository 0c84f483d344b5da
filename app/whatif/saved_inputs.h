// The main window's inputs that the what-if runs write, and the batch state
// they set, kept as they were and put back when the run ends (also by an
// exception), so the user's assessment is as it was.
#pragma once

#include "assessment/main_form.h"
#include "ui/batch_state.h"

#include <string>

namespace verdalis::whatif {

class SavedInputs {
public:
    SavedInputs(assessment::TForm1& form, ui::BatchState& batch);
    SavedInputs(const SavedInputs&) = delete;
    SavedInputs& operator=(const SavedInputs&) = delete;
    ~SavedInputs();

    // Each run starts from the user's record, so no result of the run
    // before can stand in for one this run did not reach.
    void restoreRecord() { form_.record = record_; }
    const assessment::AssessmentRecord& record() const { return record_; }

private:
    assessment::TForm1& form_;
    ui::BatchState& batch_;
    const assessment::AssessmentRecord record_;
    const std::string nRate_, soilTestP_, slope_, soilLoss_;
    const ui::BatchState batchBefore_;
};

} // namespace verdalis::whatif
