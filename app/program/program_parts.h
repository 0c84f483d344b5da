// The parts of the main window as far as the shell itself provides them:
// the crop and cover crop lists, the nutrient dialog's working tables, the
// results report in the report dialog, the stored date of the last update
// check, and the replay of the input choices through their boxes' handlers;
// the user table is the record module's. The BMP dialog and the two
// methods are served by their modules in the program's windows, and so is
// the update module.
#pragma once

#include "assessment/main_window_parts.h"
#include "program/program_entry.h"

namespace verdalis::program {

class ProgramParts : public assessment::NutrientDialogPart,
                   public assessment::BmpDialogPart,
                   public assessment::InputChangePart,
                   public assessment::CalculationMethodsPart,
                   public assessment::ResultsReportPart,
                   public assessment::RecordTablePart,
                   public assessment::UpdatePart {
public:
    explicit ProgramParts(ui::Dialogs& dialogs) : dialogs_(dialogs) {}

    assessment::MainWindowParts parts() { return {*this, *this, *this, *this, *this, *this, *this}; }
    // The windows the parts work on; before the start-up runs.
    void attach(ProgramWindows& windows);

    std::vector<std::string> cropNames() override;
    void deleteTables() override;
    void resetBMPInfo() override;
    // The choice is run again through the box's own change handler, exactly
    // as if the user chose the same entry again.
    void soilMapUnitBoxChange() override { rerunChange(mainForm_->SoilMapUnitBox); }
    void cropBoxChange() override { rerunChange(mainForm_->CropBox); }
    void cropBox2Change() override { rerunChange(mainForm_->CropBox2); }
    void calculateZorv() override;
    void calculateTamb() override;
    void clear() override;
    void addLine(const std::string& text) override;
    void openATable() override;
    void closeTable() override;
    std::string currentRecordField(std::string_view column) override;
    void initialiseSwitches() override { windows_->updates->initialiseSwitches(); }
    std::string readLastCheckDate() override { return windows_->updates->readLastCheckDate(); }
    void checkForUpdates() override { windows_->updates->checkForUpdates(); }
    void disconnect() override { windows_->updates->disconnect(); }

    Table& userTable() { return windows_->records->Table1(); }

private:
    void rerunChange(const ui::ComboBox& box);

    ui::Dialogs& dialogs_;
    assessment::TForm1* mainForm_ = nullptr;
    DialogForms* dialogForms_ = nullptr;
    ProgramWindows* windows_ = nullptr;
};

} // namespace verdalis::program
