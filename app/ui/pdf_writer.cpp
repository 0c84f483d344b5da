#include "ui/pdf_writer.h"

namespace verdalis::ui {

void ScriptedPdfWriter::writePdf(const rtf::Document& document, const std::vector<ui::BarChartData>& charts,
                                 const std::filesystem::path& path)
{
    written_.push_back({path, document, charts});
}

} // namespace verdalis::ui
