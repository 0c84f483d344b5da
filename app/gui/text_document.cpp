/*
 * Fills a QTextDocument from the rich text document through one cursor: each paragraph becomes a
 * block, each run is inserted as text with a character format built from its font, half-point
 * size, style and colour. Fixed-pitch font names are swapped for the system's fixed font, both for
 * the document's default font and for each run. Tab stops given in twips become left tabs in the
 * document's pixel units.
 */
#include "gui/text_document.h"

#include "gui/qt_text.h"
#include "util/text_case.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace verdalis::gui {

namespace {

// The name is lowercased first, so "Courier New" and "DejaVu Sans Mono" both match; "fixedsys" and
// "terminal" must match the whole name.
bool isFixedPitchName(std::string_view fontName)
{
    const std::string name = toLowerAscii(fontName);
    return name.find("courier") != std::string::npos || name.find("mono") != std::string::npos
           || name == "fixedsys" || name == "terminal";
}

QFont fontOf(const std::string& fontName)
{
    if (isFixedPitchName(fontName)) {
        // Only the family comes from here; charFormatOf sets the size and style on top of it.
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    QFont font(toQt(fontName));
    return font;
}

QTextCharFormat charFormatOf(const rtf::CharFormat& format, const std::string& defaultFont)
{
    QTextCharFormat result;
    // A run without a font name takes the document's default font name.
    QFont font = fontOf(format.fontName.empty() ? defaultFont : format.fontName);
    // The size is kept in half points: 20 gives 10.0 pt, 21 gives 10.5 pt.
    font.setPointSizeF(format.fontHalfPoints / 2.0);
    font.setBold(format.style.bold);
    font.setItalic(format.style.italic);
    font.setUnderline(format.style.underline);
    result.setFont(font);
    result.setForeground(QColor(format.color.red, format.color.green, format.color.blue));
    return result;
}

// The paragraph's tab stops in the document's units (pixels at the fonts'
// resolution); a paragraph without stops keeps the viewer's default ones.
QList<QTextOption::Tab> tabPositionsOf(const rtf::Paragraph& paragraph, const QTextDocument& target)
{
    constexpr qreal twipsPerPoint = 20;
    constexpr qreal pointsPerInch = 72;
    // At 96 dpi this gives 96 / 72 / 20 ≈ 0.067 units per twip, so a stop at 1440 twips (one inch)
    // lands at 96 units.
    const qreal unitsPerTwip = QFontMetricsF(target.defaultFont()).fontDpi() / pointsPerInch / twipsPerPoint;
    QList<QTextOption::Tab> tabs;
    for (int stop : paragraph.tabStops) {
        tabs.append(QTextOption::Tab(stop * unitsPerTwip, QTextOption::LeftTab));
    }
    return tabs;
}

} // namespace

void fillTextDocument(QTextDocument& target, const rtf::Document& document)
{
    // Clearing first means each call replaces what the document held.
    target.clear();
    target.setDefaultFont(fontOf(document.defaultFontName));
    QTextCursor cursor(&target);
    bool first = true;
    for (const rtf::Paragraph& paragraph : document.paragraphs()) {
        // The cursor starts in the document's one empty block, so only the paragraphs after the
        // first need a new block; otherwise the text would begin with an empty line.
        if (!first) {
            cursor.insertBlock();
        }
        first = false;
        if (!paragraph.tabStops.empty()) {
            QTextBlockFormat block = cursor.blockFormat();
            block.setTabPositions(tabPositionsOf(paragraph, target));
            cursor.setBlockFormat(block);
        }
        for (const rtf::Run& run : paragraph.runs) {
            QString text = toQt(run.text);
            // A line break inside a run becomes Qt's line separator, which breaks the line without
            // starting a new block.
            text.replace(QChar(rtf::lineBreak), QChar::LineSeparator);
            cursor.insertText(text, charFormatOf(run.format, document.defaultFontName));
        }
    }
}

} // namespace verdalis::gui
