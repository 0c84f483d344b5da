// A PDF writer of its own, for the command line where no print engine runs:
// the title block in bold over a rule, the report's lines in the
// fixed-pitch standard font (bold runs in its bold face, each run in its
// colour), paginated on Letter pages, each chart drawn with rectangles and
// text under the line it follows. Only the standard fonts are used, so
// nothing is embedded; characters outside Latin-1 show as "?".
#pragma once

#include "ui/pdf_writer.h"

namespace verdalis::ui {

class PlainPdfWriter : public PdfWriter {
public:
    void writePdf(const Printout& printout, const std::filesystem::path& path) override;
};

// The PDF file's bytes.
std::string plainPdf(const Printout& printout);

} // namespace verdalis::ui
