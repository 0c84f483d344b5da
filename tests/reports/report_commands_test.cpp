/*
 * Tests ReportCommands, which links the View/Print Results button and the detailed-calculations
 * command to the results report, the password dialog, the calculation log and the batch state.
 * PrintBtnClick refuses with an information message unless the report holds text and the
 * calculation log is visible and holds text. During a list batch run it instead stores a pending
 * batch message, or prints at once without a preview. Otherwise it opens the preview, whose
 * buttons choose between nothing, printing, or saving through a file dialog.
 * ViewDetailedCalculations1Click asks for a report-view password and runs the calculation through
 * a CalculationDriver with the detailed flag set, then clears the flag, even when the calculation
 * throws.
 */
#include "password_script.h"
#include "report_fixture.h"

#include "../util/temp_folder.h"
#include "reports/report_commands.h"
#include "ui/batch_dialogs.h"
#include "ui/batch_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace verdalis::reports {
namespace {

// Interactive wording with LF breaks; the batch message checked later has the same words with CR
// LF.
const std::string calculateFirst =
    "You must first enter information and click the\nCALCULATE button before clicking the\n"
    "View/Print Results button";

// Records whether the detailed values were asked for while it ran.
class RecordingDriver : public CalculationDriver {
public:
    // work runs inside runCalculation, so a test can fill the report or make the run throw.
    explicit RecordingDriver(const ui::BatchState& batch, std::function<void()> work = {})
        : batch_(batch), work_(std::move(work))
    {
    }
    void runCalculation() override
    {
        // The flag is recorded at call time, so a test can tell it was set during the run and
        // cleared afterwards.
        detailedDuringRuns.push_back(batch_.DetailedCalculations);
        if (work_) {
            work_();
        }
    }
    std::vector<bool> detailedDuringRuns;

private:
    // Held by reference, so the BatchState must outlive the driver.
    const ui::BatchState& batch_;
    std::function<void()> work_;
};

class ReportCommandsTest : public ::testing::Test, public ReportFixture {
public:
    // Stands in for a finished calculation: two report lines and one log line, which is what
    // PrintBtnClick looks for before printing.
    void calculate()
    {
        report.ClearRichEdit();
        report.AddToRichEdit("Verdalis Version: 2.50", rtf::styles::plain, colors::black);
        report.AddToRichEdit("Total N Lost:        12.5", rtf::styles::bold, colors::black);
        calculationLog.clear();
        calculationLog.appendLine("Zorv and Tamb calculated");
    }
    // Scripts the next preview to close with the given button, chosen by pointer to member, e.g.
    // &TPrintResultsDlg::PrintBtn.
    void expectPreviewClosedWith(ui::Button* TPrintResultsDlg::*button)
    {
        application.expectModal("PrintResultsDlg", [button](ui::Form& form) {
            (static_cast<TPrintResultsDlg&>(form).*button)->userClick();
        });
    }

