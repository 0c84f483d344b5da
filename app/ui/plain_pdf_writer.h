// A PDF writer of its own, for the command line where no print engine runs:
// the report's lines in the fixed-pitch standard font (bold lines in its
// bold face, each line in its colour), paginated on Letter pages, then each
// chart drawn with rectangles and text. Only the standard fonts are used,
// so nothing is embedded; characters outside Latin-1 show as "?".
#pragma once

#include "ui/pdf_writer.h"

namespace verdalis::ui {

class PlainPdfWriter : public PdfWriter {
public:
    void writePdf(const rtf::Document& document, const std::vector<ui::BarChartData>& charts,
                  const std::filesystem::path& path) override;
};

// The PDF file's bytes.
std::string plainPdf(const rtf::Document& document, const std::vector<ui::BarChartData>& charts);

} // namespace verdalis::ui
