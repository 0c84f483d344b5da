/*
 * Tests for Document's editing model. appendText starts a new paragraph for each line, and text()
 * joins paragraphs with '\n'. find, colorRange and styleRange all take byte offsets into that
 * joined text. Indices and offsets past the end are clamped or ignored rather than failing, and
 * formatting splits runs at range edges and merges equal neighbours.
 */
#include "richtext/document.h"

#include <gtest/gtest.h>

namespace verdalis::rtf {
namespace {

// Differs from a default CharFormat only in style and colour, so whole formats can be compared
// with ==.
CharFormat formatOf(FontStyle style, Color color = colors::black)
{
    CharFormat format;
    format.style = style;
    format.color = color;
    return format;
}

TEST(Document, AppendTextMakesOneParagraphPerLine)
{
    Document document;
    document.appendText("first\r\nsecond\nthird\rfourth", {});
    // appendText always adds a paragraph, even for an empty string, so this makes the fifth, empty
    // one and text() ends in '\n'.
    document.appendText("", {});
    ASSERT_EQ(document.paragraphCount(), 5u);
    EXPECT_EQ(document.paragraphs()[3].text(), "fourth");
    EXPECT_TRUE(document.paragraphs()[4].empty());
    EXPECT_EQ(document.text(), "first\nsecond\nthird\nfourth\n");
    // Separators count as bytes: 6+7+6+7 = 26.
    EXPECT_EQ(document.length(), document.text().size());
}

TEST(Document, InsertAndRemoveParagraphs)
{
    Document document;
    document.appendText("a\nc", {});
    document.insertText(1, "b", formatOf(styles::bold));
    // Index 99 is past the end, so "d" is appended.
    document.insertText(99, "d", {});
    document.removeParagraph(0);
    // No paragraph 42 exists, so nothing is removed.
    document.removeParagraph(42);
    EXPECT_EQ(document.text(), "b\nc\nd");
    EXPECT_TRUE(document.paragraphs()[0].runs[0].format.style.bold);
}

TEST(Document, FindsTextFromAPositionWithOrWithoutCase)
{
    Document document;
    document.appendText("Drainage (Tamb only)\nsee DRAINAGE (tamb ONLY) again", {});
    EXPECT_EQ(document.find("drainage (tamb only)"), 0u);
    // Starting at 1 skips the match at 0; 25 is the length of "Drainage (Tamb only)\nsee ".
    EXPECT_EQ(document.find("drainage (tamb only)", 1), 25u);
    EXPECT_EQ(document.find("Drainage", 1, {.matchCase = true}), std::nullopt);
    EXPECT_EQ(document.find("only)\nsee"), 15u) << "a match may span a paragraph break";
    EXPECT_EQ(document.find("missing"), std::nullopt);
    // An empty needle finds nothing rather than matching at 0.
    EXPECT_EQ(document.find(""), std::nullopt);
    EXPECT_EQ(document.find("a", 1000), std::nullopt);
}

TEST(Document, ColouringARangeSplitsRunsAndKeepsTheRest)
{
    Document document;
    document.appendText("Heading one", formatOf(styles::bold));
    document.appendText("body text", formatOf(styles::plain));
    const size_t start = *document.find("one");
    const size_t end = *document.find("body") + 4;
    // start is 8 and end is 12 + 4 = 16, so the 8 bytes "one\nbody" span the break; each
    // paragraph's runs keep their own style and only the colour changes.
    document.colorRange(start, end - start, colors::maroon);

    const auto& heading = document.paragraphs()[0].runs;
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[0].text, "Heading ");
    EXPECT_EQ(heading[0].format, formatOf(styles::bold));
    EXPECT_EQ(heading[1].format, formatOf(styles::bold, colors::maroon));
    const auto& body = document.paragraphs()[1].runs;
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].text, "body");
    EXPECT_EQ(body[0].format.color, colors::maroon);
    EXPECT_EQ(body[1].text, " text");
    EXPECT_EQ(document.text(), "Heading one\nbody text");
}

TEST(Document, FormattingMergesEqualRunsAndStopsAtTheEnd)
{
    Document document;
    document.appendText("abcdef", {});
    document.colorRange(2, 2, colors::red);
    // Colouring [2,4) splits the paragraph into three runs; colouring all of it red makes them
    // equal again, and they merge into one. Length 100 stops at the end of the text.
    document.colorRange(0, 100, colors::red);
    ASSERT_EQ(document.paragraphs()[0].runs.size(), 1u);
    EXPECT_EQ(document.paragraphs()[0].runs[0].format.color, colors::red);
    document.styleRange(50, 3, styles::bold); // beyond the end: nothing to change
    EXPECT_FALSE(document.paragraphs()[0].runs[0].format.style.bold);
}

TEST(Document, FormattingNeverCutsACharacterInTwo)
{
    Document document;
    document.appendText("caf\xC3\xA9!", {});
    // Offset 4 falls inside a character starting at 3, so the split moves back to 3.
    document.colorRange(4, 2, colors::red); // starts inside the two bytes of "é"
    const auto& runs = document.paragraphs()[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "caf");
    EXPECT_EQ(runs[1].text, "\xC3\xA9!");
}

} // namespace
} // namespace verdalis::rtf
