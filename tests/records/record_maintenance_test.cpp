// Around the user table: Search Records, the row actions of the grid
// (copy, cut, paste, delete) with the record clipboard, and Restore Backup.
#include "records_fixture.h"
#include "records/record_clipboard.h"
#include "assessment/user_input_table.h"

#include <filesystem>
#include <fstream>

namespace verdalis::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

const std::vector<Columns> savedRecords{
    {{"RecordName", "Field A"}, {"ModeType", "Zorv"}, {"County", "Birch"}, {"TRACTNUM", "12\" strip"}},
    {{"RecordName", "Field B"}, {"ModeType", "ZorvTamb"}, {"County", "Alder"}, {"BMPS", "1,4"},
     {"BMPWidths", "30,-1"}, {"NutrientID", "201,105"}, {"NutrientLB", "3,2.5"}, {"FieldACRES", "40"}},
    {{"RecordName", "Another"}, {"ModeType", "Tamb"}, {"County", "Alder"}, {"CalendarYR", "2015"}},
};

class RecordMaintenance : public RecordsTest {
protected:
    RecordMaintenance() : RecordsTest("record-maintenance")
    {
        appendRecords(userTable(), savedRecords);
        start();
    }

    // The grid whose selected rows the clipboard actions copy, cut and delete; rows are counted
    // from zero in table order, as the cut-and-paste test shows.
    ui::Grid& grid() { return shell.form().DBGrid1; }
    records::RecordClipboard& clipboard() { return *shell.windows.recordClipboard; }

    // Adds each listed row to the grid's selection and never clears earlier picks, so two calls
    // build one selection.
    void selectRows(std::initializer_list<int> rows)
    {
        for (const int row : rows) {
            grid().setRowSelected(row, true);
        }
    }

    // Searches as the user does: the column chosen, the text typed, OK.
    void search(std::string column, std::string text)
    {
        // The handler is queued before the click because the locator dialog opens modally inside
        // onClick. An empty column leaves the dialog's column choice as it was, which the refusal
        // cases use to get "Not Enough Info".
        shell.application.expectModal("RecordLocatorDlg", [column, text](ui::Form& form) {
            auto& dialog = static_cast<records::TRecordLocatorDlg&>(form);
            if (!column.empty()) {
                dialog.FieldNameCB->userSelectText(column);
            }
            dialog.RecordItemED->userSetText(text);
            form.setModalResult(ui::ModalResult::Ok);
        });
        shell.form().SearchBtn.onClick();
    }

    // Name of the record under the table cursor, used to tell whether a search moved the cursor or
    // kept it.
    std::string currentName() { return table().field("RecordName").asText(); }
};

TEST_F(RecordMaintenance, SearchFindsByTheBeginningOfAValueIgnoringCaseAndLoadsIt)
{
    const auto& columns = shell.windows.dialogs.RecordLocatorDlg->FieldNameCB->items();
    // "al" matches "Alder" by its beginning, ignoring case; Field B is the first row in table
    // order with that county, so it is found and loaded ahead of Another.
    search("County", "al");
    EXPECT_EQ(columns.size(), 48u);
    // The last choice is the combined name-and-type column that the second search below uses.
    EXPECT_EQ(columns.back(), "RecordName, ModeType");
    EXPECT_EQ(currentName(), "Field B");
    EXPECT_THAT(changes, ::testing::Contains("county Alder")) << "the record found is loaded";

    // In the combined column the typed text is split at the comma: "anoth" matches the name
    // Another and "TAM" matches its type Tamb, despite the blanks around the comma and the
    // different case.
    search("RecordName, ModeType", "anoth , TAM");
    EXPECT_EQ(currentName(), "Another");
}

