// Tabs, the drainage help, resizing and closing of the main window.
#include "password_script.h"
#include "program_harness.h"
#include "assessment/user_input_table.h"
#include "tables/table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class MainWindow : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness exists before the folder is filled.
    // Tests can still add or remove files before calling start(). The name defaults to
    // "main-window".
    explicit MainWindow(std::string_view folderName = "main-window") : folder(folderName)
    {
        folder.addCompleteProgram();
    }

    void start()
    {
        // The program shows its own startup messages, such as the new input table notice. Clearing
        // the records afterwards keeps those out of each test's message checks.
        shell.start();
        shell.dialogs.clearRecords();
    }

    // Selects the tab the way a user would, by the TabSheet's control name rather than its
    // caption. Returns what userSelectPage reports, and most tests assert on that.
    bool chooseTab(std::string_view name)
    {
        return shell.control<ui::PageControl>("PageControl1").userSelectPage(shell.control<ui::TabSheet>(name));
    }

    // Only the plain text is returned and formatting is dropped. Tests that check colours read
    // document().paragraphs() instead.
    std::string viewerText(std::string_view viewer) { return shell.control<ui::RichText>(viewer).document().text(); }

    // The folder must stay declared before shell, because shell's initializer calls
    // folder.executable().
    ProgramFolder folder;
    ProgramHarness shell{folder.executable()};
};

TEST_F(MainWindow, HasTheEightTabsInOrder)
{
    start();
    std::vector<std::string> captions;
    // pages() gives the tabs in their display order, which the ElementsAre below checks.
    for (ui::TabSheet* page : shell.control<ui::PageControl>("PageControl1").pages()) {
        captions.push_back(page->caption());
    }
    EXPECT_THAT(captions, ElementsAre("Main", "What-if", "Record View", "View Tables", "Impaired Subwatersheds",
                                      "About Zorv and Tamb", "Version History", "Credits"));
    // After startup the Main tab is the highlighted one.
    EXPECT_TRUE(shell.control<ui::TabSheet>("TS_Main").highlighted());
}

TEST_F(MainWindow, InformationTabsLoadTheirDocumentsEachTimeTheyAreShown)
{
    start();
    ASSERT_TRUE(chooseTab("TS_Credits"));
    EXPECT_THAT(viewerText("CreditsRE"), HasSubstr("Credits of the program"));
    EXPECT_TRUE(shell.control<ui::TabSheet>("TS_Credits").highlighted());
    EXPECT_FALSE(shell.control<ui::TabSheet>("TS_Main").highlighted());

    // The credits file is rewritten only after its first load. Seeing the new text later proves
    // the tab reads the file again each time it is shown.
    folder.writeFile("CREDITS_Verdalis.rtf", "{\\rtf1\\ansi Credits renewed\\par}");
    ASSERT_TRUE(chooseTab("TS_VersionChanges"));
    EXPECT_THAT(viewerText("VersionChangesRE"), HasSubstr("Version history"));
    // Leaving an information tab empties its viewer, so nothing is kept between showings.
    EXPECT_THAT(viewerText("CreditsRE"), IsEmpty());
    ASSERT_TRUE(chooseTab("TS_Credits"));
    EXPECT_THAT(viewerText("CreditsRE"), HasSubstr("Credits renewed"));

    ASSERT_TRUE(chooseTab("TS_Subwatersheds"));
    EXPECT_THAT(viewerText("SubwatershedsRE"), HasSubstr("Impaired subwatersheds"));
    ASSERT_TRUE(chooseTab("TS_RecordView"));
    // Record View is not an information tab, yet moving to it still empties the viewers that were
    // shown before.
    EXPECT_THAT(viewerText("SubwatershedsRE"), IsEmpty());
    EXPECT_THAT(viewerText("VersionChangesRE"), IsEmpty());
    // Several loads in a row must raise no message and must leave the cursor back at its default.
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
    EXPECT_EQ(shell.application.cursor(), ui::Cursor::Default);
}

