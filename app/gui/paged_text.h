// Puts a text document on pages (a printer's or a PDF file's) as a report
// must look when handed over: lines never wrap (the page turns to landscape
// when the widest line needs it), the text keeps its point sizes, and each
// page ends with "Page n of m".
#pragma once

#include "ui/printout.h"

class QPagedPaintDevice;
class QTextDocument;

namespace verdalis::gui {

// Lays the printout out for the device's pages: the title block in bold
// with a rule below it, the text fitted as fitTextToPage fits it, and each
// chart under its lines at the width of the page.
void layOutPrintout(QTextDocument& text, const ui::Printout& printout, QPagedPaintDevice& device);

// Lays the text out for the device's page: no wrapping, and the orientation
// the widest line needs. Call before adding anything sized to the page.
void fitTextToPage(QTextDocument& text, QPagedPaintDevice& device);

// The width of the device's page in the text's own units (screen pixels).
double pageWidthInTextUnits(const QTextDocument& text, const QPagedPaintDevice& device);

// Paints the laid-out text page by page with the page numbers. False when
// the device could not be painted on.
bool paintPages(QTextDocument& text, QPagedPaintDevice& device);

} // namespace verdalis::gui
