/*
 * Runs the calculate, records and export commands; each catches std::exception itself, writes its
 * message to `err` after the command's prefix, and maps the outcome to an exit status. calculate
 * starts a headless program in a new run folder and hands the record to
 * HeadlessProgram::calculate, whose report goes to `out`. records and export read a table file
 * directly without starting the program.
 */
#include "cli/record_commands.h"

#include "cli/exit_status.h"
#include "cli/headless_program.h"
#include "ui/plain_pdf_writer.h"
#include "cli/run_folder.h"
#include "records/record_texts.h"
#include "tables/table.h"

namespace verdalis::cli {

namespace {

namespace fs = std::filesystem;

// The messages of the program write "\r\n" for a line break.
std::string withLineFeeds(std::string text)
{
    // Removes the '\r' of each "\r\n" pair; the search can restart at the same position because
    // the '\n' left there no longer starts a pair. Example: "a\r\nb\r\n" becomes "a\nb\n".
    for (size_t found = text.find("\r\n"); found != std::string::npos; found = text.find("\r\n", found)) {
        text.erase(found, 1);
    }
    return text;
}

std::string textOf(Table& table, std::string_view column)
{
    // A column the table lacks gives empty text instead of an error, so a table without all four
    // columns still lists.
    return table.hasField(column) ? table.field(column).asText() : std::string();
}

} // namespace

fs::path userTableOf(const fs::path& programDir)
{
    return programDir / "UserTables" / records::texts::userTableName;
}

int runCalculate(const fs::path& programDir, const std::string& recordName, const std::optional<fs::path>& pdf,
                 std::ostream& out, std::ostream& err)
{
    try {
        const RunFolder run;
        HeadlessProgram program(programDir, run.path(), err);
        if (!program.start()) {
            err << "verdalis-cli calculate: the program folder " << programDir.string() << " could not be started\n";
            return exit_status::failed;
        }
        std::string reason;
        switch (program.calculate(recordName, out, reason)) {
        case HeadlessProgram::Calculation::Calculated:
            // The PDF is taken from the printout of the results print dialog and is written only
            // after a successful calculation.
            if (pdf) {
                ui::PlainPdfWriter().writePdf(program.windows().dialogs.PrintResultsDlg->printout(), *pdf);
            }
            return exit_status::done;
        case HeadlessProgram::Calculation::NotFound:
            err << "verdalis-cli calculate: " << reason << '\n';
            return exit_status::failed;
        case HeadlessProgram::Calculation::Failed:
            // A record that fails answers recordErrors rather than failed, because the run itself
            // completed; the reason's "\r\n" breaks become plain line feeds.
            err << "verdalis-cli calculate: " << recordName << " could not be calculated:\n" << withLineFeeds(reason)
                << '\n';
            return exit_status::recordErrors;
        }
    } catch (const std::exception& error) {
        err << "verdalis-cli calculate: " << error.what() << '\n';
    }
    // Reached after a caught exception, and also when calculate answers a value outside the three
    // cases.
    return exit_status::failed;
}

int runRecords(const fs::path& tablePath, std::ostream& out, std::ostream& err)
{
    try {
        Table table;
        // Table::open takes the folder and the file name apart, and the table is opened as dBASE
        // whatever its extension.
        table.open(tablePath.parent_path(), tablePath.filename().string(), TableType::Dbase);
        out << "RecordName\tModeType\tCounty\tCrop\n";
        for (table.first(); !table.eof(); table.next()) {
            // A phosphorus-only record has only the phosphorus crop.
            std::string crop = textOf(table, "CROP_Zorv");
            // Falls back to CROP_Tamb when CROP_Zorv is empty or the table has no such column.
            if (crop.empty()) {
                crop = textOf(table, "CROP_Tamb");
            }
            out << textOf(table, "RecordName") << '\t' << textOf(table, "ModeType") << '\t'
                << textOf(table, "County") << '\t' << crop << '\n';
        }
        return exit_status::done;
    } catch (const std::exception& error) {
        err << "verdalis-cli records: " << error.what() << '\n';
        return exit_status::failed;
    }
}

int runExport(const fs::path& table, ExportFormat format, const std::optional<fs::path>& file, std::ostream& out,
              std::ostream& err)
{
    try {
        // Without --output the table is written to `out`, which the export help says xlsx cannot
        // use.
        if (file) {
            exportTable(table, format, *file);
        } else {
            exportTable(table, format, out);
        }
        return exit_status::done;
    } catch (const std::exception& error) {
        err << "verdalis-cli export: " << error.what() << '\n';
        return exit_status::failed;
    }
}

} // namespace verdalis::cli