TEST_F(MainWindow, ReportAndPrintButtonsReachTheReportsCommands)
{
    start();
    ASSERT_TRUE(chooseTab("TS_Main"));
    // Before any calculation there is nothing to view, so the only result is a message pointing at
    // the CALCULATE button.
    ASSERT_TRUE(shell.control<ui::Button>("ViewResultsBtn").userClick());
    ASSERT_EQ(shell.dialogs.messageTexts().size(), 1u);
    EXPECT_THAT(shell.dialogs.messageTexts()[0], HasSubstr("CALCULATE button"));

    // The button's menu reruns CALCULATE with the detail switch on, after
    // the password.
    ASSERT_TRUE(shell.control<ui::RadioButton>("InZorvrb").userClick());
    std::vector<bool> detailedDuringCalculation;
    // Records the switch's value each time the Zorv calculation runs. This shows whether detail
    // was on during the run, not just before or after it.
    shell.parts.onCalculateZorv = [&] { detailedDuringCalculation.push_back(shell.batch.DetailedCalculations); };
    // Queues the answer to the password prompt that the menu item raises before it recalculates.
    reports::expectPassword(shell.application, "QuillFen");
    EXPECT_EQ(shell.control<ui::Button>("ViewResultsBtn").popupMenu(),
              &shell.control<ui::PopupMenu>("ViewResultsPopUp"));
    ASSERT_TRUE(shell.control<ui::MenuItem>("ViewDetailedCalculations1").userClick());
    // The switch was on for exactly one calculation and is off again afterwards.
    EXPECT_EQ(detailedDuringCalculation, std::vector<bool>{true});
    EXPECT_FALSE(shell.batch.DetailedCalculations);
    // No modal window is left waiting, so the queued password was consumed.
    EXPECT_EQ(shell.application.pendingModals(), 0u);
    // The recorded method wrote no log, so there is still nothing to view.
    EXPECT_EQ(shell.dialogs.messageTexts().size(), 2u);

    ASSERT_TRUE(chooseTab("TS_Credits"));
    // Printing sends one job whose text is the viewer's document, then shows PrintLBL2 with a
    // confirmation.
    ASSERT_TRUE(shell.control<ui::Button>("CreditsPrintBtn").userClick());
    ASSERT_EQ(shell.dialogs.printJobs().size(), 1u);
    EXPECT_THAT(shell.dialogs.printJobs()[0].printout.text.text(), HasSubstr("Credits of the program"));
    EXPECT_TRUE(shell.control<ui::Label>("PrintLBL2").visible());
    EXPECT_EQ(shell.control<ui::Label>("PrintLBL2").caption(), "Document has been sent to the printer");

    ASSERT_TRUE(chooseTab("TS_ViewTables"));
    // On View Tables the print label PrintLBL4 stays hidden while the crops button is shown.
    EXPECT_FALSE(shell.control<ui::Label>("PrintLBL4").visible());
    EXPECT_TRUE(shell.control<ui::Button>("CropsBtn").visible());
}

TEST_F(MainWindow, ClearTableRecreatesTheUserTableEmptyAfterTheUsersYes)
{
    const std::string userTables = folder.path("UserTables");
    // The user table is made before start with one record. A No answer can then be seen to keep
    // it.
    assessment::CreateNewUserInputTable(userTables, "UserInputs.dbf");
    {
        // The block limits this Table object to appending the record before the program is
        // started.
        Table table;
        table.open(userTables, "UserInputs.dbf", TableType::Dbase);
        table.append();
        table.field("RecordName").setText("Kept");
        table.post();
    }
    start();
    auto& clear = shell.control<ui::MenuItem>("UserInputsClearItem");
    const std::string question =
        "Are you sure you want to DELETE your current UserInputs Table?\nYou will lose any saved information.";

    // The answer is queued before the click, because the click asks its question at once.
    shell.dialogs.answer(ui::Answer::No);
    ASSERT_TRUE(clear.userClick());
    EXPECT_EQ(shell.parts.userTable().recordCount(), 1u);

    shell.dialogs.answer(ui::Answer::Yes);
    ASSERT_TRUE(clear.userClick());
    // Both clicks ask the same question; only the Yes answer recreates the table.
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre(question, question));
    // After Yes the table is open again with no records, and the Main tab stays usable.
    EXPECT_TRUE(shell.parts.userTable().isOpen());
    EXPECT_EQ(shell.parts.userTable().recordCount(), 0u);
    EXPECT_TRUE(shell.control<ui::TabSheet>("TS_Main").enabled());
}

