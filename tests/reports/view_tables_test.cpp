/*
 * Tests the View Tables tab and its table viewer against real table files in a temporary program
 * folder. The fixture creates two tables in the crop-tables folder: Crops.db, with three columns
 * and three rows, and CoverCropTable.dbf, with twelve columns and two rows. It writes a
 * table-locations file mapping both names to that folder and copies an edit-lock password file, so
 * TableLookups can find the tables by name. ViewTablesTab holds one button per table; each opens
 * TViewTableDlg through the scripted application and has a popup item that lists table information
 * after a password check. The viewer opens tables read-only, a password on the edit-mode box makes
 * them writable, and that mode carries over to later tables until it is unchecked.
 */
#include "password_script.h"

#include "../tables/table_rows.h"
#include "../util/temp_folder.h"
#include "reports/password_sets.h"
#include "reports/view_table_dlg.h"
#include "reports/view_tables_tab.h"
#include "assessment/program_dirs.h"
#include "tables/table.h"
#include "assessment/table_lookups.h"
#include "ui/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace verdalis::reports {
namespace {

using Lines = std::vector<std::string>;

FieldDef textColumn(std::string name)
{
    // Every test column is a 20-character text field.
    return {.name = std::move(name), .type = FieldType::Text, .size = 20};
}

// Creates the file with one text column per name, then opens it and appends the rows.
void createTable(const std::filesystem::path& dir, std::string_view fileName, const std::vector<std::string>& columns,
                 const testing::TextRows& rows)
{
    std::vector<FieldDef> fields;
    for (const std::string& column : columns) {
        fields.push_back(textColumn(column));
    }
    Table::create(dir, fileName, TableType::ByExtension, fields);
    Table table;
    table.open(dir, fileName);
    testing::appendTextRows(table, rows);
}

// Reads one column of every row straight from the file, bypassing the viewer, so tests see what
// was actually saved.
std::vector<std::string> columnTexts(const std::filesystem::path& path, size_t column)
{
    Table table;
    table.open(path.parent_path(), path.filename().string());
    std::vector<std::string> texts;
    for (const auto& row : testing::allText(table)) {
        texts.push_back(row.at(column));
    }
    return texts;
}

class ViewTables : public ::testing::Test {
protected:
    ViewTables()
    {
        // The folder must exist before the tables are created in it.
        std::filesystem::create_directory(cropTables());
        createTable(cropTables(), "Crops.db", {"CropID", "CropName", "Yield"},
                    {{"1", "Corn", "150"}, {"2", "Soybeans", "45"}, {"3", "Wheat", "60"}});
        std::vector<std::string> twelve;
        for (int i = 1; i <= 12; ++i) {
            twelve.push_back("Column" + std::to_string(i));
        }
        // Only the first column gets values; twelve columns check that the viewer and the listing
        // show all of them.
        createTable(cropTables(), "CoverCropTable.dbf", twelve, {{"Rye"}, {"Oats"}});
        // Both tables map to the CropTables folder; other buttons, such as Curve_Number.db, have
        // no entry here.
        testing::writeFile(dirs.tableLocationsFile(),
                           "[TableLocations]\r\nCrops.db=\\CropTables\r\nCoverCropTable.dbf=\\CropTables\r\n");
        // Supplies the installation's edit-lock passwords that the viewer accepts besides the
        // master password.
        std::filesystem::copy_file(std::filesystem::path(VERDALIS_TEST_DATA) / "EditLock.ini",
                                   programDir.path() / "EditLock.ini");
        sheet.setCaption("View Tables");
    }

    std::filesystem::path cropTables() const { return dirs.CropTablesDir; }
    // Finds a table button by caption and throws logic_error when none matches, so a misspelt
    // caption fails the test.
    ui::Button& button(std::string_view caption)
    {
        for (ui::Button* b : tab.tableButtons) {
            if (b->caption() == caption) {
                return *b;
            }
        }
        throw std::logic_error("no button " + std::string(caption));
    }
    // The viewer is shown; the script acts in it and closes it with OK
    // unless it closed it otherwise.
    void expectViewer(std::function<void(TViewTableDlg&)> script = {})
    {
        // If the script left the dialog open, OK closes it, so every expected modal ends and
        // pendingModals can reach zero.
        application.expectModal("ViewTableDlg", [script](ui::Form& form) {
            auto& dlg = static_cast<TViewTableDlg&>(form);
            if (script) {
                script(dlg);
            }
            if (dlg.modalResult() == ui::ModalResult::None) {
                dlg.OKBtn->userClick();
            }
        });
    }
    Lines infoLines() const
    {
        Lines lines;
        for (size_t i = 0; i < tab.RichEdit4->lineCount(); ++i) {
            lines.push_back(tab.RichEdit4->line(i));
        }
        return lines;
    }

