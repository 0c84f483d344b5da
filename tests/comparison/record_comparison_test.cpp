// COMPARE on the main window with the bundled tables: the candidates, the
// selection dialog's refusals, the same-field check, and the reports,
// summary, labels and chart of a comparison of two records or of a record
// and the calculation on screen.
#include "comparison_fixture.h"
#include "program_harness.h"
#include "comparison/comparison_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds the comparison records to the folder before the harness starts, so the started program
// finds them in its tables. It also routes CALCULATE to the real calculation methods.
class RecordComparisonTest : public ::testing::Test {
protected:
    RecordComparisonTest() : folder("record-comparison"), program(folder.executable())
    {
        addComparisonRecords(folder);
        // CALCULATE runs the real methods.
        program.parts.onCalculateZorv = [this] { program.windows.zorv->CalculateZorv(); };
        program.parts.onCalculateTamb = [this] { program.windows.tamb->CalculateTamb(); };
        program.start();
    }

    comparison::TCompareRecsDlg& dialog() { return *program.windows.dialogs.CompareRecsDlg; }

    // COMPARE, choosing the items by clicking them in turn (the first plain,
    // the others with control) and moving them over with one press.
    void compareChoosing(std::vector<std::string> items, std::vector<std::string>* offered = nullptr)
    {
        // The handler is registered before COMPARE is clicked because the modal dialog runs inside
        // onClick. It records what ListBox1 offers if asked, selects the items, presses AddBtn
        // once and closes with OK.
        program.application.expectModal("CompareRecsDlg", [items, offered](ui::Form& form) {
            auto& dlg = static_cast<comparison::TCompareRecsDlg&>(form);
            if (offered != nullptr) {
                *offered = dlg.ListBox1->items();
            }
            for (size_t index = 0; index < items.size(); ++index) {
                const int row = dlg.ListBox1->indexOf(items[index]);
                index == 0 ? dlg.ListBox1->userClick(row) : dlg.ListBox1->userToggle(row);
            }
            dlg.AddBtn->userClick();
            form.setModalResult(ui::ModalResult::Ok);
        });
        // Opens the dialog; the registered handler runs inside this call, and the comparison
        // follows when it closes with OK.
        program.form().CompareRecsBtn.onClick();
    }

    // Moves the records table to the named record, failing the test if it is absent, and then
    // presses CALCULATE on it.
    void loadAndCalculate(std::string_view name)
    {
        ASSERT_TRUE(program.windows.records->Table1().locate("RecordName", name));
        program.form().CalculateBtnClick();
    }

    // Reads the print dialog's report one line at a time, where the comparison writes both sides'
    // reports and the framed summary.
    std::vector<std::string> reportLines()
    {
        const auto& report = *program.windows.dialogs.PrintResultsDlg->RichEdit1;
        std::vector<std::string> lines;
        for (size_t line = 0; line < report.lineCount(); ++line) {
            lines.push_back(report.line(line));
        }
        return lines;
    }

    // The summary lines land in the main form's log edit.
    std::vector<std::string> logLines()
    {
        const auto& log = program.form().CalcRichEdit;
        std::vector<std::string> lines;
        for (size_t line = 0; line < log.lineCount(); ++line) {
            lines.push_back(log.line(line));
        }
        return lines;
    }

    // Returns lines.size() when the text is absent, so a check that the index is less than the
    // size proves the text was found.
    size_t indexOf(const std::vector<std::string>& lines, std::string_view text)
    {
        const auto found = std::ranges::find(lines, text);
        return static_cast<size_t>(found - lines.begin());
    }

    ProgramFolder folder;
    ProgramHarness program;
};

TEST_F(RecordComparisonTest, TwoRecordsGiveBothReportsTheSummaryTheLabelsAndTheChart)
{
    std::vector<std::string> offered;
    // Both chosen at once: they arrive in sorted order, so the base record
    // (alphabetically first) is the before side.
    compareChoosing({std::string(withDrainageRecord), std::string(baseRecord)}, &offered);

    EXPECT_THAT(offered, ElementsAre("Brackwater Drained Corn", "Brackwater Other Tract",
                                     "Brackwater With Controlled Drainage", "Laurel Gap Alfalfa",
                                     "Marlow Cotton Controlled Drainage", "Marlow Plasticulture Tomatoes",
                                     "Redfield Dairy Silage"))
        << "only records of both methods, and no current calculation before one is on screen";
    // The message streamed after the check is evaluated only when the check fails, and then the
    // list is non-empty, so front() is valid.
    EXPECT_TRUE(program.dialogs.messageTexts().empty()) << program.dialogs.messageTexts().front();

    const auto report = reportLines();
    EXPECT_THAT(report.front(), HasSubstr("Verdalis Version: "));
    const size_t beforeHeading = indexOf(report, "Comparision Results : BEFORE");
    const size_t afterHeading = indexOf(report, "Comparision Results : AFTER");
    // The before report comes first, and the second check proves the AFTER heading exists.
    ASSERT_LT(beforeHeading, afterHeading);
    ASSERT_LT(afterHeading, report.size());
    // Two blank lines separate the before report from the after report.
    EXPECT_EQ(report[afterHeading - 1], " ");
    EXPECT_EQ(report[afterHeading - 2], " ");
    EXPECT_EQ(report.back(), std::string(43, '*'));

    const auto log = logLines();
    ASSERT_GE(log.size(), 21u);
    EXPECT_EQ(log[0], "NITROGEN REDUCTIONS/ADDITIONS");
    EXPECT_THAT(log[4], HasSubstr("REDUCTION = ")) << "controlled drainage holds nitrogen back";
    EXPECT_EQ(log[7], "PHOSPHOROUS REDUCTIONS/ADDITIONS");
    EXPECT_EQ(log[14], "SEDIMENT REDUCTIONS/ADDITIONS");
    // The frame holds every log line.
    EXPECT_EQ(report.size() - indexOf(report, std::string(43, '*')), log.size() + 2);

    auto& form = program.form();
    EXPECT_EQ(form.ZorvHeaderlbl.caption(), "NITROGEN REDUCTIONS/ADDITIONS");
    EXPECT_THAT(form.TotNLostLbl.caption(), HasSubstr(" lbs N/yr/field"));
    EXPECT_THAT(form.TotNLostLbl.hint(), HasSubstr("AFTER  (Brackwater With Controlled Drainage):"));
    // The single-calculation answer label is emptied, because the comparison shows in the caption
    // and hint instead.
    EXPECT_EQ(form.TotNLostAnsLbl.caption(), "");
    EXPECT_EQ(form.TambHeaderlbl.caption(), "PHOSPHOROUS REDUCTIONS/ADDITIONS");
    EXPECT_TRUE(form.PartPAssessLBL.visible());
    EXPECT_TRUE(form.ComparisonChart.visible());
    EXPECT_EQ(form.ComparisonChart.data().bars.size(), 6u);
    // The chart shown on the form is also the last chart added to the report.
    EXPECT_EQ(program.windows.dialogs.PrintResultsDlg->reportCharts().back(), form.ComparisonChart.data());
    // The inputs hold the after side.
    EXPECT_EQ(form.record.bmp.BMPCount(), 1);
}