TEST_F(MainWindow, MissingDocumentIsReportedAndTheCursorRestored)
{
    // The document is removed before start so the program never sees it.
    folder.removeFile("SubWatersheds.rtf");
    start();
    chooseTab("TS_Subwatersheds");
    ASSERT_EQ(shell.dialogs.messages().size(), 1u);
    EXPECT_EQ(shell.dialogs.messages()[0].kind, ui::MessageKind::Error);
    EXPECT_THAT(shell.dialogs.messages()[0].text, HasSubstr("SubWatersheds.rtf"));
    // The hourglass shown for loading is replaced by the default cursor even though the load
    // failed.
    EXPECT_THAT(shell.application.cursorHistory(), ElementsAre(ui::Cursor::Hourglass, ui::Cursor::Default));
    EXPECT_THAT(viewerText("SubwatershedsRE"), IsEmpty());
}

TEST_F(MainWindow, RestoreBackupFollowsTheBackupFile)
{
    start();
    chooseTab("TS_RecordView");
    // With no backup file present the restore button starts disabled.
    EXPECT_FALSE(shell.control<ui::Button>("RestoreBackupBtn").enabled());
    // The backup is the user table's file name with ".bak" appended, under UserTables.
    folder.writeFile("UserTables/UserInputs.dbf.bak", "backup");
    // Leaving and reshowing Record View makes the program look for the backup again.
    chooseTab("TS_Main");
    chooseTab("TS_RecordView");
    EXPECT_TRUE(shell.control<ui::Button>("RestoreBackupBtn").enabled());
}

TEST_F(MainWindow, DrainageHelpSelectsTheSectionInMaroon)
{
    start();
    // The test checks that HelpLBL has a click handler and then calls the form's Label1Click
    // directly.
    ASSERT_TRUE(shell.control<ui::Label>("HelpLBL").onClick != nullptr);
    shell.form().Label1Click();
    // The help switches to the About tab that holds the manual.
    EXPECT_EQ(shell.control<ui::PageControl>("PageControl1").activePage()->name(), "TS_AboutZorvTamb");
    auto& manual = shell.control<ui::RichText>("ManualRE");
    // The selection runs from the section heading through the end of its "Some words" line.
    EXPECT_THAT(manual.selectedText(), ::testing::StartsWith("Calculating Surface and Subsurface"));
    EXPECT_THAT(manual.selectedText(), ::testing::EndsWith("Some words\n"));
    // The manual viewer gets the focus, so the selection is the one the user sees.
    EXPECT_EQ(shell.form().activeControl(), &manual);
    bool maroon = false;
    // Scans every run of every paragraph for the "Some words" text drawn in maroon.
    for (const auto& paragraph : manual.document().paragraphs()) {
        for (const auto& run : paragraph.runs) {
            maroon = maroon || (run.text.find("Some words") != std::string::npos && run.format.color == colors::maroon);
        }
    }
    EXPECT_TRUE(maroon);
}

TEST_F(MainWindow, DrainageHelpWithoutManualShowsOnlyTheManualError)
{
    folder.removeFile("Verdalis_Manual_ond.rtf");
    start();
    shell.form().Label1Click();
    // Only the manual error appears, so switching to the manual's tab does not add a second
    // message.
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Cannot Locate Verdalis Manual"));
}

TEST_F(MainWindow, ResizeKeepsTheLogFifteenPixelsFromTheRightEdge)
{
    start();
    shell.form().userResize(1000, 700);
    const auto& log = shell.control<ui::RichText>("CalcRichEdit");
    // For a width of 1000 the log's right edge must sit at 985.
    EXPECT_EQ(log.left() + log.width(), 1000 - 15);
}

TEST_F(MainWindow, ClosingClosesTheTableAndDeletesTheWorkingTables)
{
    start();
    // This working table file is made after startup, so it is the close itself that deletes it.
    folder.writeFile("FertInfoTbl.db", "working");
    // close() returns true when the window really closes.
    EXPECT_TRUE(shell.form().close());
    EXPECT_FALSE(folder.exists("FertInfoTbl.db"));
    EXPECT_FALSE(shell.parts.userTable().isOpen());
}

