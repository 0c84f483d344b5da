/*
 * Runs the main window's report commands over a shared preview dialog. PrintBtnClick checks that a
 * calculation has produced output, then either prints at once during a batch list run or shows the
 * preview and acts on how it closed. The detailed command checks a password, then wraps a new
 * calculation and that same print path in the batch state's detailed flag.
 */
#include "reports/report_commands.h"

#include "reports/password_dlg.h"
#include "reports/password_sets.h"
#include "reports/print_results_dlg.h"
#include "reports/report_texts.h"
#include "ui/application.h"
#include "ui/batch_dialogs.h"
#include "ui/dialogs.h"

namespace verdalis::reports {

ReportCommands::ReportCommands(TPrintResultsDlg& report, TPasswordDlg& passwordDlg,
                               const ui::RichText& calculationLog, ui::BatchDialogs& batchDialogs,
                               ui::Dialogs& dialogs, ui::Application& application)
    : report_(report), passwordDlg_(passwordDlg), calculationLog_(calculationLog), batchDialogs_(batchDialogs),
      batch_(batchDialogs.batch()),
      dialogs_(dialogs), application_(application)
{
}

bool ReportCommands::calculated() const
{
    // All three must hold: the report has lines, the log has lines, and the log is visible. A
    // hidden log counts as not calculated even when it holds lines.
    return report_.RichEdit1->lineCount() > 0 && calculationLog_.lineCount() > 0 && calculationLog_.visible();
}

void ReportCommands::PrintBtnClick()
{
    if (!calculated()) {
        // A batch run collects the message rather than stopping for it.
        batchDialogs_.information(texts::calculateFirst);
        return;
    }
    // Skips the modal preview and prints straight away.
    if (batch_.listRunning()) {
        report_.PrintRichEdit({});
        return;
    }
    switch (report_.showModal(application_)) {
    case ui::ModalResult::Ok:
        report_.PrintRichEdit({});
        break;
    case ui::ModalResult::Yes:
        saveReportAs();
        break;
    default:
        break;
    }
}

void ReportCommands::saveReportAs()
{
    const auto fileName = dialogs_.saveFile({.filter = std::string(texts::reportFileFilter),
                                             .defaultExt = std::string(texts::reportDefaultExtension)});
    // A cancelled dialog and an empty name both do nothing.
    if (fileName && !fileName->empty()) {
        report_.PrintRichEditToFile(*fileName);
    }
}

void ReportCommands::ViewDetailedCalculations1Click(CalculationDriver& driver)
{
    const auto entry = passwordDlg_.ask(application_);
    // A cancelled password ends the command without a message.
    if (!entry) {
        return;
    }
    if (!isReportViewPassword(*entry)) {
        dialogs_.error(texts::passwordInvalid);
        return;
    }
    // Sets the flag on entry and clears it in the destructor, so an exception from the calculation
    // or from printing still leaves DetailedCalculations false. Copying is deleted so that only
    // one object clears the flag.
    struct DetailedScope {
        bool& flag;
        explicit DetailedScope(bool& f) : flag(f) { flag = true; }
        ~DetailedScope() { flag = false; }
        DetailedScope(const DetailedScope&) = delete;
        DetailedScope& operator=(const DetailedScope&) = delete;
    } detailed(batch_.DetailedCalculations);
    driver.runCalculation();
    // Runs inside the scope, so the flag is still set while the detailed report is previewed or
    // printed.
    PrintBtnClick();
}

} // namespace verdalis::reports
