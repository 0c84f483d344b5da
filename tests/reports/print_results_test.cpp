/*
 * Tests TPrintResultsDlg, the results report held in a read-only rich-text control that does not
 * wrap: adding styled, coloured lines, clearing, finding, inserting, appending a comments block,
 * printing, and saving as text, RTF or PDF. SetUp writes five lines in different styles and
 * colours, one of them empty. Each test inspects the control's document paragraph by paragraph,
 * reading a line's format from its first run. Print jobs and PDF output go to the scripted
 * services of ReportFixture, and files are written to a temporary folder and read back.
 */
#include "report_fixture.h"

#include "../util/temp_folder.h"
#include "richtext/document_file.h"
#include "richtext/rtf_reader.h"

#include <gtest/gtest.h>

namespace verdalis::reports {
namespace {

using Lines = std::vector<std::string>;

// at() throws on a missing line or run, so a wrong index fails the test instead of reading past
// the end.
const rtf::Run& firstRun(const ui::RichText& text, size_t line)
{
    return text.document().paragraphs().at(line).runs.at(0);
}

class PrintResults : public ::testing::Test, public ReportFixture {
protected:
    void SetUp() override
    {
        report.AddToRichEdit("Verdalis Version: 2.50", rtf::styles::plain, colors::black);
        // An empty line becomes an empty paragraph, checked below at index 1.
        report.AddToRichEdit("", rtf::styles::plain, colors::black);
        report.AddToRichEdit("Zorv Nitrogen Loss", rtf::styles::boldUnderline, colors::navy);
        report.AddToRichEdit("Warning: slope over 20 %", rtf::styles::italic, colors::red);
        report.AddToRichEdit("Total N Lost:        12.5", rtf::styles::bold, colors::black);
    }
};

TEST_F(PrintResults, LinesKeepTheirStyleAndColourInTheFixedPitchFont)
{
    EXPECT_EQ(lines(), (Lines{"Verdalis Version: 2.50", "", "Zorv Nitrogen Loss", "Warning: slope over 20 %",
                              "Total N Lost:        12.5"}));
    const ui::RichText& text = *report.RichEdit1;
    EXPECT_TRUE(text.document().paragraphs()[1].empty());
    EXPECT_EQ(firstRun(text, 2).format, reportLineFormat(rtf::styles::boldUnderline, colors::navy));
    EXPECT_EQ(firstRun(text, 3).format, reportLineFormat(rtf::styles::italic, colors::red));
    // The run itself uses the fixed-pitch font, not only the document default, so padded values
    // such as "Total N Lost:        12.5" line up in columns.
    EXPECT_EQ(firstRun(text, 4).format.fontName, "Courier New");
    EXPECT_EQ(text.document().defaultFontName, "Courier New");
    EXPECT_FALSE(text.wordWrap());
    EXPECT_TRUE(text.readOnly());
}

TEST_F(PrintResults, ClearingEmptiesReportAndCommentsAndStartsPlainBlack)
{
    // A comments block is added first, so clearing is seen to remove it and to empty the dialog's
    // memo as well.
    addComments("Field visited in May");
    // A non-default insertion format shows that clearing resets it to plain black.
    report.RichEdit1->setInsertionFormat(reportLineFormat(rtf::styles::italic, colors::red));

    report.ClearRichEdit();

    EXPECT_EQ(report.RichEdit1->lineCount(), 0u);
    EXPECT_EQ(report.CommentsDlg.Memo1->text(), "");
    EXPECT_FALSE(report.hasCommentBlock());
    EXPECT_EQ(report.RichEdit1->insertionFormat(), reportLineFormat(rtf::styles::plain, colors::black));
    EXPECT_EQ(report.RichEdit1->document().defaultFontName, "Courier New");
}

TEST_F(PrintResults, InsertedLineTakesStyleAtTheFirstOccurrenceAndCaretGoesToTheStart)
{
    report.FindInRichEdit("Total N");
    // Inserts at index 2, then styles the first occurrence of the inserted text, searching from
    // the start of the report; here that occurrence is the new line itself, so its run becomes
    // bold-underline navy.
    report.InsertToRichEdit("Record: Smith North 40", 2, colors::navy, rtf::styles::boldUnderline);

    EXPECT_EQ(lines()[2], "Record: Smith North 40");
    EXPECT_EQ(firstRun(*report.RichEdit1, 2).format.style, rtf::styles::boldUnderline);
    EXPECT_EQ(firstRun(*report.RichEdit1, 2).format.color, colors::navy);
    // After insertion the caret sits at offset 0 with nothing selected, whatever the earlier find
    // selected.
    EXPECT_EQ(report.RichEdit1->selStart(), 0u);
    EXPECT_EQ(report.RichEdit1->selLength(), 0u);

    // The search runs from the start of the report: an earlier line with the
    // text is the one that is styled, not the inserted one.
    report.InsertToRichEdit("Version", 6, colors::red, rtf::styles::bold);
    EXPECT_EQ(report.RichEdit1->document().paragraphs()[0].runs.at(1).text, "Version");
    EXPECT_EQ(report.RichEdit1->document().paragraphs()[0].runs.at(1).format.color, colors::red);
    EXPECT_EQ(firstRun(*report.RichEdit1, 6).format.color, colors::black);
}

TEST_F(PrintResults, FindIgnoresCaseAndSelectsTheFirstOccurrence)
{
    // Matching ignores case, but the selection holds the report's own spelling.
    EXPECT_TRUE(report.FindInRichEdit("total n lost"));
    EXPECT_EQ(report.RichEdit1->selectedText(), "Total N Lost");
    // A failed search keeps the earlier selection.
    EXPECT_FALSE(report.FindInRichEdit("Tamb"));
    EXPECT_EQ(report.RichEdit1->selectedText(), "Total N Lost");
}

TEST_F(PrintResults, SecondCommentsReplaceTheFirstAfterTheLastCalculationLine)
{
    // Comments use CR LF breaks, and each part becomes its own report line.
    addComments("First visit\r\nsoil wet");
    addComments("Second visit\r\ndry\r\nbuffer planted");

    // Two empty lines separate the last calculation line from the "Comments:" heading, and only
    // the second block remains.
    const Lines expected = {"Verdalis Version: 2.50", "", "Zorv Nitrogen Loss", "Warning: slope over 20 %",
                            "Total N Lost:        12.5", "", "", "Comments:", "Second visit", "dry",
                            "buffer planted"};
    EXPECT_EQ(lines(), expected);
    // The heading is bold italic, and every comment line after it is italic.
    EXPECT_EQ(firstRun(*report.RichEdit1, 7).format.style, rtf::styles::boldItalic);
    for (size_t line = 8; line < expected.size(); ++line) {
        EXPECT_EQ(firstRun(*report.RichEdit1, line).format.style, rtf::styles::italic) << line;
    }
    // The comments stay in the dialog for the next use.
    EXPECT_EQ(report.CommentsDlg.Memo1->text(), "Second visit\r\ndry\r\nbuffer planted");
}

TEST_F(PrintResults, CommentBlockIsFoundAfterLinesInsertedAboveIt)
{
    addComments("First visit");
    // Inserting at the top shifts the comment block down; the second addComments must still find
    // and replace it rather than add another.
    report.InsertToRichEdit("Record: Smith North 40", 0, colors::navy, rtf::styles::boldUnderline);
    addComments("Second visit");

    EXPECT_EQ(lines(), (Lines{"Record: Smith North 40", "Verdalis Version: 2.50", "", "Zorv Nitrogen Loss",
                              "Warning: slope over 20 %", "Total N Lost:        12.5", "", "", "Comments:",
                              "Second visit"}));
}

TEST_F(PrintResults, CancelledCommentsChangeNothing)
{
    addComments("First visit");
    // Snapshot of the whole document, compared after the dialog is cancelled.
    const rtf::Document before = report.RichEdit1->document();
    application.expectModal("CommentsDlg", [](ui::Form& form) {
        static_cast<TCommentsDlg&>(form).CancelBtn->userClick();
    });
    report.CommentsBtn->userClick();
    EXPECT_EQ(report.RichEdit1->document(), before);
    // Zero pending modals confirms the scripted comments dialog was really shown.
    EXPECT_EQ(application.pendingModals(), 0u);
}

TEST_F(PrintResults, PrintJobIsNamedByTheTitleInUpperCase)
{
    // The job name is the upper-cased title followed by " Aggregate Results", so an empty title
    // leaves a leading space.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", " Aggregate Results"},
        {"Batch", "BATCH Aggregate Results"},
        {"Comparison run", "COMPARISON RUN Aggregate Results"},
    };
    for (const auto& [title, jobName] : cases) {
        report.PrintRichEdit(title);
        ASSERT_FALSE(dialogs.printJobs().empty());
        EXPECT_EQ(dialogs.printJobs().back().jobName, jobName);
        // The printout carries the control's whole document, formats included.
        EXPECT_EQ(dialogs.printJobs().back().printout.text, report.RichEdit1->document());
    }
}

TEST_F(PrintResults, TxtInAnyCaseIsPlainTextOtherNamesAreRichText)
{
    testing::TempFolder folder;
    // Every line, the empty one included, ends with CR LF in the plain-text file.
    const std::string plain = "Verdalis Version: 2.50\r\n\r\nZorv Nitrogen Loss\r\nWarning: slope over 20 %\r\n"
                              "Total N Lost:        12.5\r\n";
    // The extension check ignores case: .txt, .TXT and .Txt all give plain text.
    for (const char* name : {"report.txt", "report.TXT", "report.Txt"}) {
        report.PrintRichEditToFile((folder / name).string());
        EXPECT_EQ(testing::readFile(folder / name), plain) << name;
    }
    // Any other name, including one without an extension, is written as RTF; reading it back
    // confirms that text, styles, colours, font and size survive.
    for (const char* name : {"report.rtf", "report.doc", "report"}) {
        report.PrintRichEditToFile((folder / name).string());
        const rtf::Document saved = rtf::readRtf(testing::readFile(folder / name));
        ASSERT_EQ(saved.paragraphCount(), 5u) << name;
        EXPECT_EQ(saved.text(), report.RichEdit1->document().text()) << name;
        const rtf::CharFormat& heading = saved.paragraphs()[2].runs.at(0).format;
        EXPECT_EQ(heading.style, rtf::styles::boldUnderline) << name;
        EXPECT_EQ(heading.color, colors::navy) << name;
        EXPECT_EQ(saved.defaultFontName, "Courier New") << name;
        EXPECT_EQ(heading.fontHalfPoints, reportFontHalfPoints) << name;
        EXPECT_EQ(saved.paragraphs()[3].runs.at(0).format.color, colors::red) << name;
    }
    // None of these names may reach the PDF writer.
    EXPECT_TRUE(pdfWriter.written().empty());
}

TEST_F(PrintResults, PdfNamesGoToThePdfWriter)
{
    // An upper-case .PDF extension still selects the PDF writer, which receives the path
    // unchanged.
    report.PrintRichEditToFile("/reports/North 40.PDF");
    ASSERT_EQ(pdfWriter.written().size(), 1u);
    EXPECT_EQ(pdfWriter.written()[0].path, "/reports/North 40.PDF");
    EXPECT_EQ(pdfWriter.written()[0].printout.text, report.RichEdit1->document());
}

TEST_F(PrintResults, FailedSaveRaisesAndKeepsTheReport)
{
    testing::TempFolder folder;
    const rtf::Document before = report.RichEdit1->document();
    // The "missing" subfolder is never created, so the save fails with DocumentFileError.
    EXPECT_THROW(report.PrintRichEditToFile((folder / "missing" / "report.rtf").string()), rtf::DocumentFileError);
    // A failed save must leave the document as it was.
    EXPECT_EQ(report.RichEdit1->document(), before);
}

} // namespace
} // namespace verdalis::reports