TEST_F(MainWindow, ClosingDuringADownloadDisconnectsAndStaysOpen)
{
    start();
    shell.form().show();
    // With the form shown, a hidden ExitBtn is the state this test treats as a download in
    // progress.
    shell.control<ui::Button>("ExitBtn").hide();
    // Closing is refused: close() returns false and the form stays visible.
    EXPECT_FALSE(shell.form().close());
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Closing Internet Connection, Please Wait..."));
    EXPECT_EQ(shell.dialogs.messages()[0].kind, ui::MessageKind::Information);
    // The last call the program made on its parts was the disconnect.
    EXPECT_EQ(shell.parts.calls.back(), "disconnect");
    // Refusing to close makes ExitBtn visible again.
    EXPECT_TRUE(shell.control<ui::Button>("ExitBtn").visible());
    EXPECT_TRUE(shell.form().visible());
}

TEST_F(MainWindow, StartButtonsShowTheToolbar)
{
    start();
    // The toolbar panel stays hidden until a start button is used.
    EXPECT_FALSE(shell.control<ui::Panel>("Panel1").visible());
    shell.form().show();
    // Pressing the Tamb start button hides the start panel and shows the toolbar.
    ASSERT_TRUE(shell.control<ui::Button>("TambBtn").userClick());
    EXPECT_FALSE(shell.control<ui::Panel>("StartPnl").visible());
    EXPECT_TRUE(shell.control<ui::Panel>("Panel1").visible());
}

// The name becomes the test's suffix. The folder is the program folder's name, and manuals lists
// the files written into it. shown is the manual file whose text must appear.
struct ManualCase {
    const char* name;
    const char* folder;
    std::vector<const char*> manuals;
    const char* shown; // nullptr: none
};

class ManualChoice : public ::testing::TestWithParam<ManualCase> {};

TEST_P(ManualChoice, FollowsTheInstallationFolder)
{
    const ManualCase& manual = GetParam();
    ProgramFolder folder(manual.folder);
    folder.addCompleteProgram();
    // The default manual is removed so only the files listed for the case exist.
    folder.removeFile("Verdalis_Manual_ond.rtf");
    for (const char* file : manual.manuals) {
        // Each manual's text is its own file name, so the viewer's text tells which file was
        // loaded.
        folder.writeFile(file, std::string("{\\rtf1\\ansi ") + file + "\\par}");
    }
    ProgramHarness shell(folder.executable());
    shell.start();
    shell.dialogs.clearRecords();
    // Showing the About tab is what loads the manual here.
    shell.control<ui::PageControl>("PageControl1").userSelectPage(shell.control<ui::TabSheet>("TS_AboutZorvTamb"));
    const std::string text = shell.control<ui::RichText>("ManualRE").document().text();
    // A null shown means the case expects only the missing manual error.
    if (manual.shown == nullptr) {
        EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Cannot Locate Verdalis Manual"));
    } else {
        EXPECT_THAT(text, HasSubstr(manual.shown));
        EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
    }
}

// The first two folder names share a word in different case, and neither takes the ond manual. The
// others prefer ond and fall back to telm. With neither file present the error is shown.
INSTANTIATE_TEST_SUITE_P(
    Folders, ManualChoice,
    ::testing::Values(
        ManualCase{"office_folder_takes_telm", "manual-Kavo-office", {"Verdalis_Manual_ond.rtf", "Verdalis_Manual_telm.rtf"},
                   "Verdalis_Manual_telm.rtf"},
        ManualCase{"office_folder_without_telm", "manual-kavo-only-ond", {"Verdalis_Manual_ond.rtf"}, nullptr},
        ManualCase{"other_folder_prefers_ond", "manual-other", {"Verdalis_Manual_ond.rtf", "Verdalis_Manual_telm.rtf"},
                   "Verdalis_Manual_ond.rtf"},
        ManualCase{"other_folder_falls_back_to_telm", "manual-other-telm", {"Verdalis_Manual_telm.rtf"},
                   "Verdalis_Manual_telm.rtf"},
        ManualCase{"no_manual", "manual-none", {}, nullptr}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace verdalis::testing