TEST_F(RecordComparisonTest, TheCurrentCalculationIsOfferedAndAnotherTractIsRefused)
{
    // The record on screen and the other-tract record belong to different fields, so the
    // comparison is refused with only the different-field message.
    loadAndCalculate(baseRecord);
    std::vector<std::string> offered;
    compareChoosing({std::string(comparison::texts::currentCalculation), std::string(otherTractRecord)}, &offered);
    // Once a calculation is on screen, the current calculation is the first entry offered.
    EXPECT_EQ(offered.front(), "_USE CURRENT CALCULATION_");
    EXPECT_THAT(program.dialogs.messageTexts(), ElementsAre(std::string(comparison::texts::differentField)));
}

TEST_F(RecordComparisonTest, TheCurrentCalculationAsTheAfterSideKeepsItsReportFirst)
{
    // The report of the calculation on screen is kept so the comparison's report can be checked
    // against it.
    loadAndCalculate(withDrainageRecord);
    const auto calculated = reportLines();
    // "_USE ..." sorts before the record, so it is chosen second to be the after side.
    program.application.expectModal("CompareRecsDlg", [](ui::Form& form) {
        auto& dlg = static_cast<comparison::TCompareRecsDlg&>(form);
        dlg.ListBox1->userClick(dlg.ListBox1->indexOf(baseRecord));
        dlg.AddBtn->userClick();
        // A double-click moves the current calculation over without AddBtn, making it the second
        // item chosen.
        dlg.ListBox1->userDoubleClick(dlg.ListBox1->indexOf(comparison::texts::currentCalculation));
        form.setModalResult(ui::ModalResult::Ok);
    });
    program.form().CompareRecsBtn.onClick();

    ASSERT_TRUE(program.dialogs.messageTexts().empty()) << program.dialogs.messageTexts().front();
    const auto report = reportLines();
    // The after side's report keeps the calculated report's first line. The AFTER heading is
    // inserted after that line, and the rest of the calculated report follows.
    EXPECT_EQ(report[0], calculated[0]);
    EXPECT_EQ(report[1], "Comparision Results : AFTER");
    EXPECT_EQ(report[2], calculated[1]);
    EXPECT_LT(indexOf(report, "Comparision Results : AFTER"), indexOf(report, "Comparision Results : BEFORE"));
    EXPECT_THAT(program.form().TotNLostLbl.hint(), HasSubstr("BEFORE (Brackwater Drained Corn):"));
    EXPECT_THAT(program.form().TotNLostLbl.hint(), HasSubstr("AFTER  (_USE CURRENT CALCULATION_):"));
    // The summary reads what the after record lost less as a reduction.
    EXPECT_THAT(logLines()[4], HasSubstr("REDUCTION = "));
}

// Each double-click moves one item to ListBox2. The third is refused, a double-click in ListBox2
// moves an item back, and OK with one item is refused, so the two messages come in that order.
TEST_F(RecordComparisonTest, TheDialogRefusesAThirdItemAndOneItemAlone)
{
    program.application.expectModal("CompareRecsDlg", [](ui::Form& form) {
        auto& dlg = static_cast<comparison::TCompareRecsDlg&>(form);
        for (const char* name : {"Laurel Gap Alfalfa", "Redfield Dairy Silage", "Brackwater Drained Corn"}) {
            dlg.ListBox1->userDoubleClick(dlg.ListBox1->indexOf(name));
        }
        EXPECT_THAT(dlg.ListBox2->items(), ElementsAre("Laurel Gap Alfalfa", "Redfield Dairy Silage"));
        dlg.ListBox2->userDoubleClick(0);
        EXPECT_THAT(dlg.ListBox1->items(), Contains("Laurel Gap Alfalfa"));
        form.setModalResult(ui::ModalResult::Ok);
    });
    program.form().CompareRecsBtn.onClick();
    EXPECT_THAT(program.dialogs.messageTexts(),
                ElementsAre("You cannot compare more than two records.", "Invalid number or records selected."));
}

} // namespace
} // namespace verdalis::testing
