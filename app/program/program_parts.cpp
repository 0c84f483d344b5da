#include "program/program_parts.h"

#include "assessment/reference_lists.h"
#include "util/case_insensitive_path.h"
#include "assessment/version_record.h"
#include "util/settings_file.h"

#include <filesystem>

namespace verdalis::program {

namespace {

namespace fs = std::filesystem;

inline constexpr std::string_view firstCheckDate = "1/01/2000";

} // namespace

void ProgramParts::attach(ProgramWindows& windows)
{
    mainForm_ = windows.Form1.get();
    dialogForms_ = &windows.dialogs;
    windows_ = &windows;
}

void ProgramParts::resetBMPInfo()
{
    if (windows_ != nullptr) {
        windows_->bmpChoice->resetBMPInfo();
    }
}

void ProgramParts::calculateZorv()
{
    if (windows_ != nullptr) {
        windows_->zorv->CalculateZorv();
    }
}

void ProgramParts::calculateTamb()
{
    if (windows_ != nullptr) {
        windows_->tamb->CalculateTamb();
    }
}

std::vector<std::string> ProgramParts::cropNames()
{
    return dialogForms_->EnterInfoDlg->cropNames();
}

void ProgramParts::deleteTables()
{
    dialogForms_->EnterInfoDlg->deleteTables();
}

void ProgramParts::rerunChange(std::string_view box)
{
    if (const auto& handler = mainForm_->control<ui::ComboBox>(box).onChange) {
        handler();
    }
}

void ProgramParts::clear()
{
    dialogForms_->PrintResultsDlg->ClearRichEdit();
}

void ProgramParts::addLine(const std::string& text)
{
    dialogForms_->PrintResultsDlg->AddToRichEdit(text, rtf::styles::plain, colors::black);
}

void ProgramParts::openATable()
{
    windows_->records->OpenATable();
}

void ProgramParts::closeTable()
{
    windows_->records->closeTable();
}

std::string ProgramParts::currentRecordField(std::string_view column)
{
    return windows_->records->currentRecordField(column);
}

std::string ProgramParts::readLastCheckDate()
{
    const auto locations = mainForm_->values.programDirs().tableLocationsFile();
    std::string date = GetVersionValue(locations, "LastAutoCheckDate");
    if (date == kMissingSetting) {
        date = firstCheckDate;
        SetVersionValue(locations, "LastAutoCheckDate", date);
    }
    return date;
}

} // namespace verdalis::program
