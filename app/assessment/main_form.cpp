// The main window's handlers of creation, the deferred start-up, the
// automatic update switch and closing.
#include "assessment/main_form.h"

#include "assessment/reference_lists.h"
#include "assessment/main_form_texts.h"
#include "assessment/user_input_table.h"
#include "assessment/version_record.h"
#include "tables/steady_file_stamps.h"
#include "util/case_insensitive_path.h"
#include "util/running_processes.h"
#include "util/settings_file.h"
#include "util/short_date.h"
#include "util/text_case.h"
#include "util/text_trim.h"

#include <filesystem>

namespace verdalis::assessment {

namespace {

namespace fs = std::filesystem;

// The user input table name and the file, section and key that store the automatic update switch.
inline constexpr std::string_view userTableName = "UserInputs.dbf";
inline constexpr std::string_view autoCheckSettingsName = "AutoCheckSettings.ini";
inline constexpr std::string_view downloadSettingsSection = "Download Settings";
inline constexpr std::string_view autoCheckKey = "AutoCheckForUpdates";
// Crop group layout: how far the right-hand controls keep from the edge.
inline constexpr int cropBoxMargin = 12;
// The tillage label keeps its own distance from the group edge, apart from the margin the boxes
// use.
inline constexpr int tillageLabelMargin = 137;

// Files earlier releases left behind, by the directory they lie in.
struct OldReleaseFiles {
    // A member pointer rather than a path, so the directory is read when removeOldReleaseFiles
    // runs, after AppIdle has filled it in.
    std::string ProgramValues::*directory;
    std::vector<std::string_view> names;
};

// Built once on first use and shared by every later call.
const std::vector<OldReleaseFiles>& oldReleaseFiles()
{
    static const std::vector<OldReleaseFiles> files{
        {&ProgramValues::ProgramDir, {"Tambtool.exe", "Zorv_Tamb.exe"}},
        {&ProgramValues::UserTablesDir,
         {"NFactorTable.DBF", "RyeTable.DBF", "S5ID.db", "Assess.db", "Rye_NFactor_Table.db", "Fertilizer.db"}},
        {&ProgramValues::BMPRelatedDir, {"BufferWidth.db"}},
        {&ProgramValues::CropTablesDir,
         {"cn_crops.db", "cn_conditions.db", "cn_lookup.db", "DrnModParams.db", "ETParams.db", "NUEtable.dbf"}},
        {&ProgramValues::CountyTablesDir,
         {"MapUnitData.db", "Stations.db", "County_Info.db", "County_Mapunits.db"}},
    };
    return files;
}

// The date's month and day go through unsigned before int, which is how their values are read out
// as numbers.
CalendarDate toCalendarDate(const ui::Date& date)
{
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

} // namespace

// The layout receives the current year and the controls are built on that layout. The dispatcher
// is installed before any handler is wired, and the resets then give the outputs and phosphorus
// groups their designed state.
TForm1::TForm1(MainFormServices services, MainWindowParts parts)
    : MainFormLayout(static_cast<int>(services.clock.today().year())), MainFormControls(static_cast<MainFormLayout&>(*this)),
      services_(services), parts_(parts), dispatcher_(services.dialogs)
{
    setEventDispatcher(&dispatcher_);
    wireHandlers();
    // The designed state of the outputs and the phosphorus groups.
    ResetZorvCalculationOutputs();
    ResetTambCalculationOutputs();
    ResetSoilGB();
    ResetHydroGB();
    ResetDrainageGB();
}

void TForm1::wireHandlers()
{
    ExitBtn.onClick = [this] { ExitBtnClick(); };
    // Each of the three start buttons does the same: it hides the start panel behind the rest and
    // shows the main panel.
    for (ui::Button* startButton : {&ZorvBtn, &TambBtn, &NPBtn}) {
        startButton->onClick = [this] {
            auto& start = StartPnl;
            start.sendToBack();
            start.hide();
            Panel1.show();
        };
    }
    PageControl1.onChange = [this] { PageControl1Change(); };
    onResize = [this] { FormResize(); };
    onClose = [this](ui::CloseAction& action) { FormClose(action); };
    // Stores the opposite of the current checked state and writes it to the settings file at once.
    AutoCheck1.onClick = [this] {
        SetAutoChecking(!AutoCheck1.checked());
    };

    for (ui::RadioButton* typeButton : {&InZorvrb, &InTambrb, &InZorvTambrb}) {
        auto& button = *typeButton;
        // The button is captured by reference so the handler passes the clicked button, whose
        // caption picks the type.
        button.onClick = [this, &button] { CalculationTypeClick(button); };
    }
    CalculateBtn.onClick = [this] { CalculateBtnClick(); };
    ResetBtn.onClick = [this] { ResetBtnClick(); };
    Label1.onClick = [this] { Label1Click(); };
    HelpLBL.onClick = [this] { Label1Click(); };
    // The county, map unit, crop and tillage boxes get their handlers from
    // the input choices module (inputs/input_changes.h).
}

// Counts this executable's copies by full path. With this copy alone the window is maximised and
// AppIdle is deferred to idle time through the dispatcher. Otherwise an error is shown and
// termination is asked for, though the rest of this method still runs.
void TForm1::FormCreate()
{
    values.SupportContactText = std::string(texts::supportContact);
    // The single-instance rule counts the copies started from this very
    // executable; a copy in another folder is another program.
    const int instances =
        countMatchingProcesses(services_.processes.listProcesses(), services_.executablePath, /*fullPath=*/true);
    if (instances < 2) {
        setWindowState(ui::WindowState::Maximized);
        services_.application.runWhenIdle([this] { dispatcher_.run([this] { AppIdle(); }); });
    } else {
        services_.dialogs.error(texts::alreadyRunning);
        services_.application.terminate();
    }
    auto& pages = PageControl1;
    if (pages.activePage() != nullptr) {
        pages.activePage()->setHighlighted(true);
    }
    keepCropControlsInGroup();
}

// Moves the right-hand controls only when the second crop box would reach past the group: with the
// box at left 300, width 120 and the group 400 wide, 420 >= 400 moves it.
void TForm1::keepCropControlsInGroup()
{
    auto& secondCrop = CropBox2;
    if (secondCrop.left() + secondCrop.width() >= CropInfoGB.width()) {
        placeRightHandCropControls();
    }
}

// Aligns from the group's right edge: with the group 400 wide and the box 120 wide, the box goes
// to 400 - 120 - 12 = 268 and its label takes the same left.
void TForm1::placeRightHandCropControls()
{
    const int groupWidth = CropInfoGB.width();
    auto& secondCrop = CropBox2;
    secondCrop.setLeft(groupWidth - secondCrop.width() - cropBoxMargin);
    Crop2LBL.setLeft(secondCrop.left());
    auto& tillageLabel = TillageLBL;
    tillageLabel.setLeft(groupWidth - tillageLabel.width() - tillageLabelMargin);
    auto& tillage = TillageCBNew;
    tillage.setLeft(groupWidth - tillage.width() - cropBoxMargin);
}

// The directories derive from the executable's parent folder, trimmed, so a path with surrounding
// blanks still gives the same tree.
ProgramDirs programDirsOf(const std::string& executablePath)
{
    // The folder of the running executable, without blanks around it.
    const std::string executableDir = fs::path(executablePath).parent_path().string();
    return ProgramDirs::under(std::string(trimText(executableDir)));
}

// The directories must be filled first, since everything after reads them. If a pick list table is
// missing, the method stops there, leaving the loading label shown, startupComplete_ false and the
// update check not run.
void TForm1::AppIdle()
{
    values.BaseCaption = caption();
    values.ProductCode = std::string(texts::productCode);

    const ProgramDirs dirs = programDirsOf(services_.executablePath);
    values.ProgramDir = dirs.ProgramDir.string();
    values.UserTablesDir = dirs.UserTablesDir.string();
    values.CountyTablesDir = dirs.CountyTablesDir.string();
    values.BMPRelatedDir = dirs.BMPRelatedDir.string();
    values.CropTablesDir = dirs.CropTablesDir.string();

    parts_.updates.initialiseSwitches();
    showVersionInCaption();

    const auto userTableExists = [this] {
        return fs::exists(resolveCaseInsensitive(values.UserTablesDir, userTableName));
    };
    // The table is created only when missing, and its existence is checked again after removal and
    // list filling before the record names are read and the table is opened.
    if (!userTableExists()) {
        services_.dialogs.showMessage(texts::creatingInputTable);
        CreateNewUserInputTable(values.UserTablesDir, userTableName);
    }
    removeOldReleaseFiles();
    fillCropLists();
    if (!fillPickLists()) {
        return;
    }
    if (userTableExists()) {
        values.RecordNameList = readRecordNameList(values.UserTablesDir, userTableName);
    }

    // The stored path is a plain join, not the case-resolved name the existence checks use.
    values.UserTablePath = values.UserTablesDir + "/" + std::string(userTableName);
    if (userTableExists()) {
        parts_.recordTable.openATable();
        startupComplete_ = true;
    } else {
        services_.dialogs.error(std::string(userTableName) + std::string(texts::doesNotExist));
    }
    LoadingLBL.hide();
    readAutoCheckSetting();
    checkForUpdatesWhenDue();
}

// The caption is the base caption, five blanks, "v" and the version text, two blanks and the date
// text, with the private release text added only for a private release.
void TForm1::showVersionInCaption()
{
    const ProgramDirs dirs = values.programDirs();
    const VersionInfo version = LoadVersionInfo(dirs, services_.dialogs);
    values.VersionNumber = version.VersionNumber;
    values.VersionNumberText = version.VersionNumberText;
    values.VersionDateText = version.VersionDateText;
    std::string shown = values.BaseCaption + "     v" + values.VersionNumberText + "  " + values.VersionDateText;
    if (IsPrivateRelease(dirs)) {
        shown += texts::privateRelease;
    }
    setCaption(std::move(shown));
}

// Each removal ignores its error, so a file already gone or locked does not stop start-up. The
// file stamps are forgotten and the nutrient tables deleted afterwards.
void TForm1::removeOldReleaseFiles()
{
    for (const auto& group : oldReleaseFiles()) {
        for (std::string_view name : group.names) {
            std::error_code ignored;
            fs::remove(resolveCaseInsensitive(values.*group.directory, name), ignored);
        }
    }
    forgetFileStamps();
    parts_.nutrients.deleteTables();
}

// Both crop boxes get the same names, sorted by the box because sorting is switched on before they
// are added.
void TForm1::fillCropLists()
{
    const std::vector<std::string> crops = parts_.nutrients.cropNames();
    for (ui::ComboBox* box : {&CropBox, &CropBox2}) {
        box->clearItems();
        box->setSorted(true);
        box->addItems(crops);
    }
}

// Each entry holds a reference to a directory string in values, so the paths are the ones AppIdle
// just set. Lists fill in order and the first missing table stops the rest: with the county table
// missing, the slope distances are filled but the county and tillage boxes stay empty.
bool TForm1::fillPickLists()
{
    struct PickList {
        std::string_view table;
        const std::string& directory;
        ReferenceListRead read;
        std::vector<ui::ComboBox*> boxes;
    };
    values.ZorvTillageId = "0";
    values.Tillage_ID = "0";
    const PickList lists[] = {
        {"PartPDelivery.db", values.UserTablesDir, readReceivingSlopeDistances, {&RecSlopeDistCB}},
        {"County_Stations.db", values.CountyTablesDir, readCountyNames, {&CountyBox}},
        {"Tillage.db", values.UserTablesDir, readTillageNames, {&TillageCBNew, &TillageZorvBox}},
    };
    for (const PickList& list : lists) {
        if (!fs::exists(resolveCaseInsensitive(list.directory, list.table))) {
            services_.dialogs.error(texts::missingStartupTable(list.table, list.directory));
            return false;
        }
        const std::vector<std::string> items = list.read(list.directory);
        for (ui::ComboBox* box : list.boxes) {
            box->addItems(items);
        }
    }
    return true;
}

void TForm1::readAutoCheckSetting()
{
    const SettingsFile settings(fs::path(values.ProgramDir) / autoCheckSettingsName);
    const std::string stored = settings.readString(downloadSettingsSection, autoCheckKey);
    // A missing setting means off. Any stored text other than "false" in any case means on, so
    // "TRUE" turns checking on.
    const bool on = stored != kMissingSetting && !equalsIgnoringCase(stored, "false");
    // Written back only when the file does not already say so in these
    // words, so that a start on a read-only program folder writes nothing.
    if (stored == (on ? "true" : "false")) {
        AutoCheck1.setChecked(on);
    } else {
        // Here the text differs from "true" or "false" as written, so it is rewritten: "TRUE"
        // becomes "true" and a missing setting is written as "false".
        SetAutoChecking(on);
    }
}

void TForm1::SetAutoChecking(bool on)
{
    AutoCheck1.setChecked(on);
    SettingsFile settings(fs::path(values.ProgramDir) / autoCheckSettingsName);
    settings.writeString(downloadSettingsSection, autoCheckKey, on ? "true" : "false");
}

// Checks only while the switch is on, and only when the last check falls before today, so a second
// start on the same day checks nothing.
void TForm1::checkForUpdatesWhenDue()
{
    if (!AutoCheck1.checked()) {
        return;
    }
    const std::string lastCheckText = parts_.updates.readLastCheckDate();
    const auto today = toCalendarDate(services_.clock.today());
    const auto lastCheck = ShortDateFormat().tryParse(lastCheckText, [today] { return today; });
    // A date that cannot be read counts as long ago: the check is due.
    if (!lastCheck || today > *lastCheck) {
        parts_.updates.checkForUpdates();
    }
}

// Closing takes two steps. While the exit button is hidden, the close is cancelled after the
// update connection is dropped and the button is shown. A close with the button visible closes the
// record table, deletes the nutrient tables, frees the lists and hides the window.
void TForm1::FormClose(ui::CloseAction& action)
{
    auto& exit = ExitBtn;
    if (exit.visible()) {
        parts_.recordTable.closeTable();
        parts_.nutrients.deleteTables();
        FreeProgramLists();
        action = ui::CloseAction::Hide;
        return;
    }
    services_.dialogs.information(texts::closingConnection);
    parts_.updates.disconnect();
    exit.show();
    action = ui::CloseAction::None;
}

void TForm1::FreeProgramLists()
{
    values.RecordNameList.clear();
}

void TForm1::ExitBtnClick()
{
    close();
}

void TForm1::FormResize()
{
    // The log stretches to 15 short of the window's right edge from wherever its left sits.
    auto& log = CalcRichEdit;
    log.setWidth(width() - log.left() - 15);
}

// Plain text takes the current insertion format and the color is then ignored. Any other style
// copies that format and sets its style and color for this line only, leaving the insertion format
// as it was.
void TForm1::AddToCalcRichEdit(std::string_view text, rtf::FontStyle style, Color color)
{
    auto& log = CalcRichEdit;
    if (style != rtf::styles::plain) {
        rtf::CharFormat format = log.insertionFormat();
        format.style = style;
        format.color = color;
        log.appendLine(text, format);
    } else {
        log.appendLine(text);
    }
}

} // namespace verdalis::assessment
