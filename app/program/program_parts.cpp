/*
 * Serves the main window's part interfaces by forwarding each call to an object in ProgramWindows.
 * attach stores pointers to the main form, the dialogs and the windows. Only the BMP reset and the
 * two calculations check for a missing attach, and then they do nothing. Every other method
 * dereferences the stored pointers, so attach must run before those are called.
 */
#include "program/program_parts.h"

#include "assessment/reference_lists.h"

namespace verdalis::program {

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

void ProgramParts::rerunChange(const ui::ComboBox& box)
{
    // A box with no change handler is left as it is, and nothing runs.
    if (const auto& handler = box.onChange) {
        handler();
    }
}

void ProgramParts::clear()
{
    dialogForms_->PrintResultsDlg->ClearRichEdit();
}

void ProgramParts::addLine(const std::string& text)
{
    // Every line goes into the report in the plain style and in black.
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

} // namespace verdalis::program