    TPasswordDlg passwordDlg;
    ui::RichText calculationLog{"CalcRichEdit"};
    ui::BatchState batch;
    ui::BatchDialogs batchDialogs{dialogs, batch};
    // Declared after every object it refers to, because members are constructed in declaration
    // order.
    ReportCommands commands{report, passwordDlg, calculationLog, batchDialogs, dialogs, application};
};

TEST_F(ReportCommandsTest, BeforeACalculationOnlyTheInformationMessageShows)
{
    const std::vector<std::pair<const char*, std::function<void(ReportCommandsTest&)>>> cases = {
        {"right after start-up", [](ReportCommandsTest&) {}},
        {"empty report", [](ReportCommandsTest& t) { t.calculate(); t.report.ClearRichEdit(); }},
        {"empty calculation log", [](ReportCommandsTest& t) { t.calculate(); t.calculationLog.clear(); }},
        {"hidden calculation log", [](ReportCommandsTest& t) { t.calculate(); t.calculationLog.hide(); }},
    };
    for (const auto& [name, state] : cases) {
        // Everything is reset first, so the state lambda alone decides what PrintBtnClick finds.
        report.ClearRichEdit();
        calculationLog.clear();
        calculationLog.show();
        dialogs.clearRecords();
        state(*this);
        commands.PrintBtnClick();
        ASSERT_EQ(dialogs.messages().size(), 1u) << name;
        EXPECT_EQ(dialogs.messages()[0].kind, ui::MessageKind::Information) << name;
        EXPECT_EQ(dialogs.messages()[0].text, calculateFirst) << name;
        EXPECT_TRUE(dialogs.printJobs().empty()) << name;
    }
}

TEST_F(ReportCommandsTest, BatchRunPrintsAtOnceWithoutPreviewOrMessage)
{
    // With this ListRun in scope on the batch state, PrintBtnClick behaves as in a batch run for
    // the rest of the test.
    const ui::BatchState::ListRun listRun(batch);
    commands.PrintBtnClick();
    // In a batch run the refusal is stored as a pending batch message and nothing is shown.
    EXPECT_TRUE(batch.BatchMessagePending);
    EXPECT_EQ(batch.BatchMessage, "You must first enter information and click the\r\nCALCULATE button before "
                                  "clicking the\r\nView/Print Results button");
    EXPECT_TRUE(dialogs.printJobs().empty());

    calculate();
    commands.PrintBtnClick();
    ASSERT_EQ(dialogs.printJobs().size(), 1u);
    // No preview and no message in a batch run; the empty title makes the job name start with a
    // space.
    EXPECT_EQ(dialogs.printJobs()[0].jobName, " Aggregate Results");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(application.pendingModals(), 0u);
}

TEST_F(ReportCommandsTest, PreviewPrintsOrDoesNothing)
{
    calculate();
    // Cancel in the preview prints nothing; the next round closes it with Print and gives one job.
    expectPreviewClosedWith(&TPrintResultsDlg::CancelBtn);
    commands.PrintBtnClick();
    EXPECT_TRUE(dialogs.printJobs().empty());

    expectPreviewClosedWith(&TPrintResultsDlg::PrintBtn);
    commands.PrintBtnClick();
    ASSERT_EQ(dialogs.printJobs().size(), 1u);
    EXPECT_EQ(dialogs.printJobs()[0].jobName, " Aggregate Results");
    EXPECT_EQ(application.pendingModals(), 0u);
    // Printing straight from the preview opens no file dialog.
    EXPECT_TRUE(dialogs.fileDialogs().empty());
}

TEST_F(ReportCommandsTest, PrintToFileSavesUnderTheChosenName)
{
    testing::TempFolder folder;
    calculate();
    // A name typed without extension gets "TXT" from the dialog: plain text.
    expectPreviewClosedWith(&TPrintResultsDlg::PrintToFileBtn);
    // A name without an extension gets TXT from the dialog, so the report is written as plain
    // text.
    dialogs.answerFile((folder / "North40").string());
    commands.PrintBtnClick();
    EXPECT_EQ(testing::readFile(folder / "North40.TXT"), "Verdalis Version: 2.50\r\nTotal N Lost:        12.5\r\n");

    expectPreviewClosedWith(&TPrintResultsDlg::PrintToFileBtn);
    dialogs.answerFile((folder / "North40.rtf").string());
    commands.PrintBtnClick();
    // An .rtf name is saved as RTF, as the file's opening shows.
    EXPECT_TRUE(testing::readFile(folder / "North40.rtf").starts_with("{\\rtf"));

    expectPreviewClosedWith(&TPrintResultsDlg::PrintToFileBtn);
    // No file chosen, so nothing is written.
    dialogs.answerFile(std::nullopt);
    commands.PrintBtnClick();

    ASSERT_EQ(dialogs.fileDialogs().size(), 3u);
    const ui::FileDialogRequest& request = dialogs.fileDialogs()[0].request;
    EXPECT_TRUE(request.filter.starts_with("Text Files (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf|"));
    EXPECT_NE(request.filter.find("|*.pdf"), std::string::npos);
    EXPECT_EQ(request.defaultExt, "TXT");
    // Only the two saved files exist: the cancelled dialog wrote nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    // Saving to a file sends no print job.
    EXPECT_TRUE(dialogs.printJobs().empty());
}

TEST_F(ReportCommandsTest, DetailedViewNeedsAReportViewPassword)
{
    // The driver's work rebuilds the report, so a granted request has results to preview.
    RecordingDriver driver(batch, [this] { calculate(); });
    expectPasswordCancelled(application);
    commands.ViewDetailedCalculations1Click(driver);
    // A cancelled prompt shows no message, and each of these refused entries (wrong case, too
    // short, empty, trailing space) shows one, giving four messages.
    for (const char* wrong : {"quillfen", "QFEN", "", "QuillFen "}) {
        expectPassword(application, wrong);
        commands.ViewDetailedCalculations1Click(driver);
    }
    EXPECT_TRUE(driver.detailedDuringRuns.empty());
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>(4, "Password Invalid!"));

