// The user table held open in the main window for the whole run (Table1),
// shown in the Record View grid, and the operations that tie it to the
// inputs of the Main tab: opening a table, saving the inputs and results as
// a record, starting a new record, fetching a record by name, deleting,
// loading whichever record the user's cursor move lands on (ImportDatabase),
// and the explicit moves and loads of a list run.
//
// Record loading drives the inputs as a user would: it selects the county,
// map unit, crop, tillage and distance entries and runs their change
// handlers, checks the calculation-type and drainage buttons (which run
// their click handlers) and gives the surface soil test the Enter key, so
// whatever handlers the other modules wired are the ones that run.
// Errors of those handlers, and of the table, end the load and reach the
// caller (the dispatcher of the user's action, or the list processing).
#pragma once

#include "records/record_load_parts.h"
#include "records/saved_values.h"
#include "reports/table_grid_source.h"
#include "assessment/main_form.h"
#include "tables/table.h"
#include "assessment/table_lookups.h"

#include <functional>
#include <string>

namespace verdalis::records {

class RecordTable : public assessment::RecordTablePart {
public:
    // Nothing is owned; everything must outlive the record table. Adds the
    // "Process List..." button with its menu to the Record View tab and
    // wires the record buttons, the navigator and the grid.
    RecordTable(assessment::TForm1& form, const assessment::MainFormServices& services, const TableLookups& lookups,
                RecordLoadParts& loadParts);

    Table& Table1() { return table_; }

    // A cursor move loads nothing while set.
    bool SuppressRecordLoad = false;
    // Set exactly while ImportDatabase runs.
    bool LoadingRecord() const { return loadingRecord_; }
    // Whether a batch run matches stored map units by their symbol only.
    bool ignoreMuNameWhenProcessing() const { return IgnoreMuNamewhenprocessing1->checked(); }
    // What a user's click on the menu item does, for a run without a menu.
    void setIgnoreMuNameWhenProcessing(bool ignore) { IgnoreMuNamewhenprocessing1->setChecked(ignore); }
    // "Process List..." on the Record View tab; the list run handles it.
    ui::Button& processListButton() { return *ProcessListBtn; }

    // A list run's cursor move (to its first record, Table::next), which
    // loads nothing; the run loads the record with loadListRecord.
    void moveListCursor(const std::function<void(Table&)>& move);
    // Loads the current record for a list run. Every record of a list starts
    // from empty inputs, so nothing of the record before is calculated with
    // it or replayed against it. A record that does not load fully leaves
    // its reason as the batch message.
    void loadListRecord();

    // Opens the table at UserTablePath without loading a record.
    void OpenATable();
    void openATable() override { OpenATable(); }
    void closeTable() override { table_.close(); }
    // The text of a column of the current record; empty without one.
    std::string currentRecordField(std::string_view column) override;
    // Lets the user choose a table and opens it in place of the open one.
    void OpenBtnClick();
    // The default user table of the program folder, opened again.
    void reopenUserTable();
    // After the user's Yes: the user table recreated empty and opened. The
    // names of the records it held stay listed until the next start.
    void ClearTable1Click();

    void SaveBtnClick();
    void NewRecordBtnClick();
    void GetRecordBtnClick();
    // The navigator's delete: asks first.
    void NavDeleteBtnClick();

    // A cursor move of the user loads the record it lands on.
    void Table1AfterScroll();
    // Loads the current record into the inputs; true when all of it loaded.
    bool ImportDatabase();
    // Before every deletion: the record's name leaves RecordNameList.
    bool Table1BeforeDelete();

    // Runs a step that moves the cursor without the move loading a record.
    void withoutRecordLoad(const std::function<void()>& step);

private:
    void buildProcessListButton();
    void wireControls();

    bool enoughToSave();
    // The name to save under, and whether it overwrites; nothing when the
    // user cancelled.
    struct SaveName {
        std::string name;
        bool overwrite = false;
    };
    std::optional<SaveName> askSaveName();
    // What the save writes, column by column.
    std::vector<SavedValue> valuesToSave(const std::string& name);
    void addNitrogenInputs(std::vector<SavedValue>& values);
    void addPhosphorusInputs(std::vector<SavedValue>& values);
    static void addIfText(std::vector<SavedValue>& values, SavedValue saved);
    // Every value the open table's columns cannot hold, one line each;
    // empty when all fit.
    std::string refusalsOf(const std::vector<SavedValue>& values);
    // Writes and posts the record; on failure the table is left as it was
    // and the message is answered.
    std::optional<std::string> writeRecord(const SaveName& saveName, const std::vector<SavedValue>& values);
    void writeValue(const SavedValue& saved);

    // The load steps; each answers false when the load stops there.
    bool loadModeType();
    bool loadCounty();
    bool loadMapUnit();
    void loadIdentification();
    bool loadNitrogenInputs();
    bool loadPhosphorusInputs();
    bool loadTillages();
    bool loadDrainage();
    bool loadBmpsAndNutrients();
    // A crop stored by its code is named through Crops.db first.
    bool loadCrop(std::string_view column, ui::ComboBox& box);
    bool selectMapUnit(const std::string& text);
    void report(std::string_view text);

    std::string text(std::string_view column);
    // Selects the entry equal to the text (ignoring case) and runs the box's
    // change handler; false when there is none.
    bool chooseEntry(ui::ComboBox& box, std::string_view text);

    assessment::TForm1& form_;
    ui::Dialogs& dialogs_;
    ui::BatchState& batch_;
    const TableLookups& lookups_;
    RecordLoadParts& loadParts_;
    Table table_;
    reports::TableGridSource gridSource_;
    bool loadingRecord_ = false;
    ui::Button* ProcessListBtn = nullptr;
    ui::MenuItem* IgnoreMuNamewhenprocessing1 = nullptr;
};

} // namespace verdalis::records
