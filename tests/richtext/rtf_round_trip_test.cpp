/*
 * Round-trip tests for writeRtf and readRtf. The sample document uses every style, several
 * colours, fonts and sizes, characters beyond the code page, tab stops and in-paragraph line
 * breaks. Reading the writer's output must give a Document equal to the original. The output
 * itself must be 7-bit ASCII with the expected escapes. Empty documents, toPlainText line endings,
 * and files saved with saveRtf and savePlainText are also loaded back through loadDocument.
 */
#include "richtext/document_file.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace verdalis::rtf {
namespace {

// Gives all four CharFormat fields in their declared order; the size defaults to
// defaultFontHalfPoints.
CharFormat format(FontStyle style, Color color, std::string font = {}, int halfPoints = defaultFontHalfPoints)
{
    return CharFormat{style, color, std::move(font), halfPoints};
}

// A report-like document with every style, several colours and fonts, and
// the characters that need escaping in RTF.
Document sampleDocument()
{
    Document document;
    document.defaultFontName = "Courier New";
    document.appendText("Verdalis Version: 2.50", format(styles::plain, colors::black));
    document.appendText("", format(styles::plain, colors::black));
    document.appendText("Comments:", format(styles::boldItalic, colors::black));
    document.appendText("Warning: check the soil test", format(styles::italic, colors::red, "Arial", 20));
    document.appendText("BEFORE VALUE", format(styles::boldUnderline, colors::navy));
    // A colour that has no name in colors, so the writer must emit it into the colour table
    // itself.
    document.appendText("braces {a} and \\backslash\\", format(styles::underline, Color{1, 2, 3}));
    document.appendText("caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D", format(styles::bold, colors::maroon));
    document.appendText("\xCE\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 beyond the code page", format(styles::plain, colors::green));
    Paragraph mixed;
    mixed.append("N_Applied\t=", format(styles::plain, colors::black));
    // '\v' is a line break inside the paragraph, not a new paragraph.
    mixed.append(" 120\vsecond line", format(styles::bold, colors::black, "Times New Roman", 28));
    document.appendParagraph(std::move(mixed));
    Paragraph tabbed;
    tabbed.tabStops = {1440, 4320};
    tabbed.append("Crop\tTillage\tFactor", format(styles::plain, colors::black));
    // Passed as an lvalue so the next line can append the same paragraph again.
    document.appendParagraph(tabbed);
    document.appendParagraph(tabbed);
    document.appendText("after the table", format(styles::plain, colors::black));
    return document;
}

TEST(RtfRoundTrip, WriterOutputReadsBackToTheSameDocument)
{
    const Document original = sampleDocument();
    const std::string rtf = writeRtf(original);
    EXPECT_EQ(readRtf(rtf), original) << rtf;
}

TEST(RtfRoundTrip, WriterOutputIsSevenBitWithEscapes)
{
    const std::string rtf = writeRtf(sampleDocument());
    // Every output byte is below 0x80; anything else must be escaped.
    for (char c : rtf) {
        ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
    }
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
    // Characters that have a code-page byte are written as \' hex escapes.
    EXPECT_NE(rtf.find("caf\\'e9 \\'80 \\'93quoted\\'94"), std::string::npos);
    EXPECT_NE(rtf.find("\\u937?"), std::string::npos);
    EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);
    EXPECT_NE(rtf.find("braces \\{a\\} and \\\\backslash\\\\"), std::string::npos);
}

TEST(RtfRoundTrip, EmptyDocumentsAndEmptyParagraphs)
{
    EXPECT_EQ(readRtf(writeRtf(Document{})), Document{});
    Document blanks;
    blanks.appendText("\n\n", {});
    // "\n\n" makes three empty paragraphs, and all three must survive writing and reading.
    EXPECT_EQ(readRtf(writeRtf(blanks)).paragraphCount(), 3u);
}

TEST(RtfRoundTrip, PlainTextExportEndsEveryLine)
{
    Document document;
    document.appendText("one", format(styles::bold, colors::red));
    Paragraph broken;
    broken.append("two\vthree", {});
    document.appendParagraph(std::move(broken));
    // Paragraph breaks and '\v' line breaks both become the line end, the last line gets one too,
    // and CR LF is the default.
    EXPECT_EQ(toPlainText(document), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(toPlainText(document, "\n"), "one\ntwo\nthree\n");
}

TEST(RtfRoundTrip, SavedFilesLoadBack)
{
    const auto dir = std::filesystem::path(::testing::TempDir()) / "rtf_round_trip_test";
    std::filesystem::create_directories(dir);
    const Document original = sampleDocument();
    saveRtf(dir / "report.rtf", original);
    EXPECT_EQ(loadDocument(dir / "report.rtf"), original);
    savePlainText(dir / "report.txt", original);
    std::string lines = original.text();
    // A plain-text file cannot keep line breaks apart from paragraph breaks, so after loading,
    // each lineBreak is expected as a paragraphBreak.
    std::replace(lines.begin(), lines.end(), lineBreak, paragraphBreak);
    EXPECT_EQ(loadDocument(dir / "report.txt").text(), lines);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace verdalis::rtf