TEST_F(RecordMaintenance, SearchRefusalsKeepTheCurrentRecord)
{
    // The cursor starts on the last record, Another, so any refusal that moved it would show in
    // currentName.
    records().moveListCursor(&Table::last);
    const struct {
        std::string column;
        std::string text;
        std::string message;
    } cases[] = {
        {"", "Field", "Not Enough Info"},
        {"County", "", "Not Enough Info"},
        {"RecordName, ModeType", "Field A", "Invalid Input in Record Name"},
        {"RecordName, ModeType", "Field, A, Zorv", "Invalid Input in Record Name"},
        {"County", "Oak", "Oak not found"},
        {"CalendarYR", "abc", "abc not found"},
    };
    // The combined column refuses both one part and three parts, and a value not found is named in
    // its message, as the cases above show.
    for (const auto& refused : cases) {
        // Message records are cleared on each pass so ElementsAre sees only the current search's
        // message.
        shell.dialogs.clearRecords();
        search(refused.column, refused.text);
        EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre(refused.message)) << refused.column << " " << refused.text;
        EXPECT_EQ(currentName(), "Another");
    }
}

TEST(RecordClipboardRows, ValuesWithCommasQuotesAndOuterBlanksComeBackWhole)
{
    const std::vector<std::vector<std::string>> cases{
        {"Field B", "1,4", "30,-1", "", "2015"},
        {"12\" strip", "say \"hi\", then go", " leading", ""},
        {"", "", ""},
        {"\"", ",", "\"\""},
    };
    for (const auto& values : cases) {
        // Each case must survive a round trip through one clipboard line: blanks, empty values, a
        // lone quote and a lone comma all come back unchanged.
        EXPECT_EQ(records::clipboardValues(records::clipboardRow(values)), values) << records::clipboardRow(values);
    }
    // Only the value holding a comma is quoted, and the trailing empty value leaves a final comma:
    // {"a", "1,4", ""} gives a,"1,4",
    EXPECT_EQ(records::clipboardRow({"a", "1,4", ""}), "a,\"1,4\",");
}

TEST_F(RecordMaintenance, CutTwoRowsThenPasteGivesThemBackWithAllTheirColumns)
{
    const auto before = readRecords(userTable());
    selectRows({0, 1});
    // Unlike Delete, Cut removes the selected rows without asking, then clears the selection.
    clipboard().CutSelectedRecords1Click();

    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty()) << "a cut deletes without asking";
    EXPECT_EQ(table().recordCount(), 1u);
    EXPECT_THAT(grid().selectedRows(), IsEmpty());
    EXPECT_EQ(clipboard().rows().size(), 2u);

    clipboard().PasteSelectedRecords1Click();
    EXPECT_THAT(shell.dialogs.messageTexts(), IsEmpty());
    EXPECT_THAT(changes, IsEmpty()) << "neither cutting nor pasting loads a record";
    const auto after = readRecords(userTable());
    // Pasted rows are appended after the one remaining record in the order they were copied, so
    // the table reads Another, Field A, Field B.
    EXPECT_THAT(after, ElementsAre(before[2], before[0], before[1]));
}

TEST_F(RecordMaintenance, CopyKeepsTheCurrentRecordAndDeleteAsksFirst)
{
    records().moveListCursor(&Table::last);
    selectRows({0, 2});
    clipboard().CopySelectedRecords1Click();
    EXPECT_EQ(currentName(), "Another");
    EXPECT_THAT(changes, IsEmpty());
    ASSERT_EQ(clipboard().rows().size(), 2u);
    // Rows are copied in selection order, so Field A comes first; its quoted TRACTNUM value has
    // its inner quote doubled.
    EXPECT_TRUE(clipboard().rows()[0].starts_with("Field A,Zorv,,\"12\"\" strip\","));

    // The answer is queued before the click; No leaves all three records in place.
    shell.dialogs.answer(ui::Answer::No);
    clipboard().DeleteSelectedRecords1Click();
    EXPECT_THAT(shell.dialogs.messageTexts(),
                ElementsAre("Are you sure you want to DELETE 2 record(s) from your table?"));
    EXPECT_EQ(table().recordCount(), 3u);

    shell.dialogs.answer(ui::Answer::Yes);
    // Yes deletes rows 0 and 2. Field B is the only record left, so it becomes current and the
    // only entry on the name list, written as "name=type".
    clipboard().DeleteSelectedRecords1Click();
    EXPECT_EQ(table().recordCount(), 1u);
    EXPECT_EQ(currentName(), "Field B");
    auto& names = shell.form().values.RecordNameList;
    EXPECT_THAT(names, ElementsAre("Field B=ZorvTamb"));
    EXPECT_THAT(grid().selectedRows(), IsEmpty());
}

