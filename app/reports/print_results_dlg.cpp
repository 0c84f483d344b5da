/*
 * Builds the print preview form and keeps its report: a read-only rich text of lines that the
 * calculations append to and insert into, bar charts pinned under given line counts, and at most
 * one comment block at the end. InsertToRichEdit and the comment methods keep two pieces of shared
 * state in step with the lines: the comment block's first and last line, and each chart's
 * afterLine. printout() combines the document, the title block, the pinned charts and, when the
 * check box is ticked, the what-if charts. Printing and PDF saving go through printout(); text and
 * RTF saving use the document alone.
 */
#include "reports/print_results_dlg.h"

#include "ui/pdf_writer.h"
#include "reports/report_texts.h"
#include "richtext/document_file.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "util/text_case.h"

#include <filesystem>

namespace verdalis::reports {

namespace {

constexpr ui::Geometry formGeometry{0, 0, 700, 560};
constexpr ui::Geometry reportGeometry{8, 8, 676, 470};
constexpr int buttonTop = 490;
constexpr int buttonWidth = 110;
constexpr int buttonHeight = 25;
constexpr int buttonSpacing = 122;

// A new empty document whose default font is the report font; ClearRichEdit installs it in place
// of the old report.
rtf::Document emptyReport()
{
    rtf::Document report;
    report.defaultFontName = std::string(reportFontName);
    return report;
}

} // namespace

// Every report line uses the same font and size (20 half-points, 10 pt); only the style and colour
// vary per call.
rtf::CharFormat reportLineFormat(rtf::FontStyle style, Color colour)
{
    return {style, colour, std::string(reportFontName), reportFontHalfPoints};
}

TPrintResultsDlg::TPrintResultsDlg(ui::Dialogs& dialogs, ui::Application& application, ui::PdfWriter& pdfWriter)
    : ui::Form("PrintResultsDlg"), dialogs_(dialogs), application_(application), pdfWriter_(pdfWriter)
{
    setCaption(std::string(texts::printPreviewCaption));
    setGeometry(formGeometry);
    RichEdit1 = &add<ui::RichText>("RichEdit1");
    RichEdit1->setGeometry(reportGeometry);
    // The report takes whatever room a larger window gives; the buttons stay below it.
    RichEdit1->setAnchors({.left = true, .top = true, .right = true, .bottom = true});
    RichEdit1->setReadOnly(true);
    RichEdit1->setWordWrap(false);

    // Lays out a bottom row of buttons from the report's left edge. Slot n sits at 8 + 122·n, so
    // with a width of 110 the four buttons start at 8, 130, 252 and 374, with 12 pixels between
    // them. Being anchored to the bottom, they follow the window's lower edge when it grows.
    const auto addButton = [this](const char* name, const char* caption, ui::ModalResult result, int slot) {
        ui::Button& button = add<ui::Button>(name, caption);
        button.setGeometry({reportGeometry.left + slot * buttonSpacing, buttonTop, buttonWidth, buttonHeight});
        button.setModalResult(result);
        button.setAnchors({.left = true, .top = false, .right = false, .bottom = true});
        return &button;
    };
    // ReportCommands::PrintBtnClick reads the closing result: Ok prints, Yes asks for a file, and
    // Cancel does neither. The comments button keeps the result None and acts through its click
    // handler instead.
    PrintBtn = addButton("PrintBtn", "PRINT", ui::ModalResult::Ok, 0);
    PrintToFileBtn = addButton("PrintToFileBtn", "Print To File", ui::ModalResult::Yes, 1);
    CancelBtn = addButton("CancelBtn", "Cancel", ui::ModalResult::Cancel, 2);
    CommentsBtn = addButton("CommentsBtn", "Add Comments...", ui::ModalResult::None, 3);
    CommentsBtn->onClick = [this] { CommentsBtnClick(); };
    IncludeWhatIfCB = &add<ui::CheckBox>("IncludeWhatIfCB", "Include what-if charts");
    // Placed under the button row: 490 + 25 + 8 = 523.
    IncludeWhatIfCB->setGeometry({reportGeometry.left, buttonTop + buttonHeight + 8, 240, 20});
    IncludeWhatIfCB->setAnchors({.left = true, .top = false, .right = false, .bottom = true});

    // Starts from the same empty report, in the report font, that every later ClearRichEdit gives.
    ClearRichEdit();
}

void TPrintResultsDlg::ClearRichEdit()
{
    RichEdit1->setDocument(emptyReport());
    RichEdit1->setInsertionFormat(reportLineFormat(rtf::styles::plain, colors::black));
    CommentsDlg.Memo1->setText({});
    // The comment block and the charts refer to line numbers of the old report, so they are
    // dropped along with it.
    commentBlock_.reset();
    reportCharts_.clear();
}

void TPrintResultsDlg::AddToRichEdit(std::string_view text, rtf::FontStyle style, Color colour)
{
    RichEdit1->appendLine(text, reportLineFormat(style, colour));
}

void TPrintResultsDlg::InsertToRichEdit(std::string_view text, size_t index, Color colour, rtf::FontStyle style)
{
    // The new line takes the current insertion format; the requested style and colour are applied
    // afterwards, through a search for the text.
    const size_t linesBefore = RichEdit1->lineCount();
    RichEdit1->insertLine(index, text, RichEdit1->insertionFormat());
    // Lines inserted before the comment block move it down; the block must
    // still be found where it is when the next comments replace it.
    const size_t inserted = RichEdit1->lineCount() - linesBefore;
    if (commentBlock_ && index <= commentBlock_->firstLine) {
        commentBlock_->firstLine += inserted;
        commentBlock_->lastLine += inserted;
    }
    // A chart stays under the lines it followed.
    for (ui::PlacedChart& placed : reportCharts_) {
        // afterLine is the number of lines above the chart, so an insert at exactly afterLine
        // lands below the chart and leaves it in place. For a chart at 12, an insert at 12 keeps
        // it at 12, while an insert at 11 moves it to 13.
        if (index < placed.afterLine) {
            placed.afterLine += inserted;
        }
    }
    // Styles the first match anywhere in the report, which is the new line only when no earlier
    // line holds the same text.
    if (const auto found = RichEdit1->find(text)) {
        RichEdit1->select(*found, text.size());
        RichEdit1->setSelectionStyle(style);
        RichEdit1->setSelectionColor(colour);
    }
    // Clears the selection and returns the caret to the start of the report.
    RichEdit1->select(0, 0);
}

bool TPrintResultsDlg::FindInRichEdit(std::string_view text)
{
    const auto found = RichEdit1->find(text);
    if (!found) {
        return false;
    }
    RichEdit1->select(*found, text.size());
    return true;
}

void TPrintResultsDlg::addReportChart(ui::BarChartData chart)
{
    // afterLine is the current line count; InsertToRichEdit moves it down later when lines are
    // inserted above it.
    reportCharts_.push_back({.chart = std::move(chart), .afterLine = RichEdit1->lineCount(), .lines = {}});
}

// Returns only the bar charts, without their positions. What-if charts are never stored here,
// because printout() adds them on each call.
std::vector<ui::BarChartData> TPrintResultsDlg::reportCharts() const
{
    std::vector<ui::BarChartData> charts;
    for (const ui::PlacedChart& placed : reportCharts_) {
        charts.push_back(placed.chart);
    }
    return charts;
}

ui::Printout TPrintResultsDlg::printout() const
{
    ui::Printout result(RichEdit1->document());
    if (titleBlock) {
        result.titleBlock = titleBlock();
    }
    result.charts = reportCharts_;
    // The what-if charts are fetched anew on each call. Each one is pinned after the last line, in
    // the order whatIfCharts returns them, with an empty bar chart and the line data in .lines.
    if (IncludeWhatIfCB->checked() && whatIfCharts) {
        for (ui::LineChartData& chart : whatIfCharts()) {
            result.charts.push_back({.chart = {}, .afterLine = RichEdit1->lineCount(), .lines = std::move(chart)});
        }
    }
    return result;
}

void TPrintResultsDlg::PrintRichEdit(std::string_view title)
{
    // The job name is the title in capitals followed by the job suffix; an empty title, as
    // ReportCommands passes, gives the suffix alone.
    dialogs_.print(printout(), toUpperAscii(title) + std::string(texts::printJobSuffix));
}

void TPrintResultsDlg::PrintRichEditToFile(const std::string& fileName)
{
    const std::filesystem::path path(fileName);
    // The extension is lower-cased before the comparison, so "Report.PDF" writes a PDF, and a name
    // with no extension or another extension falls through to RTF. Only the PDF goes through
    // printout(), so the title block and the charts appear only there.
    const std::string extension = toLowerAscii(path.extension().string());
    if (extension == ".txt") {
        rtf::savePlainText(path, RichEdit1->document());
    } else if (extension == ".pdf") {
        pdfWriter_.writePdf(printout(), path);
    } else {
        rtf::saveRtf(path, RichEdit1->document());
    }
}

void TPrintResultsDlg::CommentsBtnClick()
{
    // Any result other than Ok leaves the report and the earlier comment block untouched.
    if (CommentsDlg.showModal(application_) != ui::ModalResult::Ok) {
        return;
    }
    // The old block is removed first, so that while it is the report's last part the new block
    // starts where the old one did.
    removeCommentBlock();
    // Worked example: a 40-line report with two memo lines gives blanks at 40–41, the heading at
    // 42, the comments at 43–44, and a block of 40–44. The blanks are included so that removal
    // takes them too.
    const size_t firstLine = RichEdit1->lineCount();
    RichEdit1->appendLine({});
    RichEdit1->appendLine({});
    appendLineInStyle(texts::commentsHeading, rtf::styles::boldItalic);
    for (const std::string& line : CommentsDlg.Memo1->lines()) {
        appendLineInStyle(line, rtf::styles::italic);
    }
    commentBlock_ = CommentBlock{firstLine, RichEdit1->lineCount() - 1};
}

void TPrintResultsDlg::appendLineInStyle(std::string_view text, rtf::FontStyle style)
{
    // Keeps the insertion format's font, size and colour, and changes only the style.
    rtf::CharFormat format = RichEdit1->insertionFormat();
    format.style = style;
    RichEdit1->appendLine(text, format);
}

void TPrintResultsDlg::removeCommentBlock()
{
    if (!commentBlock_) {
        return;
    }
    // From the last line back to the first, so the indexes stay valid.
    for (size_t line = commentBlock_->lastLine + 1; line-- > commentBlock_->firstLine;) {
        RichEdit1->deleteLine(line);
    }
    commentBlock_.reset();
}

} // namespace verdalis::reports
