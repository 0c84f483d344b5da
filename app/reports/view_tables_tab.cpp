/*
 * Builds the View Tables tab: one button per table file, each with a popup menu, and a hidden
 * Table Info group. Each button's caption is its file name, which the table lookups turn into a
 * path for both the viewer and the info listing. The info menu item asks for a report-view
 * password before showing the group and appending the table's information lines. The user table's
 * menu instead carries a Clear item that calls onClearUserTable. The group's Print button calls
 * printInformationDocument with the group's document and label.
 */
#include "reports/view_tables_tab.h"

#include "reports/password_dlg.h"
#include "reports/password_sets.h"
#include "reports/report_texts.h"
#include "reports/table_info_listing.h"
#include "reports/view_table_dlg.h"
#include "assessment/table_lookups.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <stdexcept>

namespace verdalis::reports {

namespace {

constexpr std::string_view userTableFileName = "UserInputs.dbf";

constexpr int buttonLeft = 16;
constexpr int buttonTop = 16;
constexpr int buttonWidth = 220;
constexpr int buttonHeight = 25;
constexpr int buttonSpacing = 30;
constexpr ui::Geometry groupGeometry{256, 8, 520, 440};
constexpr ui::Geometry infoTextGeometry{8, 20, 504, 372};
constexpr ui::Geometry printGeometry{8, 402, 75, 25};
constexpr ui::Geometry clearGeometry{96, 402, 75, 25};
constexpr ui::Geometry printedLabelGeometry{184, 408, 200, 13};

// "Yields_And_N_Factors.DB" gives "YieldsAndNFactors".
std::string controlStem(std::string_view fileName)
{
    // Only the extension and the underscores are removed; the result names the button, its menu
    // and its menu item.
    std::string stem = std::filesystem::path(fileName).stem().string();
    std::erase(stem, '_');
    return stem;
}

} // namespace

const std::vector<std::string_view>& ViewTablesTab::tableFileNames()
{
    // Built once, on the first call. The user table's entry is the shared constant that
    // addTableButton compares against when it chooses the Clear menu.
    static const std::vector<std::string_view> names = {
        "Yields_And_N_Factors.DB",
        "Crops.db",
        "NutrientSources.db",
        "BMP_N_Factors.db",
        "BMP_P_Factors.db",
        "AppMethod.db",
        "Curve_Number.db",
        "Soil_Mapunits.db",
        "County_Stations.db",
        "Yield_Reduction_Factors.db",
        "BMP_List.db",
        "CoverCropTable.dbf",
        "PartPDelivery.db",
        userTableFileName,
    };
    return names;
}

ViewTablesTab::ViewTablesTab(ui::TabSheet& sheet, TViewTableDlg& viewer, TPasswordDlg& passwordDlg,
                             const TableLookups& lookups, ui::Dialogs& dialogs, ui::Application& application)
    : viewer_(viewer), passwordDlg_(passwordDlg), lookups_(lookups), dialogs_(dialogs),
      application_(application)
{
    ui::Form* form = sheet.form();
    // The menus are added to the form, not to the sheet, so a sheet that is not part of a form
    // cannot be built.
    if (form == nullptr) {
        throw std::logic_error("the View Tables tab must be part of a form before it is built");
    }
    // Slot n places a button at top 16 + 30·n, so the fourteen buttons run from 16 to 406.
    int slot = 0;
    for (std::string_view fileName : tableFileNames()) {
        addTableButton(sheet, *form, fileName, slot++);
    }
    buildTableInfoGroup(sheet);
}

void ViewTablesTab::addTableButton(ui::TabSheet& sheet, ui::Form& form, std::string_view fileName, int slot)
{
    const std::string stem = controlStem(fileName);
    // Names follow the stem: "Crops.db" gives CropsBtn, CropsMenu and CropsInfoItem.
    ui::Button& button = sheet.add<ui::Button>(stem + "Btn", std::string(fileName));
    button.setGeometry({buttonLeft, buttonTop + slot * buttonSpacing, buttonWidth, buttonHeight});
    // The handlers capture this and a reference to the button, and both must stay valid while the
    // button can be clicked.
    button.onClick = [this, &button] { ViewTablesClick(button); };

    ui::PopupMenu& menu = form.add<ui::PopupMenu>(stem + "Menu");
    button.setPopupMenu(&menu);
    // Compared by text with the constant, so only the UserInputs.dbf button gets Clear Table
    // instead of the info item.
    if (fileName == userTableFileName) {
        ui::MenuItem& clear = menu.add<ui::MenuItem>(stem + "ClearItem", std::string(texts::clearTableCaption));
        clear.onClick = [this] {
            // Does nothing until the user table's owner sets the handler.
            if (onClearUserTable) {
                onClearUserTable();
            }
        };
    } else {
        ui::MenuItem& info = menu.add<ui::MenuItem>(stem + "InfoItem", std::string(texts::listViewTableInfoCaption));
        info.onClick = [this, &button] { ListViewTableInfo1Click(button); };
    }
    tableButtons.push_back(&button);
}

void ViewTablesTab::buildTableInfoGroup(ui::TabSheet& sheet)
{
    TableInfoGroup = &sheet.add<ui::GroupBox>("TableInfoGroup", std::string(texts::tableInfoCaption));
    TableInfoGroup->setGeometry(groupGeometry);
    // Stays hidden until ListViewTableInfo1Click accepts a report-view password.
    TableInfoGroup->hide();
    RichEdit4 = &TableInfoGroup->add<ui::RichText>("RichEdit4");
    RichEdit4->setGeometry(infoTextGeometry);
    RichEdit4->setReadOnly(true);
    RichEdit4->setWordWrap(false);
    PrintTableInfoBtn = &TableInfoGroup->add<ui::Button>("PrintTableInfoBtn", "Print");
    PrintTableInfoBtn->setGeometry(printGeometry);
    PrintTableInfoBtn->onClick = [this] {
        printInformationDocument(informationDocument(), texts::documentPrinted, dialogs_, application_);
    };
    ClearColNamesBtn = &TableInfoGroup->add<ui::Button>("ClearColNamesBtn", "Clear");
    ClearColNamesBtn->setGeometry(clearGeometry);
    ClearColNamesBtn->onClick = [this] { ClearColNamesBtnClick(); };
    PrintLBL4 = &TableInfoGroup->add<ui::Label>("PrintLBL4");
    PrintLBL4->setGeometry(printedLabelGeometry);
    PrintLBL4->hide();
}

std::optional<std::filesystem::path> ViewTablesTab::locateTable(const ui::Button& button) const
{
    const std::string location = lookups_.GetTableLocation(button.caption());
    // The lookup signals failure with the kLookupError text rather than with an empty result.
    if (location == kLookupError) {
        return std::nullopt;
    }
    return std::filesystem::path(location);
}

void ViewTablesTab::ViewTablesClick(const ui::Button& button)
{
    const auto path = locateTable(button);
    // A failed lookup, or a path that is not an existing regular file, is ignored without a
    // message.
    if (!path || !std::filesystem::is_regular_file(*path)) {
        return;
    }
    viewer_.ViewTable(*path, false, false);
    // Only OK closes the table; after any other result it stays open until the next ViewTable
    // closes it.
    if (viewer_.showModal(application_) == ui::ModalResult::Ok) {
        viewer_.CloseTable();
    }
}

void ViewTablesTab::ListViewTableInfo1Click(const ui::Button& button)
{
    const auto entry = passwordDlg_.ask(application_);
    // Cancelling ends silently and leaves the group as it was; a wrong password shows an error and
    // hides the group.
    if (!entry) {
        return;
    }
    if (!isReportViewPassword(*entry)) {
        dialogs_.error(texts::passwordInvalid);
        TableInfoGroup->hide();
        return;
    }
    TableInfoGroup->show();
    // The group is shown before the lookup, so after a lookup failure it stays visible along with
    // the error.
    const auto path = locateTable(button);
    if (!path) {
        dialogs_.error(texts::tableInfoError);
        return;
    }
    // Lines are appended to whatever the group already holds, and only Clear empties it, so
    // listing two tables shows both.
    for (const std::string& line : tableInfoLines(*path)) {
        RichEdit4->appendLine(line);
    }
}

void ViewTablesTab::ClearColNamesBtnClick()
{
    // The printed label is hidden too, because it referred to the content just removed.
    PrintLBL4->hide();
    RichEdit4->clear();
}

} // namespace verdalis::reports