TEST_F(RecordMaintenance, APasteRowAColumnRefusesIsLeftOutWithAMessageNamingTheColumn)
{
    selectRows({0, 1});
    // The copy is taken from the first table; the clipboard rows must outlast the switch to the
    // second table below.
    clipboard().CopySelectedRecords1Click();
    // A list whose names are short: "Field A" and "Field B" do not fit.
    std::vector<FieldDef> columns = assessment::userInputColumns();
    // A six-character first column cannot hold the seven-character names "Field A" and "Field B",
    // so every pasted row is refused.
    columns[0].size = 6;
    columns[2].type = FieldType::Float;
    columns[2].size = 10;
    Table::create(folder.path("UserTables"), "Short.dbf", TableType::Dbase, columns);
    shell.form().values.UserTablePath = folder.path("UserTables/Short.dbf");
    records().OpenATable();

    // Each refused row is skipped whole with its own message, numbered from 1, so the new table
    // stays empty.
    clipboard().PasteSelectedRecords1Click();
    const auto messages = shell.dialogs.messageTexts();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0], ::testing::StartsWith("Copied record 1 was not pasted:\n"));
    EXPECT_THAT(messages[0], ::testing::HasSubstr("RecordName"));
    EXPECT_EQ(table().recordCount(), 0u) << "no half-filled record";
}

TEST_F(RecordMaintenance, RestoreBackupReplacesTheTableOrLeavesItAsItWas)
{
    auto& restore = *shell.windows.backupRestore;
    // With no .bak file beside the user table, restoring only reports it; the open table and its
    // three records are untouched.
    restore.RestoreBackupBtnClick();
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("No UserInputs Backup File Found"));
    EXPECT_TRUE(table().isOpen());
    EXPECT_EQ(table().recordCount(), 3u);

    // A backup that cannot be read: the table stays, open.
    fs::create_directory(folder.path("UserTables/UserInputs.dbf.bak"));
    EXPECT_ANY_THROW(restore.RestoreBackupBtnClick());
    EXPECT_TRUE(table().isOpen());
    EXPECT_EQ(table().recordCount(), 3u);
    fs::remove(folder.path("UserTables/UserInputs.dbf.bak"));

    const std::string backup = folder.path("UserTables/UserInputs.dbf.bak");
    // The real backup is built as a new user-input table holding only Field B, then copied to the
    // .bak name beside UserInputs.dbf.
    assessment::CreateNewUserInputTable(folder.path("lists"), "Saved.dbf");
    appendRecords(folder.path("lists/Saved.dbf"), {savedRecords[1]});
    fs::copy_file(folder.path("lists/Saved.dbf"), backup);
    shell.dialogs.clearRecords();
    // A successful restore replaces the table's contents, so one record remains, and it reopens
    // without loading that record into the inputs.
    restore.RestoreBackupBtnClick();
    EXPECT_THAT(shell.dialogs.messageTexts(), ElementsAre("Backup Restored"));
    EXPECT_EQ(table().recordCount(), 1u);
    EXPECT_EQ(readRecords(userTable()).front().at("RecordName"), "Field B");
    EXPECT_THAT(changes, IsEmpty()) << "reopening loads no record";
}

} // namespace
} // namespace verdalis::testing
