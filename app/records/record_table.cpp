// Opening, fetching, deleting and the cursor moves of the user table.
#include "records/record_table.h"

#include "records/record_texts.h"
#include "assessment/reference_lists.h"
#include "assessment/user_input_table.h"
#include "util/case_insensitive_path.h"
#include "util/directory_listings.h"
#include "util/field_split.h"
#include "util/text_case.h"

#include <algorithm>
#include <filesystem>

namespace verdalis::records {

namespace {

namespace fs = std::filesystem;

// This file is only tested for existence in CropTablesDir, with the name matched ignoring case;
// the cover crop names themselves come from readCoverCropNames.
inline constexpr std::string_view coverCropTable = "CoverCropTable.dbf";
// GetRecordBtnClick locates records by this column, and Table1BeforeDelete reads it to drop the
// record's name from RecordNameList.
inline constexpr std::string_view recordNameColumn = "RecordName";
// Where the list button sits on the Record View tab's panel.
inline constexpr ui::Geometry processListGeometry{146, 6, 130, 25};

} // namespace

// The header declares table_ before gridSource_, so the table exists when the grid source binds to
// it. The list button is built before wireControls runs, so every control it wires already exists.
RecordTable::RecordTable(assessment::TForm1& form, const assessment::MainFormServices& services, const TableLookups& lookups,
                         RecordLoadParts& loadParts)
    : form_(form), dialogs_(services.dialogs), batch_(services.batch), lookups_(lookups), loadParts_(loadParts),
      gridSource_(table_, services.dialogs)
{
    buildProcessListButton();
    wireControls();
}

void RecordTable::buildProcessListButton()
{
    auto& panel = form_.GridViewPnl;
    ProcessListBtn = &panel.add<ui::Button>("ProcessListBtn", std::string(texts::processListCaption));
    ProcessListBtn->setGeometry(processListGeometry);
    auto& menu = form_.add<ui::PopupMenu>("ProcessListPopup");
    IgnoreMuNamewhenprocessing1 =
        &menu.add<ui::MenuItem>("IgnoreMuNamewhenprocessing1", std::string(texts::ignoreMuName));
    // The lambda captures the item pointer rather than this and toggles the item's own check mark,
    // which is the mark that ignoreMuNameWhenProcessing reads.
    IgnoreMuNamewhenprocessing1->onClick = [ignore = IgnoreMuNamewhenprocessing1] {
        ignore->setChecked(!ignore->checked());
    };
    ProcessListBtn->setPopupMenu(&menu);
}

void RecordTable::wireControls()
{
    // Every cursor move, whether from locate, the navigator or a list run, passes through
    // Table1AfterScroll, which loads the record unless SuppressRecordLoad is set.
    table_.setAfterScroll([this](Table&) { Table1AfterScroll(); });
    table_.setBeforeDelete([this](Table&) { return Table1BeforeDelete(); });

    form_.SaveBtn.onClick = [this] { SaveBtnClick(); };
    form_.NewRecordBtn.onClick = [this] { NewRecordBtnClick(); };
    form_.GetRecordBtn.onClick = [this] { GetRecordBtnClick(); };

    auto& grid = form_.DBGrid1;
    // Pairs each navigator button with the matching Table move through a pointer to member. Clicks
    // while no table is open do nothing.
    const std::pair<ui::Button*, void (Table::*)()> moves[] = {
        {&form_.NavFirstBtn, &Table::first}, {&form_.NavPriorBtn, &Table::prior},
        {&form_.NavNextBtn, &Table::next},   {&form_.NavLastBtn, &Table::last},
    };
    for (const auto& [button, tableMove] : moves) {
        // The member pointer is copied into the handler because tableMove refers into the local
        // array, which ends when wireControls returns.
        button->onClick = [this, &grid, move = tableMove] {
            if (table_.isOpen()) {
                (table_.*move)();
                grid.refresh();
            }
        };
    }
    form_.NavDeleteBtn.onClick = [this] { NavDeleteBtnClick(); };
}

std::string RecordTable::currentRecordField(std::string_view column)
{
    // Each guard yields empty text: no open table, a cursor past the end, an empty table, or a
    // column this table lacks.
    if (!table_.isOpen() || table_.eof() || table_.recordCount() == 0 || !table_.hasField(column)) {
        return {};
    }
    return table_.field(column).asText();
}

void RecordTable::OpenATable()
{
    auto& coverCrops = form_.CoverCropBox;
    coverCrops.clearItems();
    // The leading empty entry lets the cover crop box show no choice even when no cover crop table
    // exists.
    coverCrops.addItem({});
    if (pathExists(resolveCaseInsensitive(form_.values.CropTablesDir, coverCropTable))) {
        coverCrops.addItems(assessment::readCoverCropNames(form_.values.CropTablesDir));
    }

    const fs::path path(form_.values.UserTablePath);
    // Closing and reopening run with loading suppressed, so landing on the first record does not
    // load it into the inputs.
    withoutRecordLoad([&] {
        table_.close();
        // UserTablePath is split into its folder and its file name, and the table is opened as
        // dBase whatever its extension.
        table_.open(path.parent_path(), path.filename().string(), TableType::Dbase);
    });

    auto& grid = form_.DBGrid1;
    grid.setSource(&gridSource_);
    grid.setReadOnly(false);
    grid.refresh();
    form_.SearchBtn.setEnabled(true);
    grid.show();
    form_.GridViewPnl.show();
    form_.RecordViewPnl.show();
    form_.TS_Main.setEnabled(true);
}

void RecordTable::OpenBtnClick()
{
    const auto chosen = dialogs_.openFile({.filter = std::string(texts::openFilter),
                                           .initialDir = form_.values.ProgramDir});
    // A cancelled dialog leaves UserTablePath and the open table as they are.
    if (!chosen) {
        return;
    }
    // The path is stored before the existence check, so a missing file still becomes UserTablePath
    // while the previously open table stays open.
    form_.values.UserTablePath = *chosen;
    if (fs::exists(*chosen)) {
        OpenATable();
    } else {
        dialogs_.error(*chosen + std::string(texts::doesNotExist));
    }
}

void RecordTable::reopenUserTable()
{
    // For example, a UserTablesDir of /data gives /data/UserInputs.dbf.
    form_.values.UserTablePath = form_.values.UserTablesDir + "/" + std::string(texts::userTableName);
    OpenATable();
}

void RecordTable::ClearTable1Click()
{
    if (!dialogs_.confirm(texts::confirmClearTable)) {
        return;
    }
    // The table is closed before CreateNewUserInputTable recreates the file, and the path that
    // function returns becomes UserTablePath.
    table_.close();
    form_.values.UserTablePath = assessment::CreateNewUserInputTable(form_.values.UserTablesDir, texts::userTableName);
    OpenATable();
}

void RecordTable::GetRecordBtnClick()
{
    const auto name =
        dialogs_.inputQueryWithSuggestions(texts::fetchCaption, texts::fetchPrompt, form_.values.RecordNameList);
    // Both a cancel and an empty name end here, without refreshing the grid.
    if (!name || name->empty()) {
        return;
    }
    // A successful locate moves the cursor, which loads the record.
    if (!table_.locate(recordNameColumn, *name)) {
        // The not-found message shows the name in upper case. The grid is refreshed whether or not
        // the locate succeeded.
        dialogs_.showMessage(std::string(texts::couldNotFind) + toUpperAscii(*name));
    }
    form_.DBGrid1.refresh();
}

void RecordTable::NavDeleteBtnClick()
{
    // Confirmation is asked last, so no question appears for a closed or empty table.
    if (!table_.isOpen() || table_.recordCount() == 0 || !dialogs_.confirm(texts::confirmDelete)) {
        return;
    }
    table_.deleteRecord();
    form_.DBGrid1.refresh();
}

bool RecordTable::Table1BeforeDelete()
{
    // Deletion always goes ahead; a table without a RecordName column only skips the list cleanup.
    if (!table_.hasField(recordNameColumn)) {
        return true;
    }
    const std::string name = table_.field(recordNameColumn).asText();
    auto& names = form_.values.RecordNameList;
    // Each RecordNameList line is split on '=', and the part GetField picks at index 1 is compared
    // with the record's name, ignoring case. Only the first match is erased, so any duplicate
    // entries stay.
    const auto entry = std::ranges::find_if(
        names, [&name](const std::string& line) { return equalsIgnoringCase(GetField(line, 1, '='), name); });
    if (entry != names.end()) {
        names.erase(entry);
    }
    return true;
}

void RecordTable::Table1AfterScroll()
{
    if (SuppressRecordLoad) {
        return;
    }
    // A false answer means not all of the record loaded, and the user gets an error dialog.
    if (!ImportDatabase()) {
        dialogs_.error(texts::notImported);
    }
}

void RecordTable::moveListCursor(const std::function<void(Table&)>& move)
{
    // Wrapping the move makes Table1AfterScroll skip the load; the list run then calls
    // loadListRecord itself.
    withoutRecordLoad([&] { move(table_); });
}

void RecordTable::loadListRecord()
{
    // The identification is not reset: every load past the county rewrites
    // it, and its year check would show a message for each record.
    form_.ResetAllValues(true, false);
    // Unlike Table1AfterScroll, no error dialog follows a failed load here.
    ImportDatabase();
}

void RecordTable::withoutRecordLoad(const std::function<void()>& step)
{
    // The flag is cleared on both the normal path and the exception path, so a throwing step
    // cannot leave cursor moves silent. Calls are not counted, so a nested call clears the flag
    // when it returns, while the outer step is still running.
    SuppressRecordLoad = true;
    try {
        step();
    } catch (...) {
        SuppressRecordLoad = false;
        throw;
    }
    SuppressRecordLoad = false;
}

} // namespace verdalis::records
