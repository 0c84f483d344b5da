// The controls of the main window, where they sit and what they say. The
// window is laid out for 1280 x 800; the Main tab keeps its groups in three
// columns with the results on the right and the calculation log below.
// The keyboard focus reads the groups column by column; the buttons used
// most have Alt keys of their own.
#include "assessment/control_layout.h"
#include "assessment/main_form_layout.h"

#include <algorithm>
#include "assessment/main_form_texts.h"

namespace verdalis::assessment {

using namespace layout;
using ui::ComboStyle;

namespace {

// All sizes are in pixels of a window anchored at the top left. Its width and height feed the
// toolbar, start panel, page control, log and chart sizes, so changing them resizes those too.
inline constexpr ui::Geometry windowGeometry{0, 0, 1280, 800};
// The height of every top strip: toolbar, start panel, Record View panel and document headers. It
// is also where the page control starts, so the pages get 800 - 40 = 760 pixels.
inline constexpr int toolbarHeight = 40;
// The first year of the Calendar Year list. With a current year of 2024 the list runs 1980..2024,
// 45 entries; with 2010 it still runs to 2015, 36 entries.
inline constexpr int firstCroppingYear = 1980;
// The list reaches at least this year, and the current year when that is
// later, so that a full reset can always select the year a planner works in.
inline constexpr int lastListedCroppingYear = 2015;

// The Main tab's columns.
inline constexpr int column1 = 8;
// Each column starts where the one before ends plus a gap: 8 + 278 + 8 = 294.
inline constexpr int column2 = 294;
// 294 + 296 + 6 = 596, the left edge of the crop group, CALCULATE and the nitrogen chart.
inline constexpr int column3 = 596;
inline constexpr int column1Width = 278;
inline constexpr int column2Width = 296;
// The results column is wide enough for the longest rating and the
// comparison's headings.
inline constexpr int resultsColumn = 1016;
// 1016 + 250 = 1266, which leaves 14 pixels before the window's right edge.
inline constexpr int resultsWidth = 250;
// The top of the first group in each column; the result labels are placed at fixed offsets from
// it.
inline constexpr int groupsTop = 52;
// 596 + 412 = 1008, which ends the crop group 8 pixels before the results column. The nitrogen
// chart and the COMPARE button's right edge use the same width.
inline constexpr int cropGroupWidth = 412;
// The crop group's two columns.
inline constexpr int cropColumn1 = 8;
// 8 + 172 + 10 = 190, and 190 + 210 = 400 stays inside the 412-wide group.
inline constexpr int cropColumn2 = 190;
inline constexpr int cropColumn1Width = 172;
inline constexpr int cropColumn2Width = 210;

} // namespace

// Builds the window in a fixed order: caption and size first, then the toolbar and start panel in
// the top strip, then the pages below it. The current year is passed down only to extend the year
// list.
MainFormLayout::MainFormLayout(int currentYear) : ui::Form("Form1")
{
    setCaption(std::string(texts::applicationTitle));
    setGeometry(windowGeometry);
    buildToolbar();
    buildStartPanel();
    buildPages(currentYear);
}

// The toolbar occupies the same rectangle as the start panel and starts hidden, so only the start
// panel shows in that strip at first.
void MainFormLayout::buildToolbar()
{
    auto& toolbar = panel(*this, "Panel1", {0, 0, windowGeometry.width, toolbarHeight});
    toolbar.hide();
    auto& exit = button(toolbar, "ExitBtn", "Exit", 8, 6, 70);
    giveHint(exit, "Exit");
    exit.setMnemonic('x');
    auto& search = button(toolbar, "SearchBtn", "Search", 84, 6, 70);
    giveHint(search, "Search Records");
    // Search starts disabled; nothing in this layout enables it.
    search.setEnabled(false);

    // The navigator is 300 wide, exactly the five 60-wide buttons laid inside it.
    auto& navigator = panel(toolbar, "DBNavigator1", {164, 6, 300, buttonHeight});
    struct NavigatorButton {
        const char* name;
        const char* caption;
        const char* hint;
    };
    constexpr NavigatorButton navigatorButtons[] = {
        {"NavFirstBtn", "First", "First record"},    {"NavPriorBtn", "Prior", "Previous record"},
        {"NavNextBtn", "Next", "Next record"},       {"NavLastBtn", "Last", "Last record"},
        {"NavDeleteBtn", "Delete", "Delete record"},
    };
    // The step equals the button width, so the five buttons touch at 0, 60, 120, 180 and 240.
    int left = 0;
    for (const auto& entry : navigatorButtons) {
        giveHint(button(navigator, entry.name, entry.caption, left, 0, 60), entry.hint);
        left += 60;
    }

    // Create New Table and Download Updates share the left edge 474; the first is hidden, so only
    // the download button shows there.
    button(toolbar, "CreateTableBtn", "Create New Table", 474, 6, 130).hide();
    auto& download = button(toolbar, "DownloadBtn", "Download Updates", 474, 6, 140);
    // The menu is owned by the window, not the toolbar, and is reached through the download
    // button's popup.
    auto& menu = add<ui::PopupMenu>("DownloadPopup");
    menu.add<ui::MenuItem>("ForceAutomaticDownload1", "Force Automatic Download");
    menu.add<ui::MenuItem>("AutoCheck1", "Automatically Check For Updates");
    download.setPopupMenu(&menu);
}

void MainFormLayout::buildStartPanel()
{
    auto& start = panel(*this, "StartPnl", {0, 0, windowGeometry.width, toolbarHeight});
    label(start, "StartLBL", "Choose what to assess:", 8, 12, 150);
    button(start, "ZorvBtn", "Zorv", 164, 6, 120);
    button(start, "TambBtn", "Tamb", 290, 6, 120);
    button(start, "NPBtn", "Zorv And Tamb", 416, 6, 140);
}

// The page control fills the window below the toolbar strip. The order of the adds is the order of
// the tabs: Main, What-if, Record View, View Tables, then the four documents.
void MainFormLayout::buildPages(int currentYear)
{
    auto& pages = add<ui::PageControl>("PageControl1");
    pages.setGeometry({0, toolbarHeight, windowGeometry.width, windowGeometry.height - toolbarHeight});

    auto& main = pages.add<ui::TabSheet>("TS_Main", "Main");
    // Main starts disabled, although it is the active page once the pages are built.
    main.setEnabled(false);
    buildMainTab(main, currentYear);

    buildWhatIfTab(pages.add<ui::TabSheet>("TS_WhatIf", "What-if"));

    auto& recordView = pages.add<ui::TabSheet>("TS_RecordView", "Record View");
    // The grid panel and the grid start hidden while the loading label shows.
    auto& gridPanel = panel(recordView, "GridViewPnl", {0, 0, 1272, toolbarHeight});
    gridPanel.hide();
    button(gridPanel, "RestoreBackupBtn", "Restore Backup", 8, 6, 130).setEnabled(false);
    // The speed buttons of the rows selected in the grid.
    struct RowAction {
        const char* name;
        const char* caption;
        const char* hint;
    };
    constexpr RowAction rowActions[] = {
        {"CopySelectedRecordsBtn", "Copy", "Copy Selected Records"},
        {"CutSelectedRecordsBtn", "Cut", "Cut Selected Records"},
        {"PasteSelectedRecordsBtn", "Paste", "Paste Selected Records"},
        {"DeleteSelectedRecordsBtn", "Delete", "Delete Selected Records"},
    };
    // The buttons are 60 wide but step by 64, which leaves 4-pixel gaps: 290, 354, 418, 482.
    int rowActionLeft = 290;
    for (const auto& action : rowActions) {
        giveHint(button(gridPanel, action.name, action.caption, rowActionLeft, 6, 60), action.hint);
        rowActionLeft += 64;
    }
    auto& grid = recordView.add<ui::Grid>("DBGrid1");
    // The grid starts 4 pixels below the panel's 40-pixel strip.
    grid.setGeometry({0, toolbarHeight + 4, 1264, 670});
    grid.hide();
    label(recordView, "LoadingLBL", "Loading User Table, Please Wait...", 20, 60, 260);

    // The program entry builds the table buttons into it.
    pages.add<ui::TabSheet>("TS_ViewTables", "View Tables");

    buildDocumentTab(pages.add<ui::TabSheet>("TS_Subwatersheds", "Impaired Subwatersheds"), "SubwatershedsRE",
                     "PrintLBL3");
    buildDocumentTab(pages.add<ui::TabSheet>("TS_AboutZorvTamb", "About Zorv and Tamb"), "ManualRE", "PrintLBL");
    buildDocumentTab(pages.add<ui::TabSheet>("TS_VersionChanges", "Version History"), "VersionChangesRE",
                     "PrintLBL5");
    buildDocumentTab(pages.add<ui::TabSheet>("TS_Credits", "Credits"), "CreditsRE", "PrintLBL2");
    // Main is selected last, after every tab exists, so the window opens on it.
    pages.setActivePage(&main);
}

void MainFormLayout::buildWhatIfTab(ui::TabSheet& tab)
{
    // The sweep: the input, its range, and the figures against it.
    label(tab, "WhatIfInputLBL", "Vary", 8, 14, 40);
    // The sweep's input, range fields and Run button sit on one row at top 10; the labels sit 4
    // pixels lower so their text lines up with the boxes.
    comboBox(tab, "WhatIfInputCB", ui::ComboStyle::DropDownList, 52, 10, 120);
    label(tab, "WhatIfFromLBL", "from", 184, 14, 36);
    edit(tab, "WhatIfFromED", 222, 10, 70);
    label(tab, "WhatIfToLBL", "to", 300, 14, 20);
    edit(tab, "WhatIfToED", 322, 10, 70);
    label(tab, "WhatIfStepLBL", "by", 400, 14, 20);
    edit(tab, "WhatIfStepED", 422, 10, 70);
    button(tab, "WhatIfSweepBtn", "Run Sweep", 504, 8, 110);
    // The progress label starts with an empty caption.
    label(tab, "WhatIfProgressLBL", "", 630, 14, 400);
    tab.add<ui::LineChart>("WhatIfNitrogenChart").setGeometry({8, 44, 620, 300});
    tab.add<ui::LineChart>("WhatIfPhosphorusChart").setGeometry({636, 44, 620, 300});
    auto& points = tab.add<ui::Grid>("WhatIfPointsGrid");
    points.setGeometry({8, 352, 1248, 150});
    // The points grid is read-only; it only displays values.
    points.setReadOnly(true);

    // The practice advisor: its list against the assessment on screen.
    button(tab, "WhatIfAdviseBtn", "Suggest Practices", 8, 512, 150);
    button(tab, "WhatIfApplyBtn", "Apply Practice", 166, 512, 130);
    tab.add<ui::ListBox>("WhatIfAdviceLB").setGeometry({8, 544, 1248, 140});
}

// Derives the header and button names by dropping the viewer name's last two characters. For
// example, "SubwatershedsRE" gives "SubwatershedsHeaderPnl" and "SubwatershedsPrintBtn", and
// "ManualRE" gives "ManualPrintBtn". A viewer name that does not end in two such characters would
// produce names the control bindings do not have.
void MainFormLayout::buildDocumentTab(ui::TabSheet& tab, std::string_view viewer, std::string_view printLabel)
{
    const std::string suffix(viewer.substr(0, viewer.size() - 2));
    auto& header = panel(tab, suffix + "HeaderPnl", {0, 0, 1272, toolbarHeight});
    button(header, suffix + "PrintBtn", "Print", 8, 6, 80);
    // The "Printing..." label starts hidden.
    label(header, std::string(printLabel), "Printing...", 100, 12, 200).hide();
    auto& text = tab.add<ui::RichText>(std::string(viewer));
    text.setGeometry({0, toolbarHeight, 1268, 680});
    // The document viewers are read-only.
    text.setReadOnly(true);
}

// The groups are built before the log, and the log is added last on the tab.
void MainFormLayout::buildMainTab(ui::TabSheet& tab, int currentYear)
{
    buildRecordPanel(tab);
    buildInputGroups(tab, currentYear);
    buildCropGroup(tab);
    buildApplicationGroup(tab);
    buildResults(tab);

    auto& log = tab.add<ui::RichText>("CalcRichEdit");
    // The log sits below the lowest group, at 566, and is 1280 - 8 - 15 = 1257 wide.
    log.setGeometry({column1, 566, windowGeometry.width - column1 - 15, 150});
    log.setReadOnly(true);
    // Word wrap is off so each log line stays on one row.
    log.setWordWrap(false);
    log.hide();
}

void MainFormLayout::buildRecordPanel(ui::Control& tab)
{
    auto& records = panel(tab, "RecordViewPnl", {0, 0, 1272, 44});
    // The record panel starts hidden, like every input group on the tab.
    records.hide();
    label(records, "CalcTypeLBL", "Calculation:", 8, 14, 80);
    radioButton(records, "InZorvrb", "Zorv", 92, 12, 70);
    radioButton(records, "InTambrb", "Tamb", 166, 12, 70);
    radioButton(records, "InZorvTambrb", "Zorv And Tamb", 240, 12, 130);
    auto& viewResults = button(records, "ViewResultsBtn", "View/Print Results", 420, 8, 150);
    viewResults.setMnemonic('v');
    auto& viewResultsMenu = add<ui::PopupMenu>("ViewResultsPopUp");
    viewResultsMenu.add<ui::MenuItem>("ViewDetailedCalculations1", "View/Print Detailed Calculations");
    viewResults.setPopupMenu(&viewResultsMenu);
    auto& save = button(records, "SaveBtn", "Save", 576, 8, 80);
    giveHint(save, "Save Record");
    save.setMnemonic('s');
    button(records, "NewRecordBtn", "New", 662, 8, 80).setMnemonic('n');
    button(records, "GetRecordBtn", "Get", 748, 8, 80).setMnemonic('g');
    button(records, "ResetBtn", "RESET", 834, 8, 80).setMnemonic('r');
}

void MainFormLayout::buildInputGroups(ui::Control& tab, int currentYear)
{
    // The groups in column one are stacked with 8-pixel gaps: identification ends at 52 + 150 =
    // 202, and location starts at 210.
    auto& identification = groupBox(tab, "GroupBox1", "Identification", {column1, groupsTop, column1Width, 150});
    label(identification, "CroppingYearLBL", "Calendar Year", 10, 26, 110);
    auto& years = comboBox(identification, "CroppingYearBox", ComboStyle::DropDownList, 125, 22, 143);
    // The upper bound is the later of 2015 and the current year, so the list always includes the
    // current year.
    for (int year = firstCroppingYear; year <= std::max(lastListedCroppingYear, currentYear); ++year) {
        years.addItem(std::to_string(year));
    }
    label(identification, "TractNumLBL", "Tract Number", 10, 56, 110);
    edit(identification, "TractNumBox", 125, 52, 143);
    label(identification, "ProducerIDLBL", "Producer ID", 10, 86, 110);
    edit(identification, "ProducerIDBox", 125, 82, 143);
    label(identification, "FieldNumLBL", "Field Number", 10, 116, 110);
    edit(identification, "FieldNumBox", 125, 112, 143);

    auto& location = groupBox(tab, "GroupBox4", "Location", {column1, 210, column1Width, 116});
    label(location, "CountyLBL", "County", 10, 22, 200);
    // Both lists sort themselves, so they keep alphabetical order whatever order the items are
    // added in.
    comboBox(location, "CountyBox", ComboStyle::DropDownList, 10, 38, 258).setSorted(true);
    label(location, "SoilMapUnitLBL", "Mapping Unit", 10, 66, 200);
    comboBox(location, "SoilMapUnitBox", ComboStyle::DropDownList, 10, 82, 258).setSorted(true);

    auto& soil = groupBox(tab, "SoilGB", "Soil", {column2, groupsTop, column2Width, 250});
    label(soil, "SoilLossLBL", "Soil Loss (t/ac/yr)", 10, 24, 180);
    edit(soil, "SoilLossED", 190, 20, 100);
    label(soil, "RecSlopeDistLBL", "Receiving Slope Dist.   ( ft. )", 10, 56, 180);
    comboBox(soil, "RecSlopeDistCB", ComboStyle::DropDownList, 190, 52, 100);
    auto& soilTest =
        label(soil, "SoilTestP1lbl", "Soil Test (P-Index,                           Mehlich 3P)", 10, 90, 150, 36);
    // With word wrap on, the 36-pixel height gives the caption room for two lines in its 150-pixel
    // width.
    soilTest.setWordWrap(true);
    label(soil, "zeroTo8LBL1", "0\" - 8\"", 170, 84, 110);
    edit(soil, "SoilTestP1ED", 170, 100, 110);
    label(soil, "twentyeightTo32LBL1", "28\" - 32\"", 170, 130, 110);
    edit(soil, "SoilTestP2ED", 170, 146, 110);
    label(soil, "WeightVolumeRatioLBL", "Weight: Volume-W/V  (Optional)", 10, 180, 270);
    label(soil, "ZeroTo8LBL2", "0\" - 8\"", 10, 200, 110);
    edit(soil, "WVRED1", 10, 216, 110);
    label(soil, "TwentyEightTo32LBL2", "28\" - 32\"", 170, 200, 110);
    edit(soil, "WVRED2", 170, 216, 110);

    // Column two stacks the same way: soil ends at 302 and drainage starts at 310; drainage ends
    // at 470 and hydrology starts at 478.
    auto& drainage = groupBox(tab, "DrainageGB", "Drainage", {column2, 310, column2Width, 160});
    auto& question = label(drainage, "Label1",
                           "Artificial Drainage System, Poorly Drained Conditions, or High Water Table?", 10, 20,
                           230, 50);
    question.setWordWrap(true);
    // The blue colour marks this label as the clickable help text.
    label(drainage, "HelpLBL", "Help", 250, 20, 40).setFontColor(colors::blue);
    radioButton(drainage, "RD_Yes", "Yes", 10, 74, 60);
    radioButton(drainage, "RD_No", "No", 80, 74, 60);
    label(drainage, "DSpacingLBL", "Spacing    ( ft. )", 10, 102, 120);
    edit(drainage, "DrainageSpacingED", 10, 118, 100);
    label(drainage, "DDepthLBL", "Depth   ( in. )", 150, 102, 120);
    edit(drainage, "DrainageDepthED", 150, 118, 100);

    auto& hydrology = groupBox(tab, "HydroGB", "Hydrologic Condition", {column2, 478, column2Width, 56});
    radioButton(hydrology, "HCGood", "Good", 10, 26, 80);
    radioButton(hydrology, "HCFair", "Fair", 100, 26, 80);
    radioButton(hydrology, "HCPoor", "Poor", 190, 26, 80);

    // All five groups are hidden after they are built. They are looked up by the names just given,
    // so renaming a group above means renaming it here too.
    for (const char* group : {"GroupBox1", "GroupBox4", "SoilGB", "DrainageGB", "HydroGB"}) {
        get<ui::GroupBox>(group).hide();
    }
}

void MainFormLayout::buildCropGroup(ui::Control& tab)
{
    auto& crops = groupBox(tab, "CropInfoGB", "Cropping Systems", {column3, groupsTop, cropGroupWidth, 222});
    // The crop group starts hidden, and both tillage rows inside it start hidden as well.
    crops.hide();
    label(crops, "Croplbl", "Current Crop", cropColumn1, 20, cropColumn1Width);
    comboBox(crops, "CropBox", ComboStyle::DropDownList, cropColumn1, 36, cropColumn1Width);
    label(crops, "Crop2LBL", "Most Erosive Crop/Waste Applied", cropColumn2, 20, cropColumn2Width);
    comboBox(crops, "CropBox2", ComboStyle::DropDownList, cropColumn2, 36, cropColumn2Width);
    label(crops, "TillageZorvlbl", "Tillage (Zorv)", cropColumn1, 68, cropColumn1Width).hide();
    comboBox(crops, "TillageZorvBox", ComboStyle::DropDownList, cropColumn1, 84, cropColumn1Width).hide();
    // This label starts 5 pixels left of the second crop column and is only 90 wide.
    label(crops, "TillageLBL", "Tillage (Tamb)", cropColumn2 - 5, 68, 90).hide();
    comboBox(crops, "TillageCBNew", ComboStyle::DropDownList, cropColumn2, 84, cropColumn2Width).hide();
    label(crops, "Acreslbl", "Field Acres", cropColumn1, 118, 80);
    edit(crops, "AcresBox", cropColumn1, 134, 80);
    label(crops, "FieldSlopeLBL", "Field Slope", cropColumn1 + 90, 118, 80);
    edit(crops, "SlopeED", cropColumn1 + 90, 134, 80);
    label(crops, "CoverCroplbl", "Cover Crop", cropColumn2, 118, cropColumn2Width);
    // The cover crop box is the only editable drop-down in this group; the others allow only
    // listed items.
    comboBox(crops, "CoverCropBox", ComboStyle::DropDown, cropColumn2, 134, cropColumn2Width);
    button(crops, "BMPbtn", "Enter BMPs...", 8, 176, 120).setMnemonic('b');
    // The count label starts at zero, with the number appended to the shared caption text.
    label(crops, "TotalBMPlbl", std::string(texts::bmpCount) + "0", 138, 182, 200);
}

void MainFormLayout::buildApplicationGroup(ui::Control& tab)
{
    // The group starts at 334, 8 pixels below the location group, and ends at 559, above the log.
    auto& application = groupBox(tab, "ApplicationGB", "Nutrient Applications", {column1, 334, column1Width, 225});
    label(application, "RYElbl", "RYE (Producer Derived)       - Optional -", 10, 22, 258);
    edit(application, "RYEBox", 10, 38, 120);
    label(application, "NAppRatelbl", "N Application Rate (lbs of N/acre)", 10, 72, 258);
    edit(application, "NAppRateBox", 10, 88, 120);
    button(application, "NAppRateBtn", "App Source And Rate", 10, 160, 170).setMnemonic('a');
    label(application, "TotalNutrientsLBL", std::string(texts::nutrientCount) + "0", 10, 192, 200);
    auto& rateMenu = add<ui::PopupMenu>("NAppRatePopUp");
    rateMenu.add<ui::MenuItem>("IKnowMyNApplicationRate1", "I Know My N Application Rate");
    rateMenu.add<ui::MenuItem>("CalculateMyNAppRateFromMyFertilizer1", "Calculate My N App Rate From My Fertilizer");
    application.hide();
}

void MainFormLayout::buildResults(ui::Control& tab)
{
    // CALCULATE sits at 290, below the crop group's bottom edge at 52 + 222 = 274. COMPARE's left
    // edge is 596 + 412 - 190 = 818, so its right edge lines up with the crop group's at 1008.
    auto& calculate = button(tab, "CalculateBtn", "CALCULATE", column3, 290, 190, 40);
    calculate.setMnemonic('c');
    calculate.hide();
    auto& compare = button(tab, "CompareRecsBtn", "COMPARE", column3 + cropGroupWidth - 190, 290, 190, 40);
    compare.setMnemonic('o');
    compare.hide();

    // Each call places a label in the results column at the full results width, hides it, and
    // returns it so the caller can style it further.
    auto hiddenLabel = [&](const char* name, std::string caption, int top, int height = labelHeight) -> ui::Label& {
        auto& result = label(tab, name, std::move(caption), resultsColumn, top, resultsWidth, height);
        result.hide();
        return result;
    };
    hiddenLabel("ZorvHeaderlbl", std::string(texts::zorvResults), groupsTop + 4);
    // This label is narrowed to 100 pixels so that the 80-wide answer label fits beside it on the
    // same row.
    hiddenLabel("TotNLostLbl", std::string(texts::totalNLost), groupsTop + 26).setGeometry(
        {resultsColumn, groupsTop + 26, 100, labelHeight});
    label(tab, "TotNLostAnsLbl", "0", resultsColumn + 100, groupsTop + 26, 80).hide();
    // The 36-pixel height with word wrap gives this note two lines.
    auto& zorvNote = hiddenLabel("ZorvExtraMsg2", "The amount of N added is LESS THAN the crop needs.", groupsTop + 48, 36);
    zorvNote.setFontColor(colors::red);
    zorvNote.setWordWrap(true);

    // Where the nitrogen goes, below the CALCULATE button.
    auto& nitrogenChart = tab.add<ui::BarChart>("NitrogenChart");
    // The nitrogen chart spans 340 to 560, the width of the crop group.
    nitrogenChart.setGeometry({column3, 340, cropGroupWidth, 220});
    nitrogenChart.hide();

    // A comparison's before and after values, in place of both charts.
    auto& comparisonChart = tab.add<ui::BarChart>("ComparisonChart");
    // The comparison chart runs from 596 to 1270 (1280 - 596 - 10 = 674 wide), covering the areas
    // of both other charts.
    comparisonChart.setGeometry({column3, 340, windowGeometry.width - column3 - 10, 220});
    comparisonChart.hide();

    // The phosphorus rating over its bands, below the rating's lines.
    auto& phosphorusChart = tab.add<ui::BarChart>("PhosphorusChart");
    // The phosphorus chart is 1280 - 1016 - 10 = 254 wide and shares the other charts' top and
    // height.
    phosphorusChart.setGeometry({resultsColumn, 340, windowGeometry.width - resultsColumn - 10, 220});
    phosphorusChart.hide();

    hiddenLabel("TambHeaderlbl", std::string(texts::tambRating), groupsTop + 100);
    // The four rating lines are 20 pixels apart, and their captions start empty.
    hiddenLabel("PartPAssessLBL", "", groupsTop + 122);
    hiddenLabel("RunoffPAssessLBL", "", groupsTop + 142);
    hiddenLabel("LeachatePAssessLBL", "", groupsTop + 162);
    hiddenLabel("SourcePAssessLBL", "", groupsTop + 182);
    // The line of underscores rules off the four component ratings from the overall rating below
    // them.
    hiddenLabel("LineLBL", "______________________", groupsTop + 198);
    hiddenLabel("OverallPAssessLBL", "", groupsTop + 220);
    auto& tambNote = hiddenLabel(
        "TambExtraMsg1", "The Total P Rating is high because of the soil test level at the 28\" - 32\" depth.",
        groupsTop + 244, 52);
    // Like the Zorv note, the Tamb note is red and wraps; its 52-pixel height gives the longer
    // sentence three lines.
    tambNote.setFontColor(colors::red);
    tambNote.setWordWrap(true);
}

} // namespace verdalis::assessment
