#include "cli/compare_command.h"

#include "cli/headless_program.h"
#include "comparison/record_comparison.h"
#include "ui/event_dispatcher.h"
#include "ui/plain_pdf_writer.h"

#include <optional>

namespace verdalis::cli {

namespace {

inline constexpr int usageStatus = 2;
inline constexpr std::string_view usage =
    "usage: verdalis-cli compare <before record> <after record> [--program-dir DIR] [--pdf FILE]\n";

struct CompareRequest {
    std::string before;
    std::string after;
    std::optional<std::string> programDir;
    std::optional<std::string> pdf;
};

std::optional<CompareRequest> parse(const std::vector<std::string>& args)
{
    CompareRequest request;
    std::vector<std::string> names;
    for (size_t index = 0; index < args.size(); ++index) {
        const bool valued = args[index] == "--program-dir" || args[index] == "--pdf";
        if (valued && index + 1 == args.size()) {
            return std::nullopt;
        }
        if (args[index] == "--program-dir") {
            request.programDir = args[++index];
        } else if (args[index] == "--pdf") {
            request.pdf = args[++index];
        } else {
            names.push_back(args[index]);
        }
    }
    if (names.size() != 2) {
        return std::nullopt;
    }
    request.before = names[0];
    request.after = names[1];
    return request;
}

} // namespace

int runCompareCommand(const std::vector<std::string>& args, const std::string& defaultProgramDir, std::ostream& out,
                      std::ostream& err)
{
    const auto request = parse(args);
    if (!request) {
        err << usage;
        return usageStatus;
    }
    // Without a display there is no calculation on screen to compare with.
    for (const std::string* name : {&request->before, &request->after}) {
        if (comparison::isCurrentCalculation(*name)) {
            err << "verdalis-cli: compare takes two saved records; " << *name << " is not one\n";
            return usageStatus;
        }
    }
    const std::string programDir = request->programDir.value_or(defaultProgramDir);
    HeadlessProgram program(programDir, err);
    if (!program.start()) {
        err << "verdalis-cli: the program folder " << programDir << " could not be started\n";
        return 1;
    }
    program::ProgramWindows& windows = program.windows();
    bool compared = false;
    const bool ran = ui::EventDispatcher(program.dialogs()).run([&] {
        compared = windows.comparison->compare(request->before, request->after);
    });
    if (!ran || !compared) {
        return 1;
    }
    const reports::TPrintResultsDlg& report = *windows.dialogs.PrintResultsDlg;
    for (size_t line = 0; line < report.RichEdit1->lineCount(); ++line) {
        out << report.RichEdit1->line(line) << '\n';
    }
    if (request->pdf) {
        try {
            ui::PlainPdfWriter().writePdf(report.printout(), *request->pdf);
        } catch (const std::exception& error) {
            err << "verdalis-cli: " << error.what() << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace verdalis::cli
