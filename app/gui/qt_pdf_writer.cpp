#include "gui/qt_pdf_writer.h"

#include "gui/paged_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace verdalis::gui {

namespace {

inline constexpr int pdfResolution = 300; // dots per inch of the page layout
inline constexpr qreal pageMarginMillimetres = 15;

} // namespace

QString writePrintoutPdf(const ui::Printout& printout, const QString& path)
{
    // The PDF engine does not say why it cannot write; opening the file
    // first does, and the engine then replaces the empty file.
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            return probe.errorString();
        }
    }
    QPdfWriter writer(path);
    writer.setResolution(pdfResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(pageMarginMillimetres, pageMarginMillimetres, pageMarginMillimetres,
                                    pageMarginMillimetres),
                          QPageLayout::Millimeter);
    QTextDocument text;
    layOutPrintout(text, printout, writer);
    if (!paintPages(text, writer)) {
        return "the PDF engine wrote nothing";
    }
    return {};
}

void QtPdfWriter::writePdf(const ui::Printout& printout, const std::filesystem::path& path)
{
    const QString fileName = QString::fromStdString(path.string());
    if (const QString problem = writePrintoutPdf(printout, fileName); !problem.isEmpty()) {
        throw std::runtime_error("Cannot write " + QDir::toNativeSeparators(fileName).toStdString() + ": "
                                 + problem.toStdString());
    }
}

} // namespace verdalis::gui
