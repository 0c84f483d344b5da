// Writing a printout as a PDF file with Qt's PDF engine, paginated on A4 as
// the printer prints it (title block, lines whole, each chart under its
// section at the width of the page, numbered pages), each line in its own
// style and colour, fixed-pitch fonts kept fixed-pitch. Every path that
// makes a PDF of a document goes through writePrintoutPdf.
#pragma once

#include "ui/pdf_writer.h"

#include <QString>

namespace verdalis::gui {

// Writes the printout; the cause when that failed, else empty.
QString writePrintoutPdf(const ui::Printout& printout, const QString& path);

class QtPdfWriter : public ui::PdfWriter {
public:
    void writePdf(const ui::Printout& printout, const std::filesystem::path& path) override;
};

} // namespace verdalis::gui