    // Each accepted password runs the calculation once with the flag set, and the flag is cleared
    // after the preview is cancelled.
    for (const char* password : {"QuillFen", "QFen", "tresko"}) {
        expectPassword(application, password);
        expectPreviewClosedWith(&TPrintResultsDlg::CancelBtn);
        commands.ViewDetailedCalculations1Click(driver);
        EXPECT_FALSE(batch.DetailedCalculations) << password;
    }
    // One run per accepted password, each seen with the flag true.
    EXPECT_EQ(driver.detailedDuringRuns, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(application.pendingModals(), 0u);
}

TEST_F(ReportCommandsTest, DetailedFlagIsClearedWhenTheCalculationFails)
{
    // The work throws the way a failed number conversion would, so the flag must be cleared on the
    // exception path.
    RecordingDriver driver(batch, [] { throw std::runtime_error("'abc' is not a valid floating point value"); });
    expectPassword(application, "QuillFen");
    EXPECT_THROW(commands.ViewDetailedCalculations1Click(driver), std::runtime_error);
    EXPECT_EQ(driver.detailedDuringRuns, (std::vector<bool>{true}));
    EXPECT_FALSE(batch.DetailedCalculations);
}

// Checks the password dialog itself: its captions, the masking character, and that Return accepts
// the typed entry.
TEST(PasswordDlg, MasksTheEntryKeepsItAndAcceptsWithReturn)
{
    ui::ScriptedApplication application;
    TPasswordDlg dlg;
    EXPECT_EQ(dlg.caption(), "Password Dialog");
    EXPECT_EQ(dlg.PasswordLabel->caption(), "Enter password:");
    EXPECT_EQ(dlg.Password->passwordChar(), U'*');

    application.expectModal("PasswordDlg", [](ui::Form& form) {
        auto& d = static_cast<TPasswordDlg&>(form);
        d.Password->userType("QFen");
        d.Password->userKey(ui::returnKey);
    });
    // ask returns the entry when it is accepted, and nullopt on Cancel.
    EXPECT_EQ(dlg.ask(application), "QFen");

    // The next use starts with the same entry; Cancel answers nothing.
    application.expectModal("PasswordDlg", [](ui::Form& form) {
        auto& d = static_cast<TPasswordDlg&>(form);
        EXPECT_EQ(d.Password->text(), "QFen");
        d.CancelBtn->userClick();
    });
    EXPECT_EQ(dlg.ask(application), std::nullopt);
    // Cancel does not discard the kept entry.
    EXPECT_EQ(dlg.getPassword(), "QFen");
}

} // namespace
} // namespace verdalis::reports
