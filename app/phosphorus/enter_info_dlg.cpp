/*
 * Runs a maximised grid dialog over a working copy of the nutrient source table, kept in the
 * working folder. ViewTable builds that copy from NutrientSources.db when it is missing and opens
 * it into fertInfo_. The grid then edits it through gridSource_, while DBGrid1KeyPress filters
 * keys for each column. GetFertInfo walks the open table and turns each complete row into a
 * NutrientSource with its application factor and method ID. SetFertInfo writes a saved record's
 * comma-separated lists back into the rows, CloseTable posts any pending edit before closing, and
 * DeleteTables removes the working tables of this dialog and the BMP dialog.
 */
#include "phosphorus/enter_info_dlg.h"
#include "phosphorus/nutrient_source_facts.h"

#include "phosphorus/nutrient_texts.h"
#include "phosphorus/table_access.h"
#include "tables/steady_file_stamps.h"
#include "util/text_case.h"
#include "reports/dialog_buttons.h"
#include "ui/application.h"
#include "util/case_insensitive_path.h"
#include "util/directory_listings.h"
#include "util/field_split.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <algorithm>
#include <cmath>

namespace verdalis::phosphorus {

namespace {

namespace fs = std::filesystem;

// The columns of the working table, in grid order.
enum Column : int {
    // The values are grid column indexes and must follow the order of workingColumns, because the
    // grid setup and the key filter address columns by them.
    DescriptionColumn,
    AmountColumn,
    UnitsColumn,
    PercentColumn,
    PoundsColumn,
    ContentUnitColumn,
    MethodColumn,
};
// Every column is text, the numbers included. These field names, spelled as they stand, are the
// ones the rest of this file reads and writes.
const std::vector<FieldDef> workingColumns{
    {"Description", FieldType::Text, 34},      {"Yearly_App_Amount", FieldType::Text, 10},
    {"Application_Units", FieldType::Text, 10}, {"%_P205", FieldType::Text, 10},
    {"lb_P205", FieldType::Text, 10},          {"Content_Unit", FieldType::Text, 12},
    {"AppMethod", FieldType::Text, 54},
};
// The nutrient dialog's and the BMP dialog's working tables in the working folder.
constexpr const char* workingTables[] = {"FertInfoTbl.db", "CropInfoTbl.dbf", "CCropInfoTbl.dbf", "BMPInfoTbl.db",
                                         "BMPInfoTbl.dbf"};
constexpr std::string_view sourceTable = "NutrientSources.db";
constexpr std::string_view methodTable = "AppMethod.db";
// A saved record's marks for a value not entered.
constexpr std::string_view savedNotEntered = "-1";
constexpr std::string_view savedNotEnteredOld = "-9999";
// A pounds cell holding 0 does not make a fertilizer row complete in GetFertInfo.
constexpr std::string_view noPounds = "0";

// The panels stack down the form: the top panel from 0 to 30, the grid from 30 to 390 and the
// bottom panel from 390 to 430, with the buttons at 440 within the 480 height.
constexpr ui::Geometry formGeometry{0, 0, 760, 480};
constexpr ui::Geometry topPanelGeometry{0, 0, 760, 30};
constexpr ui::Geometry gridGeometry{0, 30, 760, 360};
constexpr ui::Geometry bottomPanelGeometry{0, 390, 760, 40};
constexpr ui::Geometry okGeometry{572, 440, 80, 25};
constexpr ui::Geometry cancelGeometry{664, 440, 80, 25};

// No minus key is let through, so a negative value cannot be typed into the grid.
bool isNumberKey(ui::Key key)
{
    return key == ui::backspaceKey || key == '.' || (key >= '0' && key <= '9');
}

// An empty cell becomes the not-entered marker rather than 0, so a blank cell and a typed zero
// stay apart.
float enteredNumber(const std::string& text)
{
    return text.empty() ? assessment::nutrientNotEntered : static_cast<float>(textToNumber(text));
}

// Both the current saved mark and the older one read as not entered.
bool savedAsNotEntered(std::string_view item)
{
    return item == savedNotEntered || item == savedNotEnteredOld;
}

} // namespace

// gridSource_ wraps fertInfo_, so the grid shows whatever that table holds once ViewTable has
// opened it.
TEnterInfoDlg::TEnterInfoDlg(const ProgramDirs& dirs, ui::Dialogs& dialogs, ui::Application& application,
                             ui::BatchDialogs& batchDialogs)
    : ui::Form("EnterInfoDlg"), dirs_(dirs), dialogs_(dialogs), application_(application),
      batchDialogs_(batchDialogs), batch_(batchDialogs.batch()), lookups_(dirs, dialogs, batch_), sources_(lookups_, dialogs), dispatcher_(dialogs),
      gridSource_(fertInfo_, dialogs)
{
    setCaption(std::string(texts::enterInfoCaption));
    setGeometry(formGeometry);
    setEventDispatcher(&dispatcher_);
    Panel3 = &add<ui::Panel>("Panel3");
    Panel3->setGeometry(topPanelGeometry);
    DBGrid1 = &add<ui::Grid>("DBGrid1");
    DBGrid1->setGeometry(gridGeometry);
    int column = 0;
    for (const std::string_view title : texts::gridColumnTitles) {
        DBGrid1->setColumnTitle(column++, std::string(title));
    }
    Panel2 = &add<ui::Panel>("Panel2");
    Panel2->setGeometry(bottomPanelGeometry);
    const auto buttons = reports::addOkCancelButtons(*this, okGeometry, cancelGeometry);
    // The dialog shows maximised: the grid takes the room, the notes and
    // buttons stay at the bottom.
    Panel3->setAnchors({.left = true, .top = true, .right = true, .bottom = false});
    DBGrid1->setAnchors({.left = true, .top = true, .right = true, .bottom = true});
    Panel2->setAnchors({.left = true, .top = false, .right = true, .bottom = true});
    for (ui::Button* button : {buttons.ok, buttons.cancel}) {
        button->setAnchors({.left = false, .top = false, .right = true, .bottom = true});
    }
    DBGrid1->onKeyPress = [this](ui::Key& key) { DBGrid1KeyPress(key); };
    DBGrid1->onExit = [this] { DBGrid1Exit(); };
}

// The grid is detached so that it keeps no pointer to gridSource_, which is destroyed with this
// dialog.
TEnterInfoDlg::~TEnterInfoDlg()
{
    DBGrid1->setSource(nullptr);
}

fs::path TEnterInfoDlg::workingTablePath() const
{
    return resolveCaseInsensitive(dirs_.WorkingDir, fertInfoTableName);
}

// Each call appends the file name to the caption, and CloseTable resets it. Only the nutrient
// working table is accepted: any other name returns false, with an error only when that file is
// not in the working folder. A missing working table is built first, and a failure there returns
// false with the table unopened.
bool TEnterInfoDlg::ViewTable(std::string_view fileName)
{
    setCaption(caption() + std::string(texts::captionSeparator) + std::string(fileName));
    if (toLowerAscii(fileName) != toLowerAscii(fertInfoTableName)) {
        if (!pathExists(resolveCaseInsensitive(dirs_.WorkingDir, fileName))) {
            dialogs_.error(texts::invalidFileName);
        }
        return false;
    }
    if (!pathExists(workingTablePath()) && !createWorkingTable()) {
        return false;
    }
    fertInfo_.open(dirs_.WorkingDir, fertInfoTableName, TableType::Paradox);
    fertInfo_.first();
    Panel3->setCaption({});
    Panel2->setCaption({});
    prepareGrid();
    return true;
}

// Copies each source's description, default lb_P2O5, content unit and application units. The
// amount, percentage and method stay empty for the user to fill. Returns false without creating
// anything when NutrientSources.db cannot be opened.
bool TEnterInfoDlg::createWorkingTable()
{
    auto nutrientSources = openLocatedTable(lookups_, sourceTable);
    if (!nutrientSources) {
        return false;
    }
    Table::create(dirs_.WorkingDir, fertInfoTableName, TableType::Paradox, workingColumns);
    Table working;
    working.open(dirs_.WorkingDir, fertInfoTableName, TableType::Paradox);
    for (; !nutrientSources->eof(); nutrientSources->next()) {
        working.append();
        working.field("Description").setText(nutrientSources->field("Description").asText());
        working.field("lb_P205").setText(shortestDecimal(nutrientSources->field("lb_P2O5").asFloat()));
        working.field("Content_Unit").setText(nutrientSources->field("Content_Unit").asText());
        working.field("Application_Units").setText(nutrientSources->field("AppUnits").asText());
        working.post();
    }
    return true;
}

// Only the amount, percentage, pounds and method columns stay editable. DBGrid1KeyPress further
// switches the percentage column on and off for each row.
void TEnterInfoDlg::prepareGrid()
{
    for (int column = 0; column < static_cast<int>(workingColumns.size()); ++column) {
        DBGrid1->setColumnReadOnly(
            column, column == DescriptionColumn || column == UnitsColumn || column == ContentUnitColumn);
    }
    // The blank first entry lets a method be cleared. If the method table cannot be opened, the
    // blank is the only choice.
    std::vector<std::string> methods{std::string()};
    if (auto methodTableInUserTables = openTableIn(dirs_.UserTablesDir.string(), methodTable)) {
        for (; !methodTableInUserTables->eof(); methodTableInUserTables->next()) {
            methods.push_back(methodTableInUserTables->field("AppMethod").asText());
        }
    }
    DBGrid1->setColumnPickList(MethodColumn, std::move(methods));
    DBGrid1->setCurrentColumn(DescriptionColumn);
    DBGrid1->setSource(&gridSource_);
    DBGrid1->refresh();
}

// Posting first keeps an edit still pending in the grid from being lost when the table closes.
void TEnterInfoDlg::CloseTable()
{
    DBGrid1Exit();
    DBGrid1->setSource(nullptr);
    fertInfo_.close();
    ResetCaption(texts::enterInfoCaption);
}

void TEnterInfoDlg::ResetCaption(std::string_view text)
{
    setCaption(std::string(text));
}

void TEnterInfoDlg::DBGrid1Exit()
{
    // Only a row in edit or insert state is posted; a row that is only being browsed is left
    // untouched.
    if (fertInfo_.state() == Table::State::Edit || fertInfo_.state() == Table::State::Insert) {
        fertInfo_.post();
    }
}

std::string TEnterInfoDlg::sourceType(const std::string& description, bool showMessages)
{
    return lookups_.GetTableValue(sourceTable, "Type", "Description", description, {}, {}, {}, {}, showMessages);
}

// The method column takes no typed keys at all, so a method can come only from the pick list. In
// the percentage column, each key sets the read-only state from the current row's source type. A
// key there is refused with a beep for a source that is not a fertilizer, or for a key that is not
// a number.
void TEnterInfoDlg::DBGrid1KeyPress(ui::Key& key)
{
    const int row = gridSource_.currentRow();
    auto refuse = [&] {
        key = ui::noKey;
        application_.beep();
    };
    switch (DBGrid1->currentColumn()) {
    case MethodColumn: refuse(); break;
    case PercentColumn: {
        // Only a fertilizer's P2O5 is given as a percentage.
        const bool fertilizer =
            row >= 0 && isFertilizerType(sourceType(gridSource_.cellText(row, DescriptionColumn), false));
        DBGrid1->setColumnReadOnly(PercentColumn, !fertilizer);
        if (!fertilizer || !isNumberKey(key)) {
            refuse();
        }
        break;
    }
    case PoundsColumn:
    case AmountColumn:
        if (!isNumberKey(key)) {
            refuse();
        }
        break;
    default: break;
    }
}

void TEnterInfoDlg::reportMissingData(const std::string& description)
{
    const std::string text =
        description + std::string(texts::missingDataMiddle) + description + std::string(texts::missingDataEnd);
    batchDialogs_.showMessage(text);
}

// A fertilizer row is complete with both an amount and a percentage, or with a pounds value other
// than 0; any other source needs only an amount. Incomplete rows are skipped, and so is every row
// when the calculation does not include Tamb. A skipped row gets a missing-data message when an
// amount, method or percentage was typed. nutrients is replaced only when the whole table is read
// without error, so a false return leaves it as it was.
bool TEnterInfoDlg::GetFertInfo(assessment::CalculationType type, assessment::NutrientSummary& nutrients)
{
    const bool runsTamb = type == assessment::CalculationType::Tamb || type == assessment::CalculationType::ZorvAndTamb;
    std::vector<assessment::NutrientSource> accepted;
    try {
        for (fertInfo_.first(); !fertInfo_.eof(); fertInfo_.next()) {
            const std::string description = fertInfo_.field("Description").asText();
            const std::string amount = fertInfo_.field("Yearly_App_Amount").asText();
            const std::string method = fertInfo_.field("AppMethod").asText();
            const std::string percent = fertInfo_.field("%_P205").asText();
            const std::string pounds = fertInfo_.field("lb_P205").asText();
            const bool fertilizer = isFertilizerType(sourceType(description, true));
            const bool complete = (fertilizer && !percent.empty() && !amount.empty()) ||
                                  (fertilizer && !pounds.empty() && pounds != noPounds) ||
                                  (!fertilizer && !amount.empty());
            if (!runsTamb || !complete) {
                if (!amount.empty() || !method.empty() || !percent.empty()) {
                    reportMissingData(description);
                }
                continue;
            }
            // The check comes before the row is added, so the error fires on the first complete
            // row past maxNutrientSources, not on reaching the limit itself.
            if (accepted.size() == static_cast<size_t>(assessment::maxNutrientSources)) {
                dialogs_.error(std::string(texts::tooManySourcesStart) + std::to_string(assessment::maxNutrientSources) +
                               std::string(texts::tooManySourcesEnd));
                return false;
            }
            assessment::NutrientSource& source = accepted.emplace_back();
            source.name = description;
            source.appliedAmount = enteredNumber(amount);
            source.lbP2O5 = enteredNumber(pounds);
            source.pctP2O5 = enteredNumber(percent);
            if (!takeOverRow(source)) {
                return false;
            }
        }
    } catch (const ConversionError& error) {
        // A ConversionError from any row ends the whole read and shows its message.
        dialogs_.error(error.what());
        return false;
    }
    nutrients.sources = std::move(accepted);
    nutrients.count = static_cast<int>(nutrients.sources.size());
    return true;
}

// Both the method's AppFactor and its AppID are looked up by the method text. An empty or failed
// AppFactor stops the read with the method named.
bool TEnterInfoDlg::takeOverRow(assessment::NutrientSource& source)
{
    const std::string method = fertInfo_.field("AppMethod").asText();
    if (method.empty()) {
        dialogs_.error(texts::methodNotSelected);
        return false;
    }
    const std::string factor = lookups_.GetTableValue(methodTable, "AppFactor", "AppMethod", method);
    if (factor.empty() || factor == kLookupError) {
        dialogs_.error(std::string(texts::appFactorMissing) + method);
        return false;
    }
    source.appFactor = static_cast<float>(textToNumber(factor));
    const double methodId = textToNumber(lookups_.GetTableValue(methodTable, "AppID", "AppMethod", method));
    // The ID is rounded half to even and kept as text, so 6.0 becomes 6, which sourceContribution
    // compares against the surface application ID; 2.5 would become 2.
    source.appMethodId = std::to_string(roundHalfEven(methodId));
    return true;
}

// The NutrientID and AppMethod lists must have the same number of comma fields: for example 3,7
// with 1 gives 2 against 1 and fails. The working table must already exist. Items are written from
// 1 in order, stopping at the first that fails, and the table is closed either way.
bool TEnterInfoDlg::SetFertInfo(const SavedNutrientTexts& saved)
{
    const int sourceCount = FieldCount(saved.NutrientID, ',');
    const int methodCount = FieldCount(saved.AppMethod, ',');
    if (sourceCount != methodCount) {
        const std::string text = std::string(texts::countMismatchStart) + std::to_string(sourceCount) +
                                 std::string(texts::countMismatchMiddle) + std::to_string(methodCount);
        batch_.reportAsWritten(dialogs_, text);
        return false;
    }
    if (!pathExists(workingTablePath())) {
        dialogs_.error(texts::workingTableMissing);
        return false;
    }
    fertInfo_.open(dirs_.WorkingDir, fertInfoTableName, TableType::Paradox);
    bool written = true;
    for (int item = 1; written && item <= sourceCount; ++item) {
        written = writeSavedSource(saved, item);
    }
    fertInfo_.close();
    return written;
}

bool TEnterInfoDlg::writeSavedSource(const SavedNutrientTexts& saved, int item)
{
    // Each lookup stops at its own failure, so that its message is the one
    // that stands rather than a lookup of the text "error".
    const std::string description =
        lookups_.GetTableValue(sourceTable, "Description", "Source_ID", GetField(saved.NutrientID, item, ','));
    if (description == kLookupError) {
        return false;
    }
    const std::string method =
        lookups_.GetTableValue(methodTable, "AppMethod", "AppID", GetField(saved.AppMethod, item, ','));
    if (method == kLookupError) {
        return false;
    }
    // The source's default pounds stand in when the saved pounds carry a not-entered mark.
    const std::string defaultPounds = lookups_.GetTableValue(sourceTable, "lb_P2O5", "Description", description);
    if (defaultPounds == kLookupError) {
        return false;
    }
    // The row is found by description, so the working table must hold a row for every source the
    // saved record names.
    if (!fertInfo_.locate("Description", description)) {
        dialogs_.error(std::string(texts::descriptionNotLocatedStart) + description +
                       std::string(texts::descriptionNotLocatedEnd));
        return false;
    }
    const std::string amount = GetField(saved.NutrientLB, item, ',');
    const std::string pounds = GetField(saved.ManureP2O5, item, ',');
    const std::string percent = GetField(saved.Pct_P2O5, item, ',');
    fertInfo_.edit();
    // A not-entered mark, -1 or the older -9999, leaves the amount and the percentage blank.
    fertInfo_.field("Yearly_App_Amount").setText(savedAsNotEntered(amount) ? std::string() : amount);
    fertInfo_.field("lb_P205").setText(savedAsNotEntered(pounds) ? defaultPounds : pounds);
    fertInfo_.field("AppMethod").setText(method);
    fertInfo_.field("%_P205").setText(savedAsNotEntered(percent) ? std::string() : percent);
    fertInfo_.post();
    return true;
}

std::string TEnterInfoDlg::sourceId(const std::string& description) const
{
    return lookups_.GetTableValue(sourceTable, "Source_ID", "Description", description);
}

void TEnterInfoDlg::DeleteTables()
{
    if (fertInfo_.isOpen()) {
        CloseTable();
    }
    // One look at the folder's listing for all the names, whatever their
    // case: a list run deletes them for every record, and they rarely exist.
    const fs::path folder = dirs_.WorkingDir.empty() ? fs::path(".") : dirs_.WorkingDir;
    const std::shared_ptr<const DirectoryListing> listing = directoryListing(folder);
    std::vector<fs::path> found;
    for (const std::string& entryName : *listing) {
        if (std::ranges::any_of(workingTables,
                                [&entryName](const char* name) { return equalsIgnoringCase(entryName, name); })) {
            found.push_back(folder / entryName);
        }
    }
    for (const fs::path& table : found) {
        // A failed removal is ignored, and the file's recorded stamp is dropped either way.
        std::error_code ignored;
        fs::remove(table, ignored);
        forgetFileStamp(table);
    }
}

std::vector<std::string> TEnterInfoDlg::cropNames()
{
    std::vector<std::string> names;
    GetCropStrings(dirs_.CropTablesDir.string(), dialogs_, names);
    return names;
}

} // namespace verdalis::phosphorus