    // Declared first so the folder exists before dirs and everything built from it; members are
    // constructed in declaration order.
    testing::TempFolder programDir;
    ProgramDirs dirs = ProgramDirs::under(programDir.path());
    ui::ScriptedDialogs dialogs;
    ui::ScriptedApplication application;
    ui::BatchState batch;
    TableLookups lookups{dirs, dialogs, batch};
    TPasswordDlg passwordDlg;
    TViewTableDlg viewer{dialogs, application, passwordDlg, dirs};
    ui::Form mainWindow{"Form1"};
    // The tab's popup menus belong to this form, as a test checks.
    ui::PageControl& pages = mainWindow.add<ui::PageControl>("PageControl1");
    ui::TabSheet& sheet = pages.add<ui::TabSheet>("TS_ViewTables");
    ViewTablesTab tab{sheet, viewer, passwordDlg, lookups, dialogs, application};
};

TEST_F(ViewTables, TabHoldsOneButtonPerTableWithItsMenu)
{
    // Fourteen buttons; the first and last captions fix the order, with the user-input table last.
    ASSERT_EQ(tab.tableButtons.size(), 14u);
    EXPECT_EQ(tab.tableButtons.front()->caption(), "Yields_And_N_Factors.DB");
    EXPECT_EQ(tab.tableButtons.back()->caption(), "UserInputs.dbf");
    for (ui::Button* b : tab.tableButtons) {
        ASSERT_NE(b->popupMenu(), nullptr) << b->caption();
        ASSERT_EQ(b->popupMenu()->items().size(), 1u) << b->caption();
        // Only the last button, the user table, offers Clear Table; every other button offers the
        // information listing.
        const bool userTable = b == tab.tableButtons.back();
        EXPECT_EQ(b->popupMenu()->items()[0]->caption(), userTable ? "Clear Table" : "List/View Table Info");
        EXPECT_EQ(b->popupMenu()->form(), &mainWindow);
    }
    EXPECT_FALSE(tab.TableInfoGroup->visible());

    int clears = 0;
    tab.onClearUserTable = [&] { ++clears; };
    // Clear Table just calls the onClearUserTable callback.
    tab.tableButtons.back()->popupMenu()->items()[0]->userClick();
    EXPECT_EQ(clears, 1);
}

TEST_F(ViewTables, ViewerShowsTheTableReadOnlyAndOkClosesIt)
{
    expectViewer([](TViewTableDlg& dlg) {
        // The caption joins the title and the table name with five spaces.
        EXPECT_EQ(dlg.caption(), "View Tables:     Crops.db");
        const ui::GridSource& grid = *dlg.DBGrid1->source();
        EXPECT_EQ(grid.rowCount(), 3);
        EXPECT_EQ(grid.columnCount(), 3);
        EXPECT_EQ(grid.columnName(1), "CropName");
        EXPECT_EQ(grid.cellText(1, 1), "Soybeans");
        EXPECT_EQ(grid.currentRow(), 0);
        // Outside edit mode the grid refuses edits and the Edit navigator button is disabled.
        EXPECT_FALSE(dlg.DBGrid1->userEditCell(1, 1, "Barley"));
        EXPECT_FALSE(dlg.NavEdit->enabled());
        // Moving the grid to row 2 moves the table's current record, so CropName reads the third
        // row.
        EXPECT_TRUE(dlg.DBGrid1->userMoveToRow(2));
        EXPECT_EQ(dlg.Table1.field("CropName").asText(), "Wheat");
    });
    button("Crops.db").userClick();
    EXPECT_EQ(application.pendingModals(), 0u);
    // After OK the table is closed, the caption is back to the plain title, and the file is
    // unchanged.
    EXPECT_FALSE(viewer.TableOpen());
    EXPECT_EQ(viewer.caption(), "View Tables");
    EXPECT_EQ(columnTexts(cropTables() / "Crops.db", 1), (Lines{"Corn", "Soybeans", "Wheat"}));
}

TEST_F(ViewTables, MissingTablesAreNotShown)
{
    std::filesystem::remove(cropTables() / "Crops.db");
    button("Crops.db").userClick();        // the file is gone
    button("Curve_Number.db").userClick(); // no location is configured
    EXPECT_FALSE(viewer.TableOpen());
    // The lookup reports each itself; the viewer adds nothing.
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST_F(ViewTables, SecondViewAfterTheCloseBoxNamesOnlyTheSecondTable)
{
    // The close box leaves the table open and the caption still naming it.
    expectViewer([](TViewTableDlg& dlg) { dlg.userClose(); });
    button("Crops.db").userClick();
    EXPECT_TRUE(viewer.TableOpen());
    EXPECT_EQ(viewer.caption(), "View Tables:     Crops.db");

    // Viewing the next table replaces the first: the caption names only the second table, and OK
    // then closes it.
    expectViewer([](TViewTableDlg& dlg) {
        EXPECT_EQ(dlg.caption(), "View Tables:     CoverCropTable.dbf");
        EXPECT_EQ(dlg.DBGrid1->source()->columnCount(), 12);
    });
    button("CoverCropTable.dbf").userClick();
    EXPECT_FALSE(viewer.TableOpen());
}

TEST_F(ViewTables, RefusedEditLockKeepsTheTableReadOnlyOnTheSameRecord)
{
    expectViewer([this](TViewTableDlg& dlg) {
        // Row 1 is the second record; recordNumber counts from 1, so it reads 2 below.
        dlg.DBGrid1->userMoveToRow(1);
        // "QFen" opens the table information, not the edit lock.
        expectPassword(application, "QFen");
        dlg.EditModechkbox->userClick();
        // A refused password shows one message and leaves the box unchecked and the table
        // read-only on the same record.
        EXPECT_EQ(dialogs.messageTexts(), (Lines{"The Password you have entered is not valid."}));
        EXPECT_FALSE(dlg.EditModechkbox->checked());
        EXPECT_TRUE(dlg.Table1.readOnly());
        EXPECT_EQ(dlg.Table1.recordNumber(), 2u);

        // Cancelling the password prompt adds no message.
        expectPasswordCancelled(application);
        dlg.EditModechkbox->userClick();
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_FALSE(dlg.EditModechkbox->checked());
        EXPECT_FALSE(dlg.DBGrid1->userEditCell(1, 1, "Barley"));
    });
    button("Crops.db").userClick();
    EXPECT_EQ(application.pendingModals(), 0u);
}

TEST_F(ViewTables, GrantedEditModeCarriesToTheNextTableUntilUnchecked)
{
    expectViewer([this](TViewTableDlg& dlg) {
        // Row 2 is record 3; granting edit mode keeps that record and puts the table in Edit
        // state.
        dlg.DBGrid1->userMoveToRow(2);
        expectPassword(application, "SedgeMeadowBank"); // one of the installation's passwords
        dlg.EditModechkbox->userClick();
        EXPECT_TRUE(dlg.EditModechkbox->checked());
        EXPECT_FALSE(dlg.Table1.readOnly());
        EXPECT_EQ(dlg.Table1.recordNumber(), 3u);
        EXPECT_EQ(dlg.Table1.state(), Table::State::Edit);
    });
    button("Crops.db").userClick();

    // The next viewer opens with edit mode still granted, without asking for a password.
    expectViewer([](TViewTableDlg& dlg) {
        EXPECT_TRUE(dlg.EditModechkbox->checked());
        EXPECT_FALSE(dlg.Table1.readOnly());
        EXPECT_TRUE(dlg.DBGrid1->userEditCell(0, 0, "Cereal rye"));
        // Leaving the grid posts the edit and returns to Browse, and the change reaches the file.
        dlg.DBGrid1->userLeave();
        EXPECT_EQ(dlg.Table1.state(), Table::State::Browse);

        dlg.EditModechkbox->userClick(); // unchecking needs no password
        EXPECT_TRUE(dlg.Table1.readOnly());
    });
    button("CoverCropTable.dbf").userClick();
    EXPECT_EQ(columnTexts(cropTables() / "CoverCropTable.dbf", 0), (Lines{"Cereal rye", "Oats"}));

    // After unchecking, the next table opens read-only again, and no message appeared at any
    // point.
    expectViewer([](TViewTableDlg& dlg) { EXPECT_TRUE(dlg.Table1.readOnly()); });
    button("Crops.db").userClick();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(application.pendingModals(), 0u);
}

TEST_F(ViewTables, LeavingTheGridPostsAnEditButNotAnInsert)
{
    expectViewer([this](TViewTableDlg& dlg) {
        expectPassword(application, "QuillFen");
        dlg.EditModechkbox->userClick();
        // Cell (1, 2) is the Yield of the second row; once leaving the grid posts it, the file
        // holds 48.
        EXPECT_TRUE(dlg.DBGrid1->userEditCell(1, 2, "48"));
        EXPECT_EQ(dlg.DBGrid1->source()->cellText(1, 2), "48");
        EXPECT_TRUE(dlg.NavPost->enabled());
        dlg.DBGrid1->userLeave();
        EXPECT_EQ(dlg.Table1.state(), Table::State::Browse);
        EXPECT_EQ(columnTexts(cropTables() / "Crops.db", 2), (Lines{"150", "48", "60"}));

        // An inserted row is not posted by leaving the grid: the table stays in Insert, and Cancel
        // drops the row.
        dlg.NavInsert->userClick();
        EXPECT_EQ(dlg.DBGrid1->source()->rowCount(), 4);
        EXPECT_TRUE(dlg.DBGrid1->userEditCell(3, 1, "Barley"));
        dlg.DBGrid1->userLeave();
        EXPECT_EQ(dlg.Table1.state(), Table::State::Insert);
        dlg.NavCancel->userClick();
        EXPECT_EQ(dlg.DBGrid1->source()->rowCount(), 3);
    });
    button("Crops.db").userClick();
    // The file keeps three rows, with the edit made before the insert.
    EXPECT_EQ(columnTexts(cropTables() / "Crops.db", 2), (Lines{"150", "48", "60"}));
}

TEST_F(ViewTables, LeadingColumnsAreProtectedOnlyWhenAsked)
{
    struct Case {
        bool firstTwo;
        bool firstThree;
        std::vector<bool> readOnly;
    };
    const Case cases[] = {
        {true, false, {true, true, false}},
        {false, true, {true, true, true}},
        {false, false, {false, false, false}},
    };
    // Editable, so that only the protection makes a column read-only.
    viewer.ViewTable(cropTables() / "Crops.db", false, false);
    // Edit mode is granted once, and the later ViewTable calls keep it.
    expectPassword(application, "QuillFen");
    viewer.EditModechkbox->userClick();
    ASSERT_FALSE(viewer.DBGrid1->readOnly());
    for (const Case& c : cases) {
        // firstTwo protects columns 0 and 1, firstThree protects 0 to 2, and neither flag leaves
        // all three editable.
        viewer.ViewTable(cropTables() / "Crops.db", c.firstTwo, c.firstThree);
        std::vector<bool> readOnly;
        for (int column = 0; column < 3; ++column) {
            readOnly.push_back(viewer.DBGrid1->columnReadOnly(column));
        }
        EXPECT_EQ(readOnly, c.readOnly) << c.firstTwo << c.firstThree;
    }
}

TEST_F(ViewTables, NavigatorMovesAndChangesOnlyAWritableTable)
{
    expectViewer([this](TViewTableDlg& dlg) {
        // Read-only on the first record: First is off, and no button that changes data is enabled.
        EXPECT_FALSE(dlg.NavFirst->enabled());
        EXPECT_FALSE(dlg.NavInsert->enabled());
        EXPECT_FALSE(dlg.NavDelete->enabled());
        // Last moves to row 2 and disables Next; Prior then returns to the second record.
        dlg.NavLast->userClick();
        EXPECT_EQ(dlg.DBGrid1->source()->currentRow(), 2);
        EXPECT_FALSE(dlg.NavNext->enabled());
        dlg.NavPrior->userClick();
        EXPECT_EQ(dlg.Table1.field("CropName").asText(), "Soybeans");

        expectPassword(application, "QuillFen");
        dlg.EditModechkbox->userClick();
        dlg.NavCancel->userClick(); // leave the edit the lock starts
        EXPECT_TRUE(dlg.NavDelete->enabled());
        // Answers are used in order: the first Delete is declined and the second confirmed, each
        // asking once.
        dialogs.answer(ui::Answer::No).answer(ui::Answer::Yes);
        dlg.NavDelete->userClick();
        EXPECT_EQ(dlg.DBGrid1->source()->rowCount(), 3);
        dlg.NavDelete->userClick();
        EXPECT_EQ(dlg.DBGrid1->source()->rowCount(), 2);
        EXPECT_EQ(dialogs.messageTexts(), (Lines{"Delete record?", "Delete record?"}));
    });
    button("Crops.db").userClick();
    // Only the current record, Soybeans, was deleted in the file.
    EXPECT_EQ(columnTexts(cropTables() / "Crops.db", 1), (Lines{"Corn", "Wheat"}));
}

TEST_F(ViewTables, TableInfoListsLocationSizeAndColumnsUntilCleared)
{
    // This password opens the information listing but not the edit lock, as another test shows.
    expectPassword(application, "QFen");
    tab.tableButtons[11]->popupMenu()->items()[0]->userClick(); // CoverCropTable.dbf
    EXPECT_TRUE(tab.TableInfoGroup->visible());
    const Lines lines = infoLines();
    // 17 lines: heading, location, record count, column count, one line per column (12), and a
    // closing blank line.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "CoverCropTable.dbf:");
    EXPECT_EQ(lines[1], "    Hard Drive Location: " + cropTables().string());
    EXPECT_EQ(lines[2], "    Num Records: 2");
    EXPECT_EQ(lines[3], "    Num Columns: 12");
    EXPECT_EQ(lines[4], "        Column1");
    EXPECT_EQ(lines[15], "        Column12");
    EXPECT_EQ(lines[16], " ");

    expectPassword(application, "tresko");
    tab.ListViewTableInfo1Click(button("Crops.db"));
    // A second listing is appended: Crops.db adds 4 + 3 + 1 = 8 lines.
    EXPECT_EQ(infoLines().size(), 17u + 8u);

    tab.PrintLBL4->show();
    // Clearing empties the listing and hides the print label.
    tab.ClearColNamesBtn->userClick();
    EXPECT_TRUE(infoLines().empty());
    EXPECT_FALSE(tab.PrintLBL4->visible());
}

TEST_F(ViewTables, TableInfoRefusals)
{
    expectPassword(application, "QFen");
    // No location is configured: the lookup reports that itself, the tab adds "Error getting Table
    // Info", and the group still shows.
    tab.ListViewTableInfo1Click(button("Curve_Number.db"));
    EXPECT_TRUE(tab.TableInfoGroup->visible());
    expectPassword(application, "SedgeMeadowBank"); // an edit-lock password only
    tab.ListViewTableInfo1Click(button("Crops.db"));
    // A password that opens only the edit lock is refused with "Password Invalid!", and the group
    // is hidden.
    EXPECT_FALSE(tab.TableInfoGroup->visible());
    expectPasswordCancelled(application);
    // Cancelling adds no message, so three messages in all.
    tab.ListViewTableInfo1Click(button("Crops.db"));

    // The lookup's own report of the missing location comes first.
    const Lines messages = dialogs.messageTexts();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(Lines(messages.begin() + 1, messages.end()), (Lines{"Error getting Table Info", "Password Invalid!"}));
    EXPECT_TRUE(infoLines().empty());
    EXPECT_EQ(application.pendingModals(), 0u);
}

TEST_F(ViewTables, PrintButtonOfTheGroupPrintsTheListing)
{
    tab.PrintTableInfoBtn->userClick(); // nothing listed yet
    EXPECT_TRUE(dialogs.printJobs().empty());
    expectPassword(application, "QuillFen");
    tab.ListViewTableInfo1Click(button("Crops.db"));
    tab.PrintTableInfoBtn->userClick();
    ASSERT_EQ(dialogs.printJobs().size(), 1u);
    // The job holds the eight lines of the Crops.db listing, and the tab's print label shows.
    EXPECT_EQ(dialogs.printJobs()[0].printout.text.paragraphCount(), 8u);
    EXPECT_TRUE(tab.PrintLBL4->visible());
    EXPECT_EQ(tab.PrintLBL4->caption(), "Document printed");
}

// isEditLockPassword accepts the master password in any folder, and once a password file is
// present also its entries, matched case-sensitively.
TEST(EditLockPasswords, MasterPasswordAndTheInstallationsOwn)
{
    testing::TempFolder programDir;
    EXPECT_TRUE(isEditLockPassword(programDir.path(), "QuillFen"));
    // Without the file only the master password opens the lock; a missing
    // key must not read as its "error" marker.
    for (const char* refused : {"error", "", "QFen", "tresko", "quillfen"}) {
        EXPECT_FALSE(isEditLockPassword(programDir.path(), refused)) << refused;
    }

    std::filesystem::copy_file(std::filesystem::path(VERDALIS_TEST_DATA) / "EditLock.ini",
                               programDir / "editlock.INI");
    // Every password in the file must be accepted and be 9 to 16 characters long.
    const std::vector<std::string> further = readEditLockPasswords(programDir / "EditLock.ini");
    ASSERT_EQ(further.size(), 10u);
    for (const std::string& password : further) {
        EXPECT_TRUE(isEditLockPassword(programDir.path(), password)) << password;
        EXPECT_GE(password.size(), 9u);
        EXPECT_LE(password.size(), 16u);
    }
    EXPECT_TRUE(isEditLockPassword(programDir.path(), "RiparianBuffer"));
    // Matching is case-sensitive: the lower-case form is refused.
    EXPECT_FALSE(isEditLockPassword(programDir.path(), "riparianbuffer"));
    // The error marker is refused even with the file present.
    EXPECT_FALSE(isEditLockPassword(programDir.path(), "error"));
}

} // namespace
} // namespace verdalis::reports
