// Rich text as the document viewers show it: a table laid out with RTF tab
// stops has its columns lined up, whatever the widths of the texts before
// the tabs.
#include "gui/text_document.h"
#include "qt_environment.h"
#include "richtext/rtf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

// Where the character at the offset of the block starts, across the page.
qreal xOf(const QTextDocument& text, int blockNumber, int offset)
{
    const QTextBlock block = text.findBlockByNumber(blockNumber);
    return block.layout()->lineForTextPosition(offset).cursorToX(offset);
}

TEST(TextDocument, TabStopsLineUpTheColumnsOfATable)
{
    qtApplication();
    const rtf::Document table =
        rtf::readRtf(R"({\rtf1\pard\tx2880\tx5760 Crop\tab Tillage\tab Factor\par Soybeans, double crop\tab No-till\tab 0.31\par})");
    QTextDocument text;
    gui::fillTextDocument(text, table);
    text.setTextWidth(2000);
    text.documentLayout(); // lays the blocks out

    const qreal tillageHeading = xOf(text, 0, QString("Crop\t").size());
    const qreal tillageValue = xOf(text, 1, QString("Soybeans, double crop\t").size());
    EXPECT_NEAR(tillageHeading, tillageValue, 0.5);
    const qreal factorHeading = xOf(text, 0, QString("Crop\tTillage\t").size());
    const qreal factorValue = xOf(text, 1, QString("Soybeans, double crop\tNo-till\t").size());
    EXPECT_NEAR(factorHeading, factorValue, 0.5);
    // Two inches (2880 twips) from the margin at the fonts' resolution.
    EXPECT_NEAR(tillageHeading, 2 * QFontMetricsF(text.defaultFont()).fontDpi(), 1.0);
}

} // namespace
} // namespace verdalis::testing
