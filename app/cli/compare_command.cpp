/*
 * Compares two saved records in a started headless program. It prints the comparison report line
 * by line and, when asked, also writes it as a PDF.
 */
#include "cli/compare_command.h"

#include "cli/exit_status.h"
#include "cli/headless_program.h"
#include "cli/loaded_record.h"
#include "comparison/record_comparison.h"
#include "ui/event_dispatcher.h"
#include "ui/plain_pdf_writer.h"

namespace verdalis::cli {

namespace {

inline constexpr std::string_view commandName = "verdalis-cli compare: ";

} // namespace

int runCompare(const std::filesystem::path& programDir, const std::string& before, const std::string& after,
               const std::optional<std::filesystem::path>& pdf, std::ostream& out, std::ostream& err)
{
    // Without a display there is no calculation on screen to compare with.
    for (const std::string* name : {&before, &after}) {
        // Checked before the program starts, so a wrong name costs no start-up and ends with the
        // usage status.
        if (comparison::isCurrentCalculation(*name)) {
            err << commandName << "compare takes two saved records; " << *name << " is not one\n";
            return exit_status::usage;
        }
    }
    return withStartedProgram(programDir, commandName, err, [&](HeadlessProgram& program) {
        program::ProgramWindows& windows = program.windows();
        bool compared = false;
        const bool ran = ui::EventDispatcher(program.dialogs()).run(
            [&] { compared = windows.comparison->compare(before, after); });
        // Both must hold, because the dispatcher run may end with an error and compare itself may
        // refuse the pair.
        if (!ran || !compared) {
            return exit_status::failed;
        }
        const reports::TPrintResultsDlg& report = *windows.dialogs.PrintResultsDlg;
        for (size_t line = 0; line < report.RichEdit1->lineCount(); ++line) {
            out << report.RichEdit1->line(line) << '\n';
        }
        if (pdf) {
            // The PDF is written from the same report after its text has gone to out.
            ui::PlainPdfWriter().writePdf(report.printout(), *pdf);
        }
        return exit_status::done;
    });
}

} // namespace verdalis::cli
