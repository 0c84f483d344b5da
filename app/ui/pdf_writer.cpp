/*
 * Records each requested path with a copy of its printout, writing no file.
 */
#include "ui/pdf_writer.h"

namespace verdalis::ui {

void ScriptedPdfWriter::writePdf(const Printout& printout, const std::filesystem::path& path)
{
    written_.push_back({path, printout});
}

} // namespace verdalis::ui
